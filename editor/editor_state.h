#pragma once
// The editor frame's state behind the window: the current symbol and its bitmap, the module size,
// the snapshots of the form texts as last saved, the image file of each tab and the settings as
// loaded. The window owns one and calls it on every change of a form or a parameter.

#include <array>
#include <string>
#include <string_view>

#include "editor/editor_forms.h"
#include "editor/settings_store.h"
#include "editor/symbol_bitmap.h"

namespace editor {

enum SymbolState : int {
  kSymbolShown = 0,
  kSymbolNoData = 1,            // "データを入力してください。"
  kSymbolCapacityExceeded = 2,  // "容量をオーバーしています。"
};

inline constexpr std::string_view kApplicationTitle = "Varnel Glyphwright";
inline constexpr std::string_view kUntitledFileName = "無題";  // UTF-8, as the title shows it

// The image file last written from a tab (UTF-8 file-system names).
struct TabFile {
  std::string path;
  std::string name{kUntitledFileName};  // the file name with its extension
  std::string extension;                // without the dot
};

class EditorState {
 public:
  explicit EditorState(EditorForms& forms);

  // Settings: loaded before the views exist (the form texts go into the snapshots, from which the
  // input view fills its edits before it clears them); saved when the window closes.
  void LoadSettings(const SettingsFiles& files);
  bool SaveSettings(const SettingsFiles& files);
  const Settings& loadedSettings() const { return loaded_; }
  // The message about stored secrets that could not be read or written (the key file and the
  // cause), once: empty when there is none or it was taken before.
  std::string TakeSecretsTrouble();
  // The message about a damaged settings file met at loading (both file names), once.
  std::string TakeSettingsFileTrouble();
  // The password the decryption prompt offers and replaces.
  std::string& rememberedDecryptionPassword() { return decryptionPassword_; }

  // The encode request: content of the active tab, symbol, bitmap, both labels and the title.
  void UpdateSymbol();
  // Takes m as the module size when it is 1 to 20, then shows the pixel size of the output image.
  void UpdatePixelSizeLabel(int moduleSize);
  bool IsTabModified(int tab) const;
  void TakeSnapshot(int tab);
  void UpdateTitle(int tab);

  // The tab's image file: recorded after a save or a decode from a file, reset by New.
  const TabFile& tabFile(int tab) const { return tabFiles_[static_cast<std::size_t>(tab)]; }
  void RecordTabFile(int tab, std::string_view path);
  void ResetTabFile(int tab);

  const std::string& snapshot(FormField field) const { return snapshots_[field]; }
  void ClearSnapshots() { snapshots_ = {}; }

  int symbolVersion() const { return symbolVersion_; }
  int moduleSize() const { return moduleSize_; }
  SymbolState symbolState() const { return symbolState_; }
  int bitmapSize() const { return bitmapSize_; }
  const SymbolBitmap& symbolBitmap() const { return symbolBitmap_; }

 private:
  void EncodeContent(const std::string& content);
  std::string CurrentFieldText(FormField field) const;
  Settings CurrentSettings() const;

  EditorForms& forms_;
  int symbolVersion_ = 0;
  int moduleSize_ = 4;
  SymbolState symbolState_ = kSymbolNoData;
  int bitmapSize_ = 0;
  SymbolBitmap symbolBitmap_;
  std::array<std::string, kFieldCount> snapshots_{};
  std::array<TabFile, kTabCount> tabFiles_{};
  Settings loaded_;
  std::string decryptionPassword_;
  std::string secretsTrouble_;
  std::string settingsFileTrouble_;
  bool secretsTroubleTaken_ = false;
};

}  // namespace editor
