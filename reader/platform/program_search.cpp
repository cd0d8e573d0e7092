/*
 * Finds an executable by walking a colon-separated folder list, or by checking a configured path
 * directly.
 */
#include "reader/platform/program_search.h"

#include <unistd.h>

namespace reader {
namespace {

constexpr const char* kSkypePrograms[] = {"skypeforlinux", "skype"};

bool IsExecutableFile(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

std::string FindOnPath(std::string_view program, std::string_view folders) {
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    // Empty entries are skipped, not read as the current folder: "/a::/b" tries /a and then /b.
    if (folder.empty()) continue;
    const std::string candidate = std::string(folder) + "/" + std::string(program);
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace

std::string FindSkypeProgramOnPath(const std::string& configured, std::string_view searchPath) {
  if (!configured.empty()) {
    // A configured name without a slash is searched for, and one with a slash is checked as it
    // stands. If it is not found the result is empty, without a fall back to the built-in names.
    if (configured.find('/') == std::string::npos) return FindOnPath(configured, searchPath);
    return IsExecutableFile(configured) ? configured : std::string();
  }
  for (const char* program : kSkypePrograms) {
    if (std::string found = FindOnPath(program, searchPath); !found.empty()) return found;
  }
  return {};
}

}  // namespace reader
