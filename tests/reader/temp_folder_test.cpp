// The private temporary folder: where it is chosen, its mode, the clean-up at start-up, and files
// written fresh, never through a link.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "reader/platform/temp_folder.h"

namespace reader {
namespace {

namespace fs = std::filesystem;

// Tests the choice, clean-up and use of the temporary folder on the real file system. The tests
// point XDG_RUNTIME_DIR and XDG_CACHE_HOME into a root folder of their own and then call the
// functions, which look the variables up at each call. The fixture saves both variables
// beforehand, restores them afterwards and deletes the root. Links to files outside the folder
// show whether a write or a deletion goes through to the target.
class TempFolderTest : public ::testing::Test {
 protected:
  TempFolderTest() {
    root_ = fs::path(::testing::TempDir()) / ("tempfolder-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
      const char* value = std::getenv(name);
      // An unset variable is stored as nullopt, apart from one set to an empty value, so the
      // destructor knows whether to set or unset it. The value is copied because a later setenv
      // may invalidate the pointer.
      saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~TempFolderTest() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    fs::remove_all(root_);
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// lstat looks at a link itself instead of its target. The status starts zeroed, so a missing path
// yields mode 0 and matches none of the expected modes.
mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status.st_mode & 0777;
}

TEST_F(TempFolderTest, FirstUsableLocationWins) {
  ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
  fs::create_directories(root_ / "run");
  EXPECT_EQ(ChooseTempFolder(), root_ / "run" / "tagsprite");
  EXPECT_EQ(ModeOf(root_ / "run" / "tagsprite"), 0700u);

  // A link planted where the folder belongs is not used; the next location serves.
  fs::remove_all(root_ / "run" / "tagsprite");
  fs::create_directories(root_ / "elsewhere");
  fs::create_directory_symlink(root_ / "elsewhere", root_ / "run" / "tagsprite");
  // The test never made the cache folder, so both levels of this path are created by the call.
  EXPECT_EQ(ChooseTempFolder(), root_ / "cache" / "tagsprite");

  ::unsetenv("XDG_RUNTIME_DIR");
  ::setenv("XDG_CACHE_HOME", "relative/path", 1);
  // With one variable unset and the other relative, neither location serves. The fallback carries
  // the effective user id in its name, which keeps the folders of different users apart.
  const std::optional<fs::path> fallback = ChooseTempFolder();
  ASSERT_TRUE(fallback.has_value());
  EXPECT_EQ(fallback->filename(), "tagsprite-" + std::to_string(::geteuid()));
  EXPECT_EQ(ModeOf(*fallback), 0700u);
}

TEST_F(TempFolderTest, ExistingFolderIsNarrowedToTheUser) {
  fs::create_directories(root_ / "run" / "tagsprite");
  // Opened to everyone first, so that the mode check fails if an existing folder is merely
  // accepted as it is.
  fs::permissions(root_ / "run" / "tagsprite", fs::perms::all);
  ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
  EXPECT_EQ(ChooseTempFolder(), root_ / "run" / "tagsprite");
  EXPECT_EQ(ModeOf(root_ / "run" / "tagsprite"), 0700u);
}

TEST_F(TempFolderTest, StartUpDeletesLeftoverCardAndPagesOnly) {
  ::setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
  const fs::path folder = root_ / "tagsprite";
  // A directory with a page's ending, to show that the ending alone does not get an entry deleted.
  fs::create_directories(folder / "kept.wml");
  for (const char* name : {"tmp.vcf", "wtai_1.wml", "wtai_2.wml", "satmp.txt", "tagsprite_sa.txt"}) {
    std::ofstream(folder / name) << "x";
  }
  std::ofstream(root_ / "target.txt") << "outside";
  fs::create_symlink(root_ / "target.txt", folder / "link.wml");
  EXPECT_EQ(PrepareTempFolder(), folder);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename());
  // Directory order is unspecified, so the names are sorted before the comparison.
  std::sort(left.begin(), left.end());
  // The card and the pages go, while the files of a split series stay.
  EXPECT_EQ(left, (std::vector<std::string>{"kept.wml", "satmp.txt", "tagsprite_sa.txt"}));
  EXPECT_EQ(Read(root_ / "target.txt"), "outside") << "the link goes, its target stays";
}

TEST_F(TempFolderTest, FilesAreWrittenFreshAndNeverThroughALink) {
  std::ofstream(root_ / "victim") << "precious";
  fs::create_symlink(root_ / "victim", root_ / "page.wml");
  // The link is replaced by a new regular file that only the user can read and write.
  EXPECT_EQ(WriteReplacingFile(root_, "page.wml", "new"), WriteOutcome::kWritten);
  EXPECT_EQ(Read(root_ / "victim"), "precious");
  EXPECT_FALSE(fs::is_symlink(root_ / "page.wml"));
  EXPECT_EQ(Read(root_ / "page.wml"), "new");
  EXPECT_EQ(ModeOf(root_ / "page.wml"), 0600u);

  fs::create_symlink(root_ / "victim", root_ / "Shop.url");
  // A link counts as an existing name, so the new-file variant reports kExists and leaves it
  // alone.
  EXPECT_EQ(WriteNewFile(root_, "Shop.url", "x"), WriteOutcome::kExists);
  EXPECT_EQ(Read(root_ / "victim"), "precious");
  EXPECT_EQ(WriteNewFile(root_, "new.url", "abc"), WriteOutcome::kWritten);
  EXPECT_EQ(WriteNewFile(root_, "new.url", "abc"), WriteOutcome::kExists);

  // A name must be one plain component: separators, the parent folder and the empty name are
  // refused by both functions.
  for (const char* bad : {"../x", "a/b", "..", ""}) {
    EXPECT_EQ(WriteNewFile(root_, bad, "x"), WriteOutcome::kFailed) << bad;
    EXPECT_EQ(WriteReplacingFile(root_, bad, "x"), WriteOutcome::kFailed) << bad;
  }
  // A missing folder is a failure; the writer does not create it.
  EXPECT_EQ(WriteReplacingFile(root_ / "missing", "a", "x"), WriteOutcome::kFailed);
  // Counts leftovers of all the writes above, the failed ones included.
  std::size_t temporaries = 0;
  for (const auto& entry : fs::directory_iterator(root_))
    temporaries += entry.path().filename().string().find(".tmp") != std::string::npos;
  EXPECT_EQ(temporaries, 0u);
}

}  // namespace
}  // namespace reader
