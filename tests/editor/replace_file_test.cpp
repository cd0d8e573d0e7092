/*
 * Puts FileReplacement through its cycle of opening, writing and committing, and checks what the
 * folder holds afterwards. An ordinary target changes at the commit and not before; without a
 * commit it keeps its old contents. Devices and FIFOs are written into directly, a writable file
 * in a locked folder is overwritten in place, and other targets fail with a telling errno. Two
 * tests fork a child, one to die in the middle of a write and one to give up root's rights.
 */
#include "editor/replace_file.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "editor_test_support.h"
#include "support/stream_targets.h"

namespace {

std::string Contents(const std::string& path) {
  const std::vector<std::uint8_t> bytes = editor_test::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// The chain commits only after the file opened and took the whole text. Otherwise the object goes
// out of scope uncommitted, which drops the write.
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
    // The block ends without a commit, so the destructor has to discard what was written.
    editor::FileReplacement file;
    std::FILE* stream = file.Open(path);
    ASSERT_NE(stream, nullptr);
    std::fputs("new", stream);
    EXPECT_EQ(Contents(path), "old");
  }
  EXPECT_EQ(Contents(path), "old");
  // The target is the one entry left, so the abandoned write has cleaned up its temporary.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            1);
  ASSERT_TRUE(Replace(path, "new"));
  EXPECT_EQ(Contents(path), "new");
}

TEST(FileReplacementTest, ALinkAtTheTargetStaysAndTheFileItPointsToIsReplaced) {
  editor_test::ScratchFolder folder;
  std::filesystem::create_directory(folder.File("real"));
  const std::string real = folder.File("real/card.bmp");
  const std::string link = folder.File("link.bmp");
  std::ofstream(real) << "old";
  // The link's text is relative and resolves against the link's own folder, not the working
  // directory.
  std::filesystem::create_symlink("real/card.bmp", link);
  ASSERT_TRUE(Replace(link, "image"));
  // A rename onto the link's own name would have put a plain file in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Contents(real), "image");
}

TEST(FileReplacementTest, TheReplacedFilesModeAndOwnerPassOn) {
  editor_test::ScratchFolder folder;
  const std::string path = folder.File("out.bmp");
  // 0444 shows that a read-only file can still be replaced: a rename needs write permission on the
  // folder, not on the file.
  for (const mode_t mode : {0444u, 0600u, 0640u}) {
    std::ofstream(path) << "old";
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(Replace(path, "new"));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask keeps the permission and special bits and drops the file type.
    EXPECT_EQ(status.st_mode & 07777, mode);
    EXPECT_EQ(status.st_uid, ::geteuid());
    // The next round must create the file afresh, since a 0444 file left here could not be opened
    // for writing by an ordinary user.
    std::filesystem::remove(path);
  }
  // With no earlier file to copy a mode from, the umask decides: 0666 without 022 is 0644. It is
  // set here so that the result does not depend on the caller's.
  const mode_t umask = ::umask(022);
  ASSERT_TRUE(Replace(path, "fresh"));
  ::umask(umask);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0644u);
}

std::size_t EntriesIn(const std::string& folder) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

TEST(FileReplacementTest, AWriterKilledPartWayLeavesNoFileBehind) {
  editor_test::ScratchFolder folder;
  const std::string path = folder.File("out.bmp");
  std::ofstream(path) << "old";
  const pid_t child = ::fork();
  if (child == 0) {
    editor::FileReplacement file;
    std::FILE* stream = file.Open(path);
    // The flush hands the bytes to the system before the kill. SIGKILL runs no destructor, so the
    // cleanup cannot rely on code in the writer.
    if (stream != nullptr) std::fputs("half", stream), std::fflush(stream);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(Contents(path), "old");
  EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(FileReplacementTest, StaleTemporariesOfTheTargetAreRemovedByItsNextSave) {
  editor_test::ScratchFolder folder;
  const std::string path = folder.File("out.bmp");
  const std::string stale = folder.File(".out.bmp.0123456789abcdef.tmp");
  const std::string recent = folder.File(".out.bmp.fedcba9876543210.tmp");
  const std::string other = folder.File(".other.bmp.0123456789abcdef.tmp");
  // Each file tests one condition: the first is old and belongs to the target, the second belongs
  // to it but is new, the third is old but belongs to another target. Just the first may go.
  for (const std::string& name : {stale, recent, other}) std::ofstream(name) << "left over";
  const auto twoDaysAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
  std::filesystem::last_write_time(stale, twoDaysAgo);
  std::filesystem::last_write_time(other, twoDaysAgo);
  ASSERT_TRUE(Replace(path, "new"));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(recent));  // perhaps another save still running
  EXPECT_TRUE(std::filesystem::exists(other));
}

TEST(FileReplacementTest, ANameOfTheLongestLengthIsWritten) {
  editor_test::ScratchFolder folder;
  // 251 + 4 = 255 bytes, the usual limit for one name. A temporary that added its own affixes to
  // the full name would be too long to create.
  const std::string path = folder.File(std::string(251, 'n') + ".bmp");
  ASSERT_TRUE(Replace(path, "x"));
  EXPECT_EQ(Contents(path), "x");
}

// A unix socket bound at `path`; the descriptor, or -1.
int BoundSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies one byte less than the field holds; the zeroed structure supplies the terminator.
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

TEST(FileReplacementTest, ADeviceOrFifoIsWrittenIntoAndAnyOtherKindIsRefused) {
  editor_test::ScratchFolder folder;
  // The nodes are either the system's or made in the scratch folder, which decides the count at
  // the end: pipe, link, folder, socket and new.bin are five entries, and two own nodes make
  // seven.
  const test_support::DeviceNodes devices(folder.path());
  test_support::OpenFifo fifo(folder.File("pipe"));
  ASSERT_TRUE(fifo.ready());
  std::filesystem::create_symlink("pipe", folder.File("link-to-pipe"));
  std::filesystem::create_directory(folder.File("folder"));
  const int socket = BoundSocket(folder.File("socket"));
  ASSERT_GE(socket, 0);

  struct Case {
    std::string path;
    editor::WriteTarget kind;
    bool written;
    int error;  // errno after a failure
  };
  const Case cases[] = {
      {devices.null, editor::WriteTarget::kStream, true, 0},
      {devices.full, editor::WriteTarget::kStream, false, ENOSPC},
      {fifo.path(), editor::WriteTarget::kStream, true, 0},
      {folder.File("link-to-pipe"), editor::WriteTarget::kStream, true, 0},
      {folder.File("folder"), editor::WriteTarget::kRefused, false, EISDIR},
      {folder.File("socket"), editor::WriteTarget::kRefused, false, ENOTSUP},
      {folder.File("new.bin"), editor::WriteTarget::kFile, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    struct stat before {};
    // lstat looks at a link itself and not at its target. The case of a new file is the one that
    // must not exist beforehand.
    ASSERT_EQ(::lstat(c.path.c_str(), &before) == 0, c.kind != editor::WriteTarget::kFile);
    EXPECT_EQ(editor::KindOfWriteTarget(c.path), c.kind);
    errno = 0;
    EXPECT_EQ(Replace(c.path, "through"), c.written);
    if (!c.written) {
      EXPECT_EQ(errno, c.error);
    }
    if (c.kind == editor::WriteTarget::kFile) continue;
    struct stat after {};
    ASSERT_EQ(::lstat(c.path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // the node itself, not a file renamed over it
    EXPECT_EQ(after.st_mode, before.st_mode);
  }
  // Two writes arrived, one by the FIFO's own name and one through the link.
  EXPECT_EQ(fifo.Drain(), "throughthrough");
  EXPECT_EQ(Contents(folder.File("new.bin")), "through");
  // Nothing left beside the targets.
  EXPECT_EQ(EntriesIn(folder.path()), devices.null == "/dev/null" ? 5u : 7u);
  ::close(socket);
}

// Runs `write` in a child process bound by permission bits (an unprivileged user when the test
// runs as root, whom they do not bind); its exit status: 0 written, else errno.
int StatusOfUnprivilegedWrite(const std::function<bool()>& write) {
  // The child gives up its rights for good, so the parent keeps its own for the checks and the
  // cleanup.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first, because a process that has left root may no longer change it. Status
    // 125 marks a failed set-up, and 126 a write that failed without setting errno.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(125);
    errno = 0;
    ::_exit(write() ? 0 : (errno == 0 ? 126 : errno));
  }
  int status = 0;
  // A child ended by a signal has no exit status; -1 cannot be mistaken for one.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(FileReplacementTest, AWritableFileInAFolderThatIsNotIsWrittenInPlace) {
  editor_test::ScratchFolder scratch;
  const std::string folder = scratch.File("locked");
  std::filesystem::create_directory(folder);
  const std::string writable = folder + "/writable.bin";
  const std::string readOnly = folder + "/read-only.bin";
  // Longer than the new text, so that a write in place without truncation would leave a tail
  // behind.
  std::ofstream(writable) << "the old contents, longer than the new";
  std::ofstream(readOnly) << "old";
  // Under root the child runs as another user, so the write bit for others is what admits it.
  ASSERT_EQ(::chmod(writable.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  // Without write permission on the folder no temporary can be created or renamed there, which
  // leaves writing in place.
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  // mkdtemp makes its folder 0700, which would keep the child's user from reaching anything
  // inside.
  ASSERT_EQ(::chmod(scratch.path().c_str(), 0755), 0);

  EXPECT_EQ(StatusOfUnprivilegedWrite([&] { return Replace(writable, "new"); }), 0);
  EXPECT_EQ(Contents(writable), "new");  // cut to the new length
  // Both ways are closed here: the folder takes no new file, and this one may not be opened for
  // writing.
  EXPECT_EQ(StatusOfUnprivilegedWrite([&] { return Replace(readOnly, "new"); }), EACCES);
  EXPECT_EQ(Contents(readOnly), "old");
  // A new name cannot be written there at all.
  EXPECT_EQ(StatusOfUnprivilegedWrite([&] { return Replace(folder + "/new.bin", "new"); }), EACCES);
  // The folder gets its write bit back after this, because the scratch folder's destructor
  // restores permissions on the top folder alone.
  EXPECT_EQ(EntriesIn(folder), 2u);
  ::chmod(folder.c_str(), 0755);
}

}  // namespace
