#pragma once
// Handing files and URLs to other programs.

#include <string_view>

#include "reader/core/platform_interfaces.h"

namespace reader {

// Opens a file or URL with the desktop's opener, or, with parameters, starts the program `file`
// with them as its one argument. True when it started. A target that begins with "-" (a program
// would read it as an option) or holds a control character is refused.
bool ShellOpen(Launcher& launcher, std::u16string_view file, std::u16string_view parameters = {});

// Opens the URL in the browser, as one argument; whether the browser started is not reported.
// A URL that begins with "-" or holds a control character is not passed on.
void OpenInBrowser(Launcher& launcher, std::u16string_view url);

}  // namespace reader
