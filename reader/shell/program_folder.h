#pragma once
// Where the running program lives, and its data files: found from the program's own location,
// so the same binary works in the build tree and installed.

#include <filesystem>

namespace reader {

// The folder of the running program; empty when it cannot be read.
std::filesystem::path ProgramFolder();

// The reader's data files (find.wav, the resource files): the program's own folder when
// find.wav is there (the build puts copies beside the program), else `installedRelative`
// resolved against the program's folder (the installed data folder).
std::filesystem::path ReaderDataFolder(const std::filesystem::path& installedRelative);

}  // namespace reader
