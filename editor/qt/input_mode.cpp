#include "editor/qt/input_mode.h"

namespace editor_qt {
namespace {

Qt::InputMethodHints LatinHints(LatinKind kind) {
  const Qt::InputMethodHints base = Qt::ImhLatinOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
  switch (kind) {
    case LatinKind::kDialable: return base | Qt::ImhDialableCharactersOnly;
    case LatinKind::kMailAddress: return base | Qt::ImhEmailCharactersOnly;
    case LatinKind::kUrl: return base | Qt::ImhUrlCharactersOnly;
    case LatinKind::kDigits: return base | Qt::ImhDigitsOnly;
    case LatinKind::kGeneral: break;
  }
  return base;
}

}  // namespace

Qt::InputMethodHints InputMethodHintsFor(InputMode mode, LatinKind latin) {
  switch (mode) {
    // Clause conversion of a name wants the input method's own candidates, not predictions.
    case InputMode::kHiraganaClauses: return Qt::ImhNoPredictiveText;
    // No hint names katakana; the reading edit turns committed kana into half-width katakana
    // itself (see ReadingFieldInput).
    case InputMode::kHalfKatakanaClauses: return Qt::ImhNoPredictiveText;
    case InputMode::kHiraganaPrediction: return Qt::ImhNone;
    case InputMode::kClosed: return LatinHints(latin);
    case InputMode::kUnchanged: break;
  }
  return Qt::ImhNone;
}

}  // namespace editor_qt
