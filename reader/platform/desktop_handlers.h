#pragma once
// Whether the desktop has a program for a type of file, as its opener would choose one.

#include <string>

namespace reader {

// True when the user's MIME associations (GIO's reading of mimeapps.list and the installed
// desktop entries) name a default program for `mimeType`.
bool DesktopHandlesType(const std::string& mimeType);

}  // namespace reader
