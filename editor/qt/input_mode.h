#pragma once
// The input-method mode each form edit asks for, and how it reaches Qt. Qt cannot open or close
// an input method or pick its conversion mode; it passes hints that input methods honour.

#include <Qt>

namespace editor_qt {

enum class InputMode {
  kHiraganaClauses,      // open, hiragana, plural-clause conversion (the name)
  kHalfKatakanaClauses,  // open, half-width katakana, plural-clause conversion (the reading)
  kHiraganaPrediction,   // open, hiragana, phrase prediction (memo, subject, texts)
  kClosed,               // Latin input only
  kUnchanged,            // the password edit: whatever the edit type implies
};

enum class LatinKind { kGeneral, kDialable, kMailAddress, kUrl, kDigits };

Qt::InputMethodHints InputMethodHintsFor(InputMode mode, LatinKind latin = LatinKind::kGeneral);

}  // namespace editor_qt
