#include "editor/settings_store.h"

#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "editor/replace_file.h"
#include "editor/settings_key.h"
#include "editor/settings_password.h"
#include "editor/settings_salvage.h"
#include "platform/environment.h"
#include "platform/file_input.h"
#include "platform/text_codec.h"

namespace editor {
namespace {

constexpr const char* kGroup = "Setting";

struct KeyFileDeleter {
  void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;

struct ErrorDeleter {
  void operator()(GError* error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, ErrorDeleter>;

struct GFreeDeleter {
  void operator()(gchar* text) const { g_free(text); }
};
using OwnedText = std::unique_ptr<gchar, GFreeDeleter>;

std::string ConfigFolder() { return std::string(g_get_user_config_dir()) + "/Varnel"; }

std::optional<int> ReadInteger(GKeyFile* file, const char* name) {
  GError* raw = nullptr;
  const gint value = g_key_file_get_integer(file, kGroup, name, &raw);
  Error error(raw);
  if (error) return std::nullopt;
  return value;
}

int ReadRanged(GKeyFile* file, const char* name, int low, int high, int fallback) {
  const std::optional<int> value = ReadInteger(file, name);
  return value && *value >= low && *value <= high ? *value : fallback;
}

std::optional<std::string> ReadUtf8(GKeyFile* file, const char* name) {
  OwnedText value(g_key_file_get_string(file, kGroup, name, nullptr));
  if (!value) return std::nullopt;
  return std::string(value.get());
}

// A text that does not fit the 1023-byte buffer, or has no Shift_JIS form, reads as empty.
std::string ReadText(GKeyFile* file, const char* name) {
  const std::optional<std::string> utf8 = ReadUtf8(file, name);
  if (!utf8) return {};
  std::optional<std::string> text = platform::Utf8ToCp932(*utf8).text;
  if (!text || text->size() + 1 > kSettingsStringBuffer) return {};
  return *std::move(text);
}

// The protection key is read (or made) only when a secret is stored or to be stored; what went
// wrong with it is kept for the user to be told.
class LazySettingsKey {
 public:
  LazySettingsKey(const std::string& path, bool mayCreate) : path_(path), mayCreate_(mayCreate) {}
  const std::optional<std::string>& get() {
    if (!loaded_) {
      SettingsKey loaded = LoadSettingsKey(path_, mayCreate_);
      key_ = std::move(loaded.key);
      problem_ = loaded.problem;
      loaded_ = true;
    }
    return key_;
  }
  // The message for the problem met, if any; empty when the key was fine or never needed.
  std::string Trouble() const {
    return problem_ == SettingsKeyProblem::kNone ? std::string() : DescribeSettingsKeyProblem(path_, problem_);
  }

 private:
  const std::string& path_;
  bool mayCreate_;
  bool loaded_ = false;
  std::optional<std::string> key_;
  SettingsKeyProblem problem_ = SettingsKeyProblem::kNone;
};

std::string ReadPassword(GKeyFile* file, const char* name, LazySettingsKey& key) {
  const std::optional<std::string> stored = ReadUtf8(file, name);
  if (!stored || stored->empty() || !key.get()) return {};
  return UnprotectPassword(*key.get(), *stored);
}

// With encryption on the text is stored protected as the passwords are. A value in the clear
// (written so by an earlier version) is read as it stands.
std::string ReadTextData(GKeyFile* file, bool encrypt, LazySettingsKey& key) {
  const std::string name(kFieldNames[kFieldTextData]);
  const std::optional<std::string> stored = ReadUtf8(file, name.c_str());
  if (!encrypt || !stored || !LooksProtected(*stored)) return ReadText(file, name.c_str());
  if (!key.get()) return {};
  return UnprotectSecret(*key.get(), *stored, kSettingsStringBuffer - 1).value_or(std::string());
}

void WriteText(GKeyFile* file, FormField field, const std::string& text) {
  const std::optional<std::string> utf8 = platform::Cp932ToUtf8(text).text;
  g_key_file_set_string(file, kGroup, std::string(kFieldNames[field]).c_str(), utf8 ? utf8->c_str() : "");
}

void WriteNumberIfChanged(GKeyFile* file, const char* name, int loaded, int current) {
  if (current != loaded) g_key_file_set_integer(file, kGroup, name, current);
}

// Stores the password as cipher text; nothing is written when there is no key to encrypt under,
// so a password never reaches the file in clear.
void WritePasswordIfChanged(GKeyFile* file, const char* name, const std::string& loaded, const std::string& current,
                            LazySettingsKey& key) {
  if (current == loaded) return;
  if (current.empty()) {
    g_key_file_set_string(file, kGroup, name, "");
  } else if (key.get()) {
    g_key_file_set_string(file, kGroup, name, ProtectPassword(*key.get(), current).c_str());
  }
}

// The text as the design stores it, protected when encryption is on; without a key it is
// stored empty rather than in the clear.
void WriteTextData(GKeyFile* file, const std::string& text, bool encrypt, LazySettingsKey& key) {
  if (!encrypt || text.empty()) {
    WriteText(file, kFieldTextData, text);
    return;
  }
  const std::string stored = key.get() ? ProtectSecret(*key.get(), text) : std::string();
  g_key_file_set_string(file, kGroup, std::string(kFieldNames[kFieldTextData]).c_str(), stored.c_str());
}

// True when the file holds values that only the present key decrypts: a new key would lose them.
bool HoldsProtectedValues(GKeyFile* file) {
  for (const char* name : {"EncPwd", "DecPwd"}) {
    if (!ReadUtf8(file, name).value_or("").empty()) return true;
  }
  const std::optional<std::string> text = ReadUtf8(file, std::string(kFieldNames[kFieldTextData]).c_str());
  return ReadInteger(file, "Encrypt") == 1 && text && LooksProtected(*text);
}

std::string WithoutUrlPlaceholder(FormField field, const std::string& text) {
  return field == kFieldUrl && text == kUrlPlaceholder ? std::string() : text;
}

// One group of fields: changed fields move into their snapshots; a changed group is stored
// whole, an unchanged one is cleared, so content already saved to an image is not kept.
void WriteFieldGroup(GKeyFile* file, int tab, const Settings& current,
                     std::array<std::string, kFieldCount>& snapshots) {
  const TabFieldRange range = kTabFields[static_cast<std::size_t>(tab)];
  bool changed = false;
  for (int f = range.first; f < range.first + range.count; ++f) {
    const auto field = static_cast<FormField>(f);
    const std::string text = WithoutUrlPlaceholder(field, current.fields[static_cast<std::size_t>(f)]);
    if (text != snapshots[static_cast<std::size_t>(f)]) {
      snapshots[static_cast<std::size_t>(f)] = text;
      changed = true;
    }
  }
  for (int f = range.first; f < range.first + range.count; ++f) {
    WriteText(file, static_cast<FormField>(f), changed ? snapshots[static_cast<std::size_t>(f)] : std::string());
  }
}

void WriteSettingValues(GKeyFile* file, const Settings& loaded, const Settings& current,
                        std::array<std::string, kFieldCount>& snapshots, LazySettingsKey& key) {
  WriteNumberIfChanged(file, "Level", loaded.level, current.level);
  WriteNumberIfChanged(file, "Version", loaded.version, current.version);
  WriteNumberIfChanged(file, "AutoExtent", loaded.autoExtent, current.autoExtent);
  WriteNumberIfChanged(file, "ModuleSize", loaded.moduleSize, current.moduleSize);
  WriteNumberIfChanged(file, "Carrier", loaded.carrier, current.carrier);
  WriteNumberIfChanged(file, "MenuNo", loaded.menuNo, current.menuNo);
  for (int tab : {kTabNameCard, kTabMail, kTabBookmark}) WriteFieldGroup(file, tab, current, snapshots);
  const std::string& text = current.fields[kFieldTextData];
  WriteTextData(file, text != snapshots[kFieldTextData] ? text : std::string(), current.encrypt, key);
  WritePasswordIfChanged(file, "EncPwd", loaded.encPwd, current.encPwd, key);
  WriteNumberIfChanged(file, "Encrypt", loaded.encrypt, current.encrypt);
  WritePasswordIfChanged(file, "DecPwd", loaded.decPwd, current.decPwd, key);
}

// Our own file holds a few kilobytes; anything much larger is not it.
constexpr std::size_t kMaxSettingsFileBytes = 1 << 20;

enum class LoadOutcome { kLoaded, kMissing, kUnreadable, kDamaged };

constexpr auto kUpdateFlags = static_cast<GKeyFileFlags>(G_KEY_FILE_KEEP_COMMENTS | G_KEY_FILE_KEEP_TRANSLATIONS);

// Read as a regular file only, without waiting on a FIFO or device put in its place. `bytes`
// gets what a file that does not parse held.
LoadOutcome LoadKeyFile(GKeyFile* file, const std::string& path, GKeyFileFlags flags, std::string* bytes = nullptr) {
  platform::FileInput input = platform::ReadRegularFile(path, kMaxSettingsFileBytes);
  if (input.status != platform::FileInputStatus::kOk) {
    return input.systemError == ENOENT ? LoadOutcome::kMissing : LoadOutcome::kUnreadable;
  }
  if (g_key_file_load_from_data(file, input.bytes.data(), input.bytes.size(), flags, nullptr)) {
    return LoadOutcome::kLoaded;
  }
  if (bytes != nullptr) bytes->assign(input.bytes.begin(), input.bytes.end());
  return LoadOutcome::kDamaged;
}

bool WriteKeyFile(GKeyFile* file, const std::string& path) {
  gsize length = 0;
  OwnedText data(g_key_file_to_data(file, &length, nullptr));
  if (!data) return false;
  // Written beside the file and renamed over it: a failed or killed save keeps the previous file
  // and leaves no temporary behind. Always 0600: it holds the form texts.
  FileReplacement replacement;
  std::FILE* out = replacement.Open(path, mode_t{0600});
  return out != nullptr && std::fwrite(data.get(), 1, length, out) == length && replacement.Commit();
}

// A damaged file is moved aside and the settings file made anew from the lines that still read,
// so the next save updates those instead of dropping them. When it cannot be moved it stays where
// it is, and the save refuses to write over it.
void SalvageDamagedFile(GKeyFile* file, const std::string& path, const std::string& bytes, std::string* trouble) {
  const std::string salvaged = SalvageKeyFileLines(bytes);
  g_key_file_load_from_data(file, salvaged.data(), salvaged.size(), kUpdateFlags, nullptr);
  const std::optional<std::string> keptAs = KeepDamagedFileAside(path);
  if (keptAs) WriteKeyFile(file, path);
  if (trouble != nullptr) *trouble = DescribeDamagedSettings(path, keptAs);
}

// The existing file, so that values not written this time keep their stored form. A file that
// exists but cannot be read or parsed stops the save: settings that were never read are never
// written over.
KeyFile OpenForUpdate(const std::string& path) {
  KeyFile file(g_key_file_new());
  switch (LoadKeyFile(file.get(), path, kUpdateFlags)) {
    case LoadOutcome::kLoaded: return file;
    case LoadOutcome::kMissing: return KeyFile(g_key_file_new());
    case LoadOutcome::kUnreadable:
    case LoadOutcome::kDamaged: return nullptr;
  }
  return nullptr;
}

std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

}  // namespace

SettingsFiles DefaultSettingsFiles() {
  SettingsFiles files;
  files.settingsPath = ConfigFolder() + "/Glyphwright.conf";
  files.keyPath = platform::EnvironmentSettingOr("GLYPHWRIGHT_SETTINGS_KEY_FILE", ConfigFolder() + "/settings-key");
  return files;
}

Settings LoadSettings(const SettingsFiles& files, std::string* secretsTrouble, std::string* fileTrouble) {
  Settings settings;
  KeyFile file(g_key_file_new());
  std::string damaged;
  switch (LoadKeyFile(file.get(), files.settingsPath, G_KEY_FILE_NONE, &damaged)) {
    case LoadOutcome::kLoaded: break;
    case LoadOutcome::kDamaged: SalvageDamagedFile(file.get(), files.settingsPath, damaged, fileTrouble); break;
    case LoadOutcome::kMissing:
    case LoadOutcome::kUnreadable: return settings;
  }
  GKeyFile* f = file.get();
  settings.level = ReadRanged(f, "Level", 0, 3, settings.level);
  settings.version = ReadRanged(f, "Version", 0, 40, settings.version);
  const std::optional<int> autoExtent = ReadInteger(f, "AutoExtent");
  settings.autoExtent = autoExtent ? *autoExtent != 0 : settings.autoExtent;
  settings.carrier = ReadRanged(f, "Carrier", 0, 2, settings.carrier);
  settings.moduleSize = ReadRanged(f, "ModuleSize", 1, 20, settings.moduleSize);
  settings.menuNo = ReadRanged(f, "MenuNo", 0, 3, settings.menuNo);
  // Stored values need the key that protected them: a missing key is never made afresh here.
  LazySettingsKey key(files.keyPath, false);
  settings.encrypt = ReadInteger(f, "Encrypt") == 1;
  for (int field = 0; field < kFieldCount; ++field) {
    settings.fields[static_cast<std::size_t>(field)] =
        field == kFieldTextData ? ReadTextData(f, settings.encrypt, key)
                                : ReadText(f, std::string(kFieldNames[static_cast<std::size_t>(field)]).c_str());
  }
  settings.encPwd = ReadPassword(f, "EncPwd", key);
  settings.decPwd = ReadPassword(f, "DecPwd", key);
  if (secretsTrouble != nullptr) *secretsTrouble = key.Trouble();
  return settings;
}

bool SaveSettings(const SettingsFiles& files, const Settings& loaded, const Settings& current,
                  std::array<std::string, kFieldCount>& snapshots, std::string* secretsTrouble) {
  const std::string folder = ParentFolder(files.settingsPath);
  if (!folder.empty() && g_mkdir_with_parents(folder.c_str(), 0700) != 0) return false;
  KeyFile file = OpenForUpdate(files.settingsPath);
  if (!file) return false;
  LazySettingsKey key(files.keyPath, !HoldsProtectedValues(file.get()));
  WriteSettingValues(file.get(), loaded, current, snapshots, key);
  if (secretsTrouble != nullptr) *secretsTrouble = key.Trouble();
  return WriteKeyFile(file.get(), files.settingsPath);
}

}  // namespace editor
