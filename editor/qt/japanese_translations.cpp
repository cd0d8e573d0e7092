/*
 * Puts Qt's Japanese catalogue into the application and backs it with a small table of file-dialog
 * words. The table answers exact pairs of context and source text. Both translators belong to the
 * application, and neither is installed when the catalogue cannot be loaded.
 */
#include "editor/qt/japanese_translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace editor_qt {
namespace {

struct Supplement {
  const char* context;
  const char* source;
  const char* japanese;
};

// Texts of the file dialog that Debian's Japanese catalogue leaves in English (the type column
// names folders with them).
// clang-format off
constexpr Supplement kSupplements[] = {
    {"QAbstractFileIconProvider", "Folder",   "フォルダー"},
    {"QAbstractFileIconProvider", "Drive",    "ドライブ"},
    {"QAbstractFileIconProvider", "Shortcut", "ショートカット"},
    {"QAbstractFileIconProvider", "Unknown",  "不明"},
};
// clang-format on

class SupplementTranslator final : public QTranslator {
 public:
  using QTranslator::QTranslator;

  // No catalogue is loaded into this object, so the base class would call it empty and
  // installTranslator would report failure.
  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (context == nullptr || sourceText == nullptr) return {};
    for (const Supplement& entry : kSupplements) {
      if (std::strcmp(context, entry.context) == 0 && std::strcmp(sourceText, entry.source) == 0) {
        return QString::fromUtf8(entry.japanese);
      }
    }
    // A null string sends Qt on to the next translator.
    return {};
  }
};

}  // namespace

bool InstallJapaneseTranslations(QCoreApplication& application) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  auto* translator = new QTranslator(&application);
  if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  // Qt asks the translator installed last first, so the catalogue goes in second and the table
  // fills its gaps.
  QCoreApplication::installTranslator(new SupplementTranslator(&application));
  return QCoreApplication::installTranslator(translator);
}

}  // namespace editor_qt
