#include "editor/qt/compute_reading.h"

#include <mutex>
#include <optional>

extern "C" {
#include <libkakasi.h>
}

#include "editor/qt/typed_char_filter.h"
#include "editor/reading_table.h"

namespace editor_qt {
namespace {

// KAKASI keeps its options and dictionaries in process-wide state, set once.
std::mutex& KakasiMutex() {
  static std::mutex mutex;
  return mutex;
}

bool KakasiReady() {
  static const bool ready = [] {
    // Shift_JIS in and out; kanji and katakana to hiragana, everything else unchanged.
    const char* options[] = {"kakasi", "-isjis", "-osjis", "-JH", "-KH", nullptr};
    return kakasi_getopt_argv(5, const_cast<char**>(options)) == 0;
  }();
  return ready;
}

std::optional<std::string> ToHiragana(std::string_view name) {
  const std::lock_guard lock(KakasiMutex());
  if (!KakasiReady()) return std::nullopt;
  std::string input(name);
  char* converted = kakasi_do(input.data());
  if (converted == nullptr) return std::nullopt;
  std::string result(converted);
  kakasi_free(converted);
  return result;
}

}  // namespace

std::string MapReadingCharacters(std::string_view hiragana) {
  std::string reading;
  for (std::size_t i = 0; i < hiragana.size(); ++i) {
    const auto byte = static_cast<unsigned char>(hiragana[i]);
    if (!IsShiftJisLeadByte(byte)) {  // up to 0x80, 0xA0 to 0xDF, 0xFD to 0xFF
      reading += static_cast<char>(byte);
      continue;
    }
    if (i + 1 == hiragana.size()) break;  // a lead byte without its trail byte
    const auto trail = static_cast<unsigned char>(hiragana[++i]);
    if (auto halfWidth = editor::LookUpReading(byte, trail)) reading += *halfWidth;
  }
  return reading;
}

std::string ComputeReading(std::string_view name) {
  name = name.substr(0, name.find('\0'));
  if (name.empty()) return {};
  // Without the dictionary the name's own kana and full-width characters still give a reading.
  const std::optional<std::string> hiragana = ToHiragana(name);
  return MapReadingCharacters(hiragana ? *hiragana : std::string(name));
}

}  // namespace editor_qt
