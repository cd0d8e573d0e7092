// One reader per user: a second start reaches the first through its socket and ends.
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "reader/qt/single_instance.h"

namespace reader_qt {
namespace {

// Lets two SingleInstance objects in one process compete for the same folder, as two programs
// would. The first Acquire() takes the folder's lock, and a later one reaches the holder, which
// then emits raiseRequested. Both objects live on this thread, so the signal needs the event loop
// to run.
TEST(SingleInstance, ASecondStartRaisesTheFirstAndGivesWay) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/tagsprite");
  SingleInstance first(folder);
  ASSERT_EQ(first.Acquire(), SingleInstance::Outcome::kFirst);
  QSignalSpy raised(&first, &SingleInstance::raiseRequested);

  SingleInstance second(folder);
  EXPECT_EQ(second.Acquire(), SingleInstance::Outcome::kRaisedRunning);
  // wait() runs the event loop in which the first instance receives the request.
  EXPECT_TRUE(raised.wait(5000));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
  // The mask drops the file type bits, leaving the permissions: the owner's alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(SingleInstance, AFolderOpenToOthersIsNotUsed) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/shared");
  // mkdir's mode is cut by the umask, often to 0755, so the chmod after it is what really opens
  // the folder to others.
  ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0777), 0);
  ::chmod(QFile::encodeName(folder).constData(), 0777);
  SingleInstance instance(folder);
  EXPECT_EQ(instance.Acquire(), SingleInstance::Outcome::kGaveUp);
}

TEST(SingleInstance, TheLockOfAnEndedReaderIsTakenOver) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/tagsprite");
  {
    // The scope ends this instance, and its destructor gives up the lock before the next one
    // tries.
    SingleInstance ended(folder);
    ASSERT_EQ(ended.Acquire(), SingleInstance::Outcome::kFirst);
  }
  SingleInstance next(folder);
  EXPECT_EQ(next.Acquire(), SingleInstance::Outcome::kFirst);
}

}  // namespace
}  // namespace reader_qt
