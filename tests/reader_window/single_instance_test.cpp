// One reader per user: a second start reaches the first through its socket and ends.
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "reader/qt/single_instance.h"

namespace reader_qt {
namespace {

// Starts SingleInstance objects on folders below a temporary directory and checks the outcome of
// Acquire for a first start, a second start beside it, unsuitable folders and a start after the
// holder is gone. Instances meet only through the folder path they are given, and each test has
// its own directory, so no state passes between tests.
TEST(SingleInstance, ASecondStartRaisesTheFirstAndGivesWay) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/tagsprite");
  SingleInstance first(folder);
  ASSERT_EQ(first.Acquire(), SingleInstance::Outcome::kFirst);
  QSignalSpy raised(&first, &SingleInstance::raiseRequested);

  SingleInstance second(folder);
  EXPECT_EQ(second.Acquire(), SingleInstance::Outcome::kRaisedRunning);
  // The wait runs this thread's event loop, where first lives, for at most five seconds.
  EXPECT_TRUE(raised.wait(5000));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
  // The folder did not exist before Acquire, so this is the mode it was created with; the mask
  // drops the file type bits.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(SingleInstance, AnUnsafeFolderIsNotUsedAndSaysWhy) {
  QTemporaryDir dir;
  const QByteArray base = QFile::encodeName(dir.path());
  // The umask cuts mkdir's mode (022 would leave 0755), so chmod sets the 0777 that the message
  // must name.
  ASSERT_EQ(::mkdir(base + "/open", 0777), 0);
  ::chmod(base + "/open", 0777);
  // The link's target is itself private, leaving the link as the reason for refusal.
  ASSERT_EQ(::mkdir(base + "/private", 0700), 0);
  ASSERT_EQ(::symlink(base + "/private", base + "/link"), 0);
  ASSERT_EQ(::close(::open(base + "/file", O_CREAT | O_WRONLY, 0600)), 0);
  struct Case {
    const char* name;
    const char* problem;
  };
  const Case cases[] = {
      {"open", "other users may use it (mode 0777)"},
      {"link", "it is a symbolic link"},
      {"file", "it is not a folder"},
  };
  for (const Case& c : cases) {
    SingleInstance instance(dir.path() + QStringLiteral("/") + QString::fromUtf8(c.name));
    EXPECT_EQ(instance.Acquire(), SingleInstance::Outcome::kUnsafeFolder) << c.name;
    EXPECT_EQ(instance.problem().toStdString(), c.problem);
  }
}

TEST(SingleInstance, AnEndingReaderRemovesItsLockAndSocketAndTheNextTakesOver) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/tagsprite");
  {
    // The inner scope destroys this instance before the files are checked.
    SingleInstance ended(folder);
    ASSERT_EQ(ended.Acquire(), SingleInstance::Outcome::kFirst);
    EXPECT_TRUE(QFile::exists(ended.lockPath()));
  }
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/instance.lock")));
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/instance.socket")));
  // A lock file left behind by a reader that died unlocked is taken over.
  ASSERT_EQ(::close(::open(QFile::encodeName(folder + QStringLiteral("/instance.lock")).constData(), O_CREAT | O_WRONLY,
                           0600)),
            0);
  SingleInstance next(folder);
  EXPECT_EQ(next.Acquire(), SingleInstance::Outcome::kFirst);
}

}  // namespace
}  // namespace reader_qt
