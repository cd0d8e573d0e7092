#pragma once
// Qt's own texts (the buttons and titles Qt supplies: OK, Cancel, Yes, No) in the language of the
// reader's texts: Traditional Chinese with the built-in texts, English with the English resource
// file, from the system's Qt translations (qt6-translations-l10n).

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdint>

#include "reader/core/resource_module.h"

namespace reader_qt {

// The locale of Qt's texts for the reader's resources (`languageId` is the one they were chosen for).
QLocale ReaderQtLocale(const reader::ResourceModule& resources, std::uint16_t languageId);

// Installs Qt's translations for that locale and makes it the default; false when the system has
// none for Chinese (Qt's English texts then stay). The translator belongs to `application`.
bool InstallReaderQtTranslations(QCoreApplication& application, const reader::ResourceModule& resources,
                                 std::uint16_t languageId);

}  // namespace reader_qt
