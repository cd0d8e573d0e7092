#pragma once
// Runs a program in the tests without a shell, so no argument is ever parsed by one: argument vector in, exit status
// and the bytes it wrote to standard output and standard error out.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace test_support {

struct ProgramResult {
  int exitStatus = -1;  // -1 when the program could not be started or did not exit normally
  std::string out;
  std::string err;
  long peakMemoryKb = 0;  // the program's largest resident set
  double seconds = 0;     // wall-clock time it ran
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Standard input is `input` (empty: nothing), or the file `stdinPath` opened for reading when
// given. Standard output goes to `outputPath` when one is given (such as /dev/full), and is then
// not kept.
inline ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& input = {},
                                const std::string& stdinPath = {}, const std::string& outputPath = {}) {
  const std::filesystem::path dir = testing::TempDir();
  const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(&argv));
  const std::filesystem::path in = dir / ("run-" + tag + ".in");
  const std::filesystem::path out = dir / ("run-" + tag + ".out");
  const std::filesystem::path err = dir / ("run-" + tag + ".err");
  std::ofstream(in, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, stdinPath.empty() ? in.c_str() : stdinPath.c_str(), O_RDONLY, 0);
  if (outputPath.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  ProgramResult result;
  const auto start = std::chrono::steady_clock::now();
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    result.peakMemoryKb = usage.ru_maxrss;
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadWholeFile(out);
  result.err = ReadWholeFile(err);
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return result;
}

}  // namespace test_support
