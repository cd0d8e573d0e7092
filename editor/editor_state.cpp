/*
 * Connects the forms to the symbol: it reads the selections and texts, encodes the active tab's
 * content and writes the resulting labels and title back. UpdateSymbol drives that path, and
 * symbolVersion_ links its steps, with 0 meaning that there is no symbol to label. The class also
 * keeps a snapshot of each field, against which IsTabModified compares, and a file name for each
 * tab. LoadSettings belongs before SaveSettings, which passes the loaded settings along with the
 * current ones.
 */
#include "editor/editor_state.h"

#include <cstdio>
#include <utility>

#include "editor/tab_content.h"
#include "symbol/symbol_encoder.h"

namespace editor {
namespace {

// On the bookmark tab the URL edit's pre-filled scheme alone counts as no text.
std::string WithoutUrlPlaceholder(FormField field, std::string text) {
  return field == kFieldUrl && text == kUrlPlaceholder ? std::string() : text;
}

// Empty when there is no symbol or its version is the one selected. With automatic selection (0)
// and a version 7 symbol the label is "(7)".
std::string VersionLabel(int symbolVersion, int selectedVersion) {
  if (symbolVersion <= 0 || symbolVersion == selectedVersion) return {};
  char label[16];
  std::snprintf(label, sizeof label, "(%d)", symbolVersion);
  return label;
}

}  // namespace

EditorState::EditorState(EditorForms& forms) : forms_(forms) {}

void EditorState::LoadSettings(const SettingsFiles& files) {
  loaded_ = editor::LoadSettings(files, &secretsTrouble_, &settingsFileTrouble_);
  // Restored texts become the snapshots, so they do not count as modifications until they are
  // edited.
  snapshots_ = loaded_.fields;
  moduleSize_ = loaded_.moduleSize;
  decryptionPassword_ = loaded_.decPwd;
}

bool EditorState::SaveSettings(const SettingsFiles& files) {
  std::string trouble;
  const bool saved = editor::SaveSettings(files, loaded_, CurrentSettings(), snapshots_, &trouble);
  // The first trouble is kept, so one from loading is not replaced by one from saving.
  if (secretsTrouble_.empty()) secretsTrouble_ = std::move(trouble);
  return saved;
}

std::string EditorState::TakeSettingsFileTrouble() { return std::exchange(settingsFileTrouble_, std::string()); }

// Hands the text out once. The flag is needed because secretsTrouble_ itself stays set, which also
// keeps SaveSettings from storing a later one.
std::string EditorState::TakeSecretsTrouble() {
  if (secretsTroubleTaken_ || secretsTrouble_.empty()) return {};
  secretsTroubleTaken_ = true;
  return secretsTrouble_;
}

Settings EditorState::CurrentSettings() const {
  Settings current;
  current.level = forms_.LevelIndex();
  current.version = forms_.VersionIndex();
  current.autoExtent = forms_.AutoExtentChecked();
  current.moduleSize = forms_.ModuleSizeNumber();
  current.carrier = forms_.CarrierIndex();
  current.menuNo = forms_.ActiveTab();
  for (int field = 0; field < kFieldCount; ++field) {
    current.fields[static_cast<std::size_t>(field)] = forms_.FieldText(static_cast<FormField>(field));
  }
  current.encPwd = forms_.PasswordText();
  current.encrypt = forms_.EncryptChecked();
  current.decPwd = decryptionPassword_;
  return current;
}

void EditorState::UpdateSymbol() {
  const int tab = forms_.ActiveTab();
  if (tab == kTabText) forms_.SetEncryptEnabled(EncryptBoxEnabled(forms_));
  const std::string content = BuildTabContent(forms_, tab, forms_.CarrierIndex());
  if (content.empty()) {
    // The previous bitmap stays in memory but is no longer shown.
    symbolVersion_ = 0;
    symbolState_ = kSymbolNoData;
  } else {
    EncodeContent(content);
  }
  forms_.InvalidateImageView();
  // Both labels depend on symbolVersion_, so they are set after the encoding has settled it.
  forms_.SetVersionLabel(VersionLabel(symbolVersion_, forms_.VersionIndex()));
  UpdatePixelSizeLabel(moduleSize_);
  UpdateTitle(tab);
}

void EditorState::EncodeContent(const std::string& content) {
  symbol::CSymbolEncoder encoder;
  const int version = encoder.Encode(static_cast<symbol::EcLevel>(forms_.LevelIndex()), forms_.VersionIndex(),
                                     forms_.AutoExtentChecked(), content);
  if (version < 1) {
    // As with empty content, the old bitmap and bitmapSize_ stay in place; only the version and
    // the state tell that they no longer apply.
    symbolVersion_ = 0;
    symbolState_ = kSymbolCapacityExceeded;
    return;
  }
  symbolVersion_ = version;
  bitmapSize_ = SymbolBitmapSize(version);
  symbolBitmap_ = SymbolBitmap::FromModules(encoder.modules(), version);
  symbolState_ = kSymbolShown;
}

// An out-of-range size blanks the label but leaves the last accepted moduleSize_ in use. A size in
// range is stored even when there is no symbol to measure.
void EditorState::UpdatePixelSizeLabel(int moduleSize) {
  if (moduleSize < kMinModuleSize || moduleSize > kMaxModuleSize) {
    forms_.SetPixelSizeLabel("");
    return;
  }
  moduleSize_ = moduleSize;
  if (symbolVersion_ <= 0) {
    forms_.SetPixelSizeLabel("");
    return;
  }
  const int side = moduleSize_ * SymbolBitmapSize(symbolVersion_);
  char label[32];
  std::snprintf(label, sizeof label, "%d × %d", side, side);
  forms_.SetPixelSizeLabel(label);
}

std::string EditorState::CurrentFieldText(FormField field) const {
  return WithoutUrlPlaceholder(field, forms_.FieldText(field));
}

bool EditorState::IsTabModified(int tab) const {
  if (tab < 0 || tab >= kTabCount) return false;
  const TabFieldRange range = kTabFields[static_cast<std::size_t>(tab)];
  for (int f = range.first; f < range.first + range.count; ++f) {
    const auto field = static_cast<FormField>(f);
    const std::string text = CurrentFieldText(field);
    // A field that has been cleared does not count as modified, even if its snapshot held text.
    if (!text.empty() && text != snapshots_[field]) return true;
  }
  return false;
}

void EditorState::TakeSnapshot(int tab) {
  if (tab < 0 || tab >= kTabCount) return;
  const TabFieldRange range = kTabFields[static_cast<std::size_t>(tab)];
  for (int f = range.first; f < range.first + range.count; ++f) {
    const auto field = static_cast<FormField>(f);
    // Stored without the URL placeholder, the same form in which IsTabModified compares it.
    snapshots_[field] = CurrentFieldText(field);
  }
}

void EditorState::UpdateTitle(int tab) {
  if (tab < 0 || tab >= kTabCount) return;
  forms_.SetWindowTitle(tabFile(tab).name + " - " + std::string(kApplicationTitle));
}

// Splits at the last slash and the last dot: "/a/card.v1.txt" gives the name "card.v1.txt" and the
// extension "txt". The window title keeps the old name until UpdateTitle runs.
void EditorState::RecordTabFile(int tab, std::string_view path) {
  if (tab < 0 || tab >= kTabCount) return;
  TabFile& file = tabFiles_[static_cast<std::size_t>(tab)];
  file.path = std::string(path);
  const std::size_t slash = path.rfind('/');
  file.name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
  const std::size_t dot = file.name.rfind('.');
  file.extension = dot == std::string::npos ? std::string() : file.name.substr(dot + 1);
}

void EditorState::ResetTabFile(int tab) {
  if (tab < 0 || tab >= kTabCount) return;
  tabFiles_[static_cast<std::size_t>(tab)] = TabFile{};
}

}  // namespace editor
