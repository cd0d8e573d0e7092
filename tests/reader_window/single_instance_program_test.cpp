// Two starts of the built program: the second finds the first through its socket and ends at
// once with status 0, leaving the first running.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/run_program.h"
#include "tests/support/running_reader.h"

namespace {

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
  EXPECT_EQ(second.err.find("does not answer"), std::string::npos) << second.err;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(first.StillRuns()) << "the first reader still runs";
}

}  // namespace
