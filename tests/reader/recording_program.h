#pragma once
// A stand-in for a program the reader starts (browser, opener, Skype): a shell script that writes
// each argument it got on a line of a record file, which the test then waits for.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace reader::test {

// The program `name` in `folder`; the record appears complete (written, then renamed).
inline std::filesystem::path RecordingProgram(const std::filesystem::path& folder, const std::string& name,
                                              const std::filesystem::path& record) {
  const std::filesystem::path program = folder / name;
  std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string()
                         << ".part' && mv '" << record.string() << ".part' '" << record.string() << "'\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  return program;
}

// The file's bytes once it exists (waiting up to five seconds); empty when it never appears.
inline std::string WaitForFile(const std::filesystem::path& file) {
  for (int i = 0; i < 100 && !std::filesystem::exists(file); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace reader::test
