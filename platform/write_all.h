#pragma once
// Writing a whole byte string to a file descriptor.

#include <string_view>

namespace platform {

// Writes every byte, resuming after interrupted and partial writes; false when a write fails.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace platform
