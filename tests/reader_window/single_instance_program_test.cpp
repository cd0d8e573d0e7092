// Two starts of the built program: the second finds the first through its socket and ends at
// once with status 0, leaving the first running.
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "tests/support/run_program.h"
#include "tests/support/running_reader.h"

namespace {

// Runs the built program as separate processes and checks how readers that use one runtime folder
// deal with each other. RunningReader keeps a reader going in a temporary folder, WaitForInstance
// waits for its socket there, and RunProgram runs a further start to its end and returns its
// status and error output. The tests cover a second start, an end by signal, a take-over after a
// kill and a folder that is refused.
const std::string kProgram = std::string(GLYPH_BINARY_DIR) + "/bin/tagsprite";

TEST(SingleInstanceProgram, ASecondStartGivesWayToTheRunningReader) {
  QTemporaryDir runtime;
  const std::string folder = runtime.path().toStdString();
  const test_support::RunningReader first(kProgram, folder);
  ASSERT_TRUE(first.started());
  EXPECT_TRUE(first.WaitForInstance(folder + "/tagsprite/instance.socket"));

  const auto start = std::chrono::steady_clock::now();
  const test_support::ProgramResult second = test_support::RunProgram({kProgram});
  EXPECT_EQ(second.exitStatus, 0) << second.err;
  // Status 0 alone would not do: the error output must also be free of the complaint that the
  // running reader gave no answer.
  EXPECT_EQ(second.err.find("does not answer"), std::string::npos) << second.err;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(first.StillRuns()) << "the first reader still runs";
}

TEST(SingleInstanceProgram, EndedBySignalTheReaderRemovesItsSocketAndLock) {
  for (const int signal : {SIGTERM, SIGINT}) {
    // A new folder for each signal, so files left after SIGTERM could not be mistaken for those of
    // the SIGINT round.
    QTemporaryDir runtime;
    const std::string folder = runtime.path().toStdString();
    test_support::RunningReader reader(kProgram, folder);
    ASSERT_TRUE(reader.WaitForInstance(folder + "/tagsprite/instance.socket"));
    EXPECT_EQ(reader.Stop(signal), 0) << "signal " << signal;
    EXPECT_FALSE(std::filesystem::exists(folder + "/tagsprite/instance.socket")) << "signal " << signal;
    EXPECT_FALSE(std::filesystem::exists(folder + "/tagsprite/instance.lock")) << "signal " << signal;
  }
}

TEST(SingleInstanceProgram, TheLockOfAKilledReaderIsTakenOver) {
  QTemporaryDir runtime;
  const std::string folder = runtime.path().toStdString();
  test_support::RunningReader killed(kProgram, folder);
  ASSERT_TRUE(killed.WaitForInstance(folder + "/tagsprite/instance.socket"));
  // SIGKILL cannot be caught, so the reader removes nothing and has no exit status of its own;
  // Stop gives -1 for that.
  EXPECT_EQ(killed.Stop(SIGKILL), -1);
  // The left-over lock is the condition under test; without it the next start would have nothing
  // to take over.
  ASSERT_TRUE(std::filesystem::exists(folder + "/tagsprite/instance.lock"));
  const test_support::RunningReader next(kProgram, folder);
  ASSERT_TRUE(next.started());
  // The dead reader's socket refuses connections; the next reader's answers once it holds the lock.
  const QString socket = QString::fromStdString(folder + "/tagsprite/instance.socket");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // Every try uses a new socket, so a refused attempt leaves no state behind. Each gets 100
        // ms, all together 15 seconds.
        QLocalSocket probe;
        probe.connectToServer(socket);
        return probe.waitForConnected(100);
      },
      15000));
  // A later start gives way to it.
  const test_support::ProgramResult later = test_support::RunProgram({kProgram});
  EXPECT_EQ(later.exitStatus, 0) << later.err;
  EXPECT_EQ(later.err.find("does not answer"), std::string::npos) << later.err;
  EXPECT_TRUE(next.StillRuns());
}

TEST(SingleInstanceProgram, AnUnsafeInstanceFolderIsReportedWithStatusOne) {
  QTemporaryDir runtime;
  const std::string folder = runtime.path().toStdString();
  // The link leads to an existing directory, so it is refused for being a link and not for leading
  // nowhere.
  std::filesystem::create_directory(folder + "/elsewhere");
  std::filesystem::create_directory_symlink(folder + "/elsewhere", folder + "/tagsprite");
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  const test_support::ProgramResult run = test_support::RunProgram({kProgram});
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_NE(run.err.find("cannot keep the instance lock in " + folder + "/tagsprite: it is a symbolic link"),
            std::string::npos)
      << run.err;
}

}  // namespace
