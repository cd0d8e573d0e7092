// Two starts of the built program: the second finds the first through its socket and ends at
// once with status 0, leaving the first running.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/support/run_program.h"

namespace {

// Starts the real executable twice in the same runtime folder and compares how the two processes
// fare. The environment must be set before either start, since both processes inherit it. The
// second start must wait until the first one's socket exists, or it could become the first itself.
const std::string kProgram = std::string(GLYPH_BINARY_DIR) + "/bin/tagsprite";
const std::string kReplayLibrary = std::string(GLYPH_BINARY_DIR) + "/bin/libOrvikCameraReplay.so";

TEST(SingleInstanceProgram, ASecondStartGivesWayToTheRunningReader) {
  QTemporaryDir runtime;
  const std::string folder = runtime.path().toStdString();
  std::ofstream(folder + "/run.txt") << "blank 600\n";
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  ::setenv("TAGSPRITE_CAMERA_LIBRARY", kReplayLibrary.c_str(), 1);
  ::setenv("TAGSPRITE_CAMERA_SOURCE", ("script:" + folder + "/run.txt").c_str(), 1);

  // posix_spawn takes an array of non-const pointers ended by a null; the string behind it
  // outlives the call.
  std::vector<char*> argv = {const_cast<char*>(kProgram.c_str()), nullptr};
  pid_t first = 0;
  ASSERT_EQ(::posix_spawn(&first, kProgram.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  const std::string socket = folder + "/tagsprite/instance.socket";
  EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(socket); }, 10000));

  const auto start = std::chrono::steady_clock::now();
  const test_support::ProgramResult second = test_support::RunProgram({kProgram});
  EXPECT_EQ(second.exitStatus, 0) << second.err;
  // Status 0 alone isn't enough: the second start must also have had an answer from the first.
  EXPECT_EQ(second.err.find("does not answer"), std::string::npos) << second.err;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  int status = 0;
  // With WNOHANG, waitpid gives 0 while the child still runs and its process id once it has ended.
  EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0) << "the first reader still runs";

  ::kill(first, SIGTERM);
  ::waitpid(first, &status, 0);
  for (const char* name : {"XDG_RUNTIME_DIR", "TAGSPRITE_CAMERA_LIBRARY", "TAGSPRITE_CAMERA_SOURCE"}) ::unsetenv(name);
}

}  // namespace
