#pragma once
// Qt's own texts (standard buttons, the file dialog, its questions) in Japanese, whatever the
// desktop's language: the editor speaks Japanese throughout, and an English "Cancel" beside its
// own texts would be out of place.

#include <QCoreApplication>

namespace editor_qt {

// Loads Qt's Japanese translations from the installed translations folder (Debian's
// qt6-translations-l10n) into `application`, which keeps them, and makes Japanese the default
// locale. False when they are not installed; Qt's texts then stay in English.
bool InstallJapaneseTranslations(QCoreApplication& application);

}  // namespace editor_qt
