#include "reader/qt/reader_translations.h"

#include <QLibraryInfo>

namespace reader_qt {
namespace {

constexpr std::uint16_t kPrimaryLanguageMask = 0x03FF;
constexpr std::uint16_t kPrimaryEnglish = 0x09;

}  // namespace

QLocale ReaderQtLocale(const reader::ResourceModule& resources, std::uint16_t languageId) {
  if (resources.loadedFromFile() && (languageId & kPrimaryLanguageMask) == kPrimaryEnglish) {
    return QLocale(QLocale::English, QLocale::UnitedStates);
  }
  // The built-in texts are Traditional Chinese (0x0404), as are those of any other file.
  return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
}

bool InstallReaderQtTranslations(QCoreApplication& application, const reader::ResourceModule& resources,
                                 std::uint16_t languageId) {
  const QLocale locale = ReaderQtLocale(resources, languageId);
  // Qt's texts are English as they stand; its English file may hold nothing at all, and an empty
  // translator is not installed.
  const bool english = locale.language() == QLocale::English;
  QLocale::setDefault(locale);
  auto* translator = new QTranslator(&application);
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return english;
  }
  return QCoreApplication::installTranslator(translator) || english;
}

}  // namespace reader_qt
