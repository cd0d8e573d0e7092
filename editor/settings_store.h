#pragma once
// The editor's persistent settings: group [Setting] of an INI file read and written with GLib's
// key files. Read once before the window's views exist, written once when it closes.
//
// Texts are Shift_JIS in memory and UTF-8 in the file. The two passwords are stored only as
// cipher text under the settings protection key.

#include <array>
#include <string>

#include "editor/tab_fields.h"

namespace editor {

inline constexpr std::size_t kSettingsStringBuffer = 1023;  // bytes, the terminating zero included
inline constexpr std::size_t kMaxPasswordBytes = 32;

struct Settings {
  int level = 1;    // M
  int version = 0;  // automatic
  bool autoExtent = true;
  int carrier = 0;  // DoCoMo
  int moduleSize = 4;
  int menuNo = 0;                                 // active tab
  std::array<std::string, kFieldCount> fields{};  // Shift_JIS, FormField order
  std::string encPwd;                             // text tab password
  bool encrypt = false;
  std::string decPwd;  // remembered decryption password
};

struct SettingsFiles {
  std::string settingsPath;  // the INI file
  std::string keyPath;       // the protection key
};

// $XDG_CONFIG_HOME/Varnel/Glyphwright.conf, and the key from GLYPHWRIGHT_SETTINGS_KEY_FILE or
// $XDG_CONFIG_HOME/Varnel/settings-key.
SettingsFiles DefaultSettingsFiles();

// A missing or unreadable file gives the defaults; each value that is missing, unreadable or out
// of range gives its own default. A file that does not parse is moved aside and replaced by the
// lines of it that still read, which are loaded; `fileTrouble` gets the message naming both
// files. When stored secrets (the passwords, the text with encryption on) cannot be decrypted
// for a problem of the key file, `secretsTrouble` gets the message naming the file and the cause.
Settings LoadSettings(const SettingsFiles& files, std::string* secretsTrouble = nullptr,
                      std::string* fileTrouble = nullptr);

// Writes what changed against `loaded`. `current` holds the controls' values (moduleSize the
// number shown in its edit, fields the current texts). A form group whose texts all equal their
// snapshots is stored empty; otherwise its snapshots take the current texts and the group is
// stored from them. With encryption on the text is stored protected as the passwords are. False
// when nothing could be written (among others when the file there cannot be read or parsed);
// the previous file is then unchanged. Secrets that could not be
// protected for a problem of the key file are not written (never in the clear), and
// `secretsTrouble` gets the message; a missing key is made only when the file holds no values
// that the old one protects.
bool SaveSettings(const SettingsFiles& files, const Settings& loaded, const Settings& current,
                  std::array<std::string, kFieldCount>& snapshots, std::string* secretsTrouble = nullptr);

}  // namespace editor
