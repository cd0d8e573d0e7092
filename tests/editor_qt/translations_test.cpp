// Qt's own dialogs and buttons speak Japanese beside the editor's texts.

#include <QApplication>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include "editor/qt/japanese_translations.h"

namespace editor_qt {
namespace {

class TranslationsTest : public testing::Test {
 protected:
  // Runs after each test, also after one that a failed ASSERT ended early, so neither translators
  // nor the default locale reach the next test.
  ~TranslationsTest() override {
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    QLocale::setDefault(locale_);
  }
  // Built with the fixture, before the test body runs, and so holds the default locale from before
  // the translations are installed.
  QLocale locale_;
};

TEST_F(TranslationsTest, StandardButtonsAndFileDialogQuestionsAreJapanese) {
  ASSERT_TRUE(InstallJapaneseTranslations(*qApp));
  // Made after the translators are installed, because the standard buttons take their texts when
  // they are created.
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Varnel Glyphwright"), QStringLiteral("x"),
                  QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
  // translate() hands back the source text when it finds no translation, so any difference proves
  // that there is one.
  const QString question = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
  EXPECT_NE(question, QStringLiteral("%1 already exists.\nDo you want to replace it?"));
  EXPECT_EQ(QLocale().language(), QLocale::Japanese);
  // The file dialog's type column names a folder in Japanese too.
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
            QStringLiteral("フォルダー"));
}

}  // namespace
}  // namespace editor_qt
