/*
 * Finds the program through the link /proc/self/exe and derives the data folder from there, so
 * neither depends on the working directory.
 */
#include "reader/shell/program_folder.h"

#include <system_error>

namespace reader {

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

std::filesystem::path ReaderDataFolder(const std::filesystem::path& installedRelative) {
  const std::filesystem::path program = ProgramFolder();
  std::error_code error;
  // With an empty program folder, joining would give a path relative to the working directory.
  if (program.empty() || std::filesystem::is_regular_file(program / "find.wav", error)) return program;
  return (program / installedRelative).lexically_normal();
}

}  // namespace reader
