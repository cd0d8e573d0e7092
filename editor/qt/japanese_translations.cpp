/*
 * Sets the default locale before loading the catalogue, so the locale is Japanese even when the
 * translations are missing.
 */
#include "editor/qt/japanese_translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace editor_qt {

bool InstallJapaneseTranslations(QCoreApplication& application) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  auto* translator = new QTranslator(&application);
  if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // It is already the application's child and would otherwise live until exit.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace editor_qt
