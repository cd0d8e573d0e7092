/*
 * Keeps localised texts in one map from composed string keys to UTF-16 texts and answers lookups
 * from it. A locale name is reduced to a language identifier, which selects a resource file; that
 * file is accepted whole or rejected whole, and on rejection the built-in texts take its place.
 * The typed lookups compose a key and share one search. The views they return point into the map,
 * so they must not outlive the module.
 */
#include "reader/core/resource_module.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/file_input.h"
#include "platform/utf16_converter.h"
#include "reader/core/builtin_resources.h"

namespace reader {
namespace {

constexpr std::uint16_t kEnglishUnitedStates = 0x0409;
// With "\r" among the blanks, lines ending in CR LF read like those ending in LF.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  // A text of blanks alone has no first position; substr would throw on npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The escapes of a text value; an unknown escape stays as it is written.
std::string Unescape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash that ends the value has nothing to escape and is kept; the test also keeps ++i
    // below in range.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 's': out += ' '; break;
      case '\\': out += '\\'; break;
      default: out += '\\', out += value[i]; break;
    }
  }
  return out;
}

struct LocaleLanguage {
  std::string_view name;  // language and territory, or the language alone
  std::uint16_t id;
};

// Exact language_TERRITORY names first, then the language alone.
// clang-format off
constexpr LocaleLanguage kLocaleLanguages[] = {
    {"zh_TW", 0x0404}, {"zh_CN", 0x0804}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"zh_MO", 0x1404},
    {"ja_JP", 0x0411}, {"ko_KR", 0x0412}, {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09},
    {"en_CA", 0x1009}, {"de_DE", 0x0407}, {"fr_FR", 0x040C}, {"es_ES", 0x0C0A}, {"it_IT", 0x0410},
    {"pt_BR", 0x0416}, {"ru_RU", 0x0419}, {"el_GR", 0x0408},
    {"zh", 0x0804},    {"ja", 0x0411},    {"ko", 0x0412},    {"en", 0x0409},    {"de", 0x0407},
    {"fr", 0x040C},    {"es", 0x0C0A},    {"it", 0x0410},    {"pt", 0x0816},    {"ru", 0x0419},
    {"el", 0x0408},
};
// clang-format on

// Far more than every text of the reader in any language; a larger file is no resource file.
constexpr std::size_t kMaxResourceFileBytes = 1 << 20;

}  // namespace

ResourceModule ResourceModule::BuiltIn() {
  ResourceModule module;
  // On a repeated key emplace keeps the first text, unlike the file loader, where the last one
  // wins.
  for (const BuiltInText& text : BuiltInTexts())
    module.texts_.emplace(std::string(text.key), std::u16string(text.text));
  return module;
}

std::optional<ResourceModule> ResourceModule::FromFile(const std::filesystem::path& file) {
  const platform::FileInput input = platform::ReadRegularFile(file.string(), kMaxResourceFileBytes);
  if (input.status != platform::FileInputStatus::kOk) return std::nullopt;
  const std::string& bytes = input.bytes;
  ResourceModule module;
  module.loadedFromFile_ = true;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // The last line may lack its line break; start then passes the size and ends the loop.
    if (end == std::string::npos) end = bytes.size();
    const std::string_view line = Trim(std::string_view(bytes).substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    // The first "=" splits the line, so a text may contain further ones but a key may not.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // Trimming comes before unescaping, so a blank written as \s or \t at either end survives.
    const std::optional<std::u16string> text = platform::Utf8ToUtf16(Unescape(Trim(line.substr(equals + 1))));
    if (!text) return std::nullopt;
    module.texts_.insert_or_assign(std::string(Trim(line.substr(0, equals))), *text);
  }
  // A file of comments alone counts as unreadable, which lets ForLanguage fall back to the
  // built-in texts.
  if (module.texts_.empty()) return std::nullopt;
  return module;
}

ResourceModule ResourceModule::ForLanguage(const std::filesystem::path& folder, std::uint16_t languageId) {
  std::optional<ResourceModule> loaded = FromFile(folder / ResourceFileName(languageId));
  return loaded ? std::move(*loaded) : BuiltIn();
}

std::u16string_view ResourceModule::Text(const std::string& key) const {
  const auto found = texts_.find(key);
  // A missing key and an empty text look the same to the caller.
  return found == texts_.end() ? std::u16string_view() : std::u16string_view(found->second);
}

std::u16string_view ResourceModule::String(int id) const { return Text("string." + std::to_string(id)); }

std::u16string_view ResourceModule::MenuItem(int menuBar, int command) const {
  return Text("menu." + std::to_string(menuBar) + "." + std::to_string(command));
}

std::u16string_view ResourceModule::DialogTitle(int dialog) const {
  return Text("dialog." + std::to_string(dialog) + ".title");
}

std::u16string_view ResourceModule::DialogText(int dialog, int control) const {
  return Text("dialog." + std::to_string(dialog) + "." + std::to_string(control));
}

std::string ResourceFileName(std::uint16_t languageId) {
  std::array<char, 32> name{};
  // The precision pads with zeros: 0x0404 gives "Tagsprite.0404.res".
  std::snprintf(name.data(), name.size(), "Tagsprite.%.4x.res", static_cast<unsigned>(languageId));
  return name.data();
}

std::uint16_t LanguageIdOfLocale(std::string_view locale) {
  // Drops encoding and modifier: "de_DE@euro" becomes "de_DE".
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  for (const LocaleLanguage& entry : kLocaleLanguages) {
    if (entry.name == name) return entry.id;
  }
  // "fr_CA" has no exact entry, so "fr" gives 0x040C.
  const std::string_view language = name.substr(0, name.find('_'));
  for (const LocaleLanguage& entry : kLocaleLanguages) {
    if (entry.name == language) return entry.id;
  }
  return kEnglishUnitedStates;
}

std::uint16_t LanguageIdFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable decides, even if its locale is unknown and yields English.
    if (value != nullptr && *value != '\0') return LanguageIdOfLocale(value);
  }
  return kEnglishUnitedStates;
}

}  // namespace reader
