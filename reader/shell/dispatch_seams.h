#pragma once
// What the view the reader runs in (its window, or a headless run) lends the dispatcher: the
// message boxes, the main window's close request and, in a window, the web dialogs. A program
// turns these into the decode thread's result handler.

#include <functional>
#include <memory>

#include "reader/core/platform_interfaces.h"
#include "reader/core/web_dialogs.h"
#include "reader/shell/decode_loop.h"

namespace reader {

struct DispatchSeams {
  Prompt& prompt;
  MainWindow& mainWindow;
  WebDialogs* webDialogs = nullptr;  // none: bookmarks are shown as text
};

using DecodeResultHandlerFactory = std::function<std::unique_ptr<DecodeResultHandler>(const DispatchSeams& seams)>;

}  // namespace reader
