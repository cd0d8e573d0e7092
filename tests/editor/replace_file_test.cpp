#include "editor/replace_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor_test_support.h"

namespace {

std::string Contents(const std::string& path) {
  const std::vector<std::uint8_t> bytes = editor_test::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

bool Replace(const std::string& path, std::string_view text) {
  editor::FileReplacement file;
  std::FILE* stream = file.Open(path);
  return stream != nullptr && std::fwrite(text.data(), 1, text.size(), stream) == text.size() && file.Commit();
}

TEST(FileReplacementTest, NothingAppearsUntilCommitAndAnAbandonedWriteLeavesNoTrace) {
  editor_test::ScratchFolder folder;
  const std::string path = folder.File("out.bin");
  std::ofstream(path) << "old";
  {
    editor::FileReplacement file;
    std::FILE* stream = file.Open(path);
    ASSERT_NE(stream, nullptr);
    std::fputs("new", stream);
    EXPECT_EQ(Contents(path), "old");
  }
  EXPECT_EQ(Contents(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()), 1);
  ASSERT_TRUE(Replace(path, "new"));
  EXPECT_EQ(Contents(path), "new");
}

TEST(FileReplacementTest, ALinkAtTheTargetIsReplacedNotWrittenThrough) {
  editor_test::ScratchFolder folder;
  const std::string victim = folder.File("victim");
  const std::string path = folder.File("link.bmp");
  std::ofstream(victim) << "keep";
  std::filesystem::create_symlink(victim, path);
  ASSERT_TRUE(Replace(path, "image"));
  EXPECT_EQ(Contents(victim), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(Contents(path), "image");
}

TEST(FileReplacementTest, ANameOfTheLongestLengthIsWritten) {
  editor_test::ScratchFolder folder;
  const std::string path = folder.File(std::string(251, 'n') + ".bmp");
  ASSERT_TRUE(Replace(path, "x"));
  EXPECT_EQ(Contents(path), "x");
}

}  // namespace
