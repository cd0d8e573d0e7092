// gwedit: the QR Code symbol editor.

#include <QApplication>

#include "editor/qt/editor_app.h"
#include "editor/qt/japanese_translations.h"
#include "editor/qt/toolbar_icons.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("gwedit"));
  QApplication::setDesktopFileName(QStringLiteral("gwedit"));
  QApplication::setWindowIcon(editor_qt::ApplicationIcon());
  // The result is not needed: without the translations the editor starts all the same.
  editor_qt::InstallJapaneseTranslations(application);

  // Declared after application, so it is destroyed first, while Qt's application object still
  // exists.
  editor_qt::CEditorApp editor;
  if (!editor.InitInstance()) return 1;
  return QApplication::exec();
}
