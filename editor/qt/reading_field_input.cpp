/*
 * Converts text one character at a time through Shift_JIS: a single-byte result is kept, a
 * double-byte one is looked up by its two bytes in the reading table, and a character without a
 * match is dropped and marks the whole result incomplete.
 */
#include "editor/qt/reading_field_input.h"

#include <string>

#include "editor/qt/shift_jis_qstring.h"
#include "editor/reading_table.h"

namespace editor_qt {
namespace {

// Full-width katakana (U+30A1 to U+30F3) lie 0x60 above the hiragana of the same sound.
char32_t AsHiragana(char32_t c) { return c >= 0x30A1 && c <= 0x30F3 ? c - 0x60 : c; }

}  // namespace

InsertedText ReadingFieldInput(const QString& typed) {
  InsertedText result;
  for (const char32_t code : typed.toUcs4()) {
    const char32_t character = AsHiragana(code);
    const std::string bytes = ToShiftJis(QString::fromUcs4(&character, 1));
    if (bytes.size() == 1) {
      result.text += FromShiftJis(bytes);
      continue;
    }
    // Any other length, zero included, counts as no match.
    const auto halfWidth = bytes.size() == 2 ? editor::LookUpReading(static_cast<unsigned char>(bytes[0]),
                                                                     static_cast<unsigned char>(bytes[1]))
                                             : std::nullopt;
    if (halfWidth) {
      result.text += FromShiftJis(*halfWidth);
    } else {
      result.complete = false;
    }
  }
  return result;
}

}  // namespace editor_qt
