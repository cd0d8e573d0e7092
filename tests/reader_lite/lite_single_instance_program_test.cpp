// Two starts of the built tagsprite-lite: the first clears the call pages an earlier run left;
// the second gives way to the running reader and leaves the pages it wrote alone.
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/run_program.h"
#include "tests/support/running_reader.h"

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(GLYPH_BINARY_DIR) + "/bin/tagsprite-lite";

TEST(LiteSingleInstanceProgram, ASecondStartLeavesTheRunningReadersPages) {
  QTemporaryDir runtime;
  const std::string folder = runtime.path().toStdString();
  const fs::path pages = fs::path(folder) / "tagsprite" / "lite-pages";
  fs::create_directories(pages);
  fs::permissions(fs::path(folder) / "tagsprite", fs::perms::owner_all);
  const fs::path leftover = pages / "wtai_earlier.wml";
  std::ofstream(leftover) << "an earlier run's page";

  const test_support::RunningReader first(kProgram, folder);
  ASSERT_TRUE(first.started());
  EXPECT_TRUE(first.WaitForInstance(folder + "/tagsprite-lite/instance.socket"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !fs::exists(leftover); }, 10000)) << "the first start clears the pages";

  const fs::path page = pages / "wtai_0312345678.wml";
  std::ofstream(page) << "the running reader's page";
  const test_support::ProgramResult second = test_support::RunProgram({kProgram});
  EXPECT_EQ(second.exitStatus, 0) << second.err;
  EXPECT_TRUE(fs::exists(page)) << "a second start must not clear the running reader's pages";
  EXPECT_TRUE(first.StillRuns()) << "the first reader still runs";
}

}  // namespace
