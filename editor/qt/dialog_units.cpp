/*
 * Measures a font and does the rounded scaling behind the conversion from dialog units to pixels.
 */
#include "editor/qt/dialog_units.h"

#include <QFontMetrics>

#include <cstdint>

#include "editor/qt/app_info.h"

namespace editor_qt {

DialogBaseUnits MeasureBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Averages 52 letters, rounding halves up: 345 pixels give 345 / 26 = 13, then (13 + 1) / 2 = 7.
  return {(letters / 26 + 1) / 2, metrics.height()};
}

int MulDiv(int number, int numerator, int denominator) {
  // The 64-bit product cannot overflow. The denominator must be positive: 5 * 7 / 4 becomes (35 +
  // 2) / 4 = 9.
  const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  const std::int64_t half = denominator / 2;
  const std::int64_t rounded = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
  return static_cast<int>(rounded);
}

QFont DialogFont() {
  QFont font(QString::fromUtf8(kDialogFontFamily));
  font.setPointSize(kDialogFontPoints);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace editor_qt
