// Small parts of the windows: dialog-unit arithmetic and the save dialog's name rule.

#include <gtest/gtest.h>

#include "editor/qt/dialog_units.h"
#include "editor/qt/file_dialog_ex.h"

namespace editor_qt {
namespace {

// 294.125 rounds down to 294, while -3 / 2 = -1.5 goes to -2, away from zero.
TEST(DialogUnits, ConvertWithTheFontsBaseUnitsRoundingHalvesAway) {
  const DialogUnits units(DialogBaseUnits{6, 13});
  EXPECT_EQ(units.Size(227, 136), QSize(341, 221));  // 227 * 6 / 4 = 340.5, 136 * 13 / 8 = 221
  EXPECT_EQ(units.Size(68, 181), QSize(102, 294));   // 181 * 13 / 8 = 294.125
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
}

// Only lower bounds are checked, as the measured size depends on the installed fonts.
TEST(DialogUnits, TheDialogFontIsMeasured) {
  const DialogBaseUnits base = MeasureBaseUnits(DialogFont());
  EXPECT_GT(base.averageWidth, 2);
  EXPECT_GT(base.height, 8);
}

// Type 0 is BMP and 1 is JPEG. Only the last extension is replaced, so "a.b" survives, and a name
// without one gets it appended.
TEST(SaveFileType, TheNamesExtensionFollowsTheChosenType) {
  EXPECT_EQ(NameForSaveType(QStringLiteral("無題"), 1), QStringLiteral("無題.jpg"));
  EXPECT_EQ(NameForSaveType(QStringLiteral("card.bmp"), 1), QStringLiteral("card.jpg"));
  EXPECT_EQ(NameForSaveType(QStringLiteral("a.b.jpeg"), 0), QStringLiteral("a.b.bmp"));
}

}  // namespace
}  // namespace editor_qt
