// Qt's own buttons in the language of the reader's texts.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "reader/qt/reader_translations.h"

namespace reader_qt {
namespace {

// Checks which language Qt's standard buttons take once the reader's translations are installed.
// For each row of a table the test clears the translators left on the application, installs new
// ones from the row's resources and reads the text off a freshly built message box. Translators
// and the default locale belong to the whole process, so the test removes the former and resets
// the latter before it ends.
QString CancelButtonText() {
  QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                  QMessageBox::Ok | QMessageBox::Cancel);
  return box.button(QMessageBox::Cancel)->text();
}

TEST(ReaderTranslations, QtButtonsFollowTheBuiltInChineseAndTheEnglishResourceFile) {
  const std::optional<reader::ResourceModule> english =
      reader::ResourceModule::FromFile(std::string(TAGSPRITE_DATA_DIR) + "/Tagsprite.0409.res");
  ASSERT_TRUE(english);
  struct Case {
    const reader::ResourceModule* resources;
    std::uint16_t languageId;
    QString cancel;
  };
  const reader::ResourceModule builtIn = reader::ResourceModule::BuiltIn();
  // The last two rows share the id 0x0409 and differ only in the module, so there the resources
  // decide the text, not the id.
  const Case cases[] = {
      {&builtIn, 0x0404, QStringLiteral("取消")},
      {&builtIn, 0x0409, QStringLiteral("取消")},  // no English file found: the built-in texts
      {&*english, 0x0409, QStringLiteral("Cancel")},
  };
  for (const Case& c : cases) {
    // The earlier case's translator goes first.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    EXPECT_TRUE(InstallReaderQtTranslations(*qApp, *c.resources, c.languageId)) << c.languageId;
    EXPECT_EQ(CancelButtonText(), c.cancel) << c.languageId;
  }
  for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace reader_qt
