// Two starts of the built tagsprite-lite: the first clears the call pages an earlier run left;
// the second gives way to the running reader and leaves the pages it wrote alone.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(GLYPH_BINARY_DIR) + "/bin/tagsprite-lite";
const std::string kReplayLibrary = std::string(GLYPH_BINARY_DIR) + "/bin/libOrvikCameraReplay.so";

TEST(LiteSingleInstanceProgram, ASecondStartLeavesTheRunningReadersPages) {
  QTemporaryDir runtime;
  const std::string folder = runtime.path().toStdString();
  const fs::path pages = fs::path(folder) / "tagsprite" / "lite-pages";
  fs::create_directories(pages);
  fs::permissions(fs::path(folder) / "tagsprite", fs::perms::owner_all);
  const fs::path leftover = pages / "wtai_earlier.wml";
  std::ofstream(leftover) << "an earlier run's page";
  std::ofstream(folder + "/run.txt") << "blank 600\n";
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  ::setenv("TAGSPRITE_CAMERA_LIBRARY", kReplayLibrary.c_str(), 1);
  ::setenv("TAGSPRITE_CAMERA_SOURCE", ("script:" + folder + "/run.txt").c_str(), 1);

  std::vector<char*> argv = {const_cast<char*>(kProgram.c_str()), nullptr};
  pid_t first = 0;
  ASSERT_EQ(::posix_spawn(&first, kProgram.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(folder + "/tagsprite-lite/instance.socket"); }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !fs::exists(leftover); }, 10000)) << "the first start clears the pages";

  const fs::path page = pages / "wtai_0312345678.wml";
  std::ofstream(page) << "the running reader's page";
  const test_support::ProgramResult second = test_support::RunProgram({kProgram});
  EXPECT_EQ(second.exitStatus, 0) << second.err;
  EXPECT_TRUE(fs::exists(page)) << "a second start must not clear the running reader's pages";
  int status = 0;
  EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0) << "the first reader still runs";

  ::kill(first, SIGTERM);
  ::waitpid(first, &status, 0);
  for (const char* name : {"XDG_RUNTIME_DIR", "TAGSPRITE_CAMERA_LIBRARY", "TAGSPRITE_CAMERA_SOURCE"}) ::unsetenv(name);
}

}  // namespace
