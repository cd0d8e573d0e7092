#pragma once
// What a reader build's program does with its window: one instance per user, the camera library
// bound (a missing one reported), the window shown and the event loop run.

#include <QString>

#include <functional>
#include <optional>

#include "reader/qt/reader_window.h"

namespace reader_qt {

// `program` names the build in messages; `instanceFolder` holds its single-instance lock;
// `makeHooks` runs once this is the only instance, before the window is made, so that what it
// prepares (the private folders) is never another running reader's; nothing from it ends the
// program with status 1 (it has said why). The QApplication exists already. Returns the
// program's exit status.
int RunReaderWindow(const char* program, const QString& instanceFolder,
                    const std::function<std::optional<ReaderWindowHooks>()>& makeHooks);

}  // namespace reader_qt
