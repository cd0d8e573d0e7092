#pragma once
// Dialog units of the form templates, converted to pixels with the dialog font's metrics the way
// dialog templates are laid out: a horizontal unit is a quarter of the font's average character
// width, a vertical unit an eighth of its height.

#include <QFont>
#include <QRect>
#include <QSize>

namespace editor_qt {

// A control's place on a dialog template, in dialog units.
struct UnitRect {
  int x, y, width, height;
};

struct DialogBaseUnits {
  int averageWidth = 0;  // of the 52 Latin letters, rounded
  int height = 0;        // line height of the font
};

DialogBaseUnits MeasureBaseUnits(const QFont& font);

// Multiplies and divides with rounding to the nearest, halves away from zero.
int MulDiv(int number, int numerator, int denominator);

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font) : base_(MeasureBaseUnits(font)) {}
  explicit DialogUnits(DialogBaseUnits base) : base_(base) {}

  int X(int units) const { return MulDiv(units, base_.averageWidth, 4); }
  int Y(int units) const { return MulDiv(units, base_.height, 8); }
  QSize Size(int width, int height) const { return {X(width), Y(height)}; }
  QRect Rect(int x, int y, int width, int height) const { return {X(x), Y(y), X(width), Y(height)}; }
  QRect Rect(UnitRect r) const { return Rect(r.x, r.y, r.width, r.height); }
  DialogBaseUnits base() const { return base_; }

 private:
  DialogBaseUnits base_;
};

// The dialog font of the forms, the image view's messages and the About box.
QFont DialogFont();

}  // namespace editor_qt
