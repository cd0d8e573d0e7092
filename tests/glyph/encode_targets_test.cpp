// Where `glyph encode -o` writes: a regular file is replaced whole, a device or FIFO written
// into as it stands, anything else refused, and every failure says why.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scratch_folder.h"
#include "support/stream_targets.h"

namespace {

// Runs the built glyph program as a separate process against targets in a scratch folder and
// judges it by exit status, error text and the bytes that arrive. Encode uses one fixed content,
// so the output for a device, a FIFO or an existing file can be compared with what FileBytes gets
// from an ordinary file of the same kind. Checks made after a run also look at the target itself,
// since a node must keep its type and a folder must gain no stray files.
const std::string kGlyph = std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph";
const std::vector<std::string> kKinds{"png", "bmp", "jpeg", "svg", "text"};

// A non-empty outputPath becomes the program's standard output; the /dev/stdout test passes a FIFO
// there.
test_support::ProgramResult Glyph(std::vector<std::string> args, const std::string& outputPath = {}) {
  args.insert(args.begin(), kGlyph);
  return test_support::RunProgram(args, {}, {}, outputPath);
}

test_support::ProgramResult Encode(const std::string& kind, const std::string& path) {
  return Glyph({"encode", "-t", kind, "-o", path, "HELLO"});
}

class EncodeTargetsTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return (folder_.path() / name).string(); }

  // What `glyph encode -t KIND` writes to a new file.
  std::string FileBytes(const std::string& kind) {
    // Written anew on each call under a name no test uses as its target, so asking for the
    // reference cannot disturb the result being checked.
    const std::string path = File("reference." + kind);
    EXPECT_EQ(Encode(kind, path).exitStatus, 0);
    return test_support::ReadWholeFile(path);
  }

  test_support::ScratchFolder folder_{"glyph-targets"};
};

TEST_F(EncodeTargetsTest, DevicesAndFifosAreWrittenIntoForEveryKind) {
  const test_support::DeviceNodes devices(folder_.path().string());
  for (const std::string& kind : kKinds) {
    SCOPED_TRACE(kind);
    const test_support::ProgramResult toNull = Encode(kind, devices.null);
    EXPECT_EQ(toNull.exitStatus, 0) << toNull.err;
    EXPECT_EQ(toNull.err, "");
    // Replacing the target with a new file would leave a regular file here, even though the exit
    // status was 0.
    EXPECT_TRUE(test_support::IsCharacterDevice(devices.null));

    // A full device accepts the open and fails the write, so this covers an error that appears
    // only once data is sent.
    const test_support::ProgramResult toFull = Encode(kind, devices.full);
    EXPECT_EQ(toFull.exitStatus, 1);
    EXPECT_NE(toFull.err.find("cannot write '" + devices.full + "': No space left on device\n"), std::string::npos)
        << toFull.err;
    EXPECT_TRUE(test_support::IsCharacterDevice(devices.full));

    // Opened before the program starts, because opening a FIFO for writing normally blocks until
    // something holds its reading end. Each kind gets its own FIFO, so no bytes carry over.
    test_support::OpenFifo fifo(File("pipe-" + kind));
    ASSERT_TRUE(fifo.ready());
    EXPECT_EQ(Encode(kind, fifo.path()).exitStatus, 0);
    EXPECT_TRUE(test_support::IsFifo(fifo.path()));
    EXPECT_EQ(fifo.Drain(), FileBytes(kind));
  }
}

TEST_F(EncodeTargetsTest, DevStdoutIsTheProgramsOwnStandardOutput) {
  test_support::OpenFifo out(File("stdout"));
  ASSERT_TRUE(out.ready());
  for (const std::string& kind : {std::string("png"), std::string("svg")}) {
    EXPECT_EQ(Glyph({"encode", "-t", kind, "-o", "/dev/stdout", "HELLO"}, out.path()).exitStatus, 0);
    // Both kinds go through the same FIFO, so it has to be emptied here before the next run adds
    // its bytes.
    EXPECT_EQ(out.Drain(), FileBytes(kind)) << kind;
  }
}

TEST_F(EncodeTargetsTest, AWriteThatFailsSaysWhy) {
  std::filesystem::create_directory(File("folder"));
  const std::pair<std::string, std::string> failures[] = {
      {File("folder"), "Is a directory"},
      {File("missing/symbol"), "No such file or directory"},
  };
  for (const auto& [path, reason] : failures) {
    for (const std::string& kind : kKinds) {
      const test_support::ProgramResult result = Encode(kind, path);
      EXPECT_EQ(result.exitStatus, 1) << kind;
      EXPECT_NE(result.err.find("glyph encode: cannot write '" + path + "': " + reason + "\n"), std::string::npos)
          << result.err;
    }
  }
  // Also shows that the failed runs left no temporary file inside the folder.
  EXPECT_TRUE(std::filesystem::is_empty(File("folder")));
}

// As an unprivileged user (root is not bound by permission bits): a file the user may write in a
// folder the user may not is written in place.
TEST_F(EncodeTargetsTest, AWritableFileInALockedFolderIsWrittenInPlace) {
  const std::string folder = File("locked");
  std::filesystem::create_directory(folder);
  const std::string writable = folder + "/writable.png";
  const std::string readOnly = folder + "/read-only.png";
  // Filled with 4000 bytes so that old content left behind the end of the new picture would break
  // the comparison with FileBytes below.
  std::ofstream(writable) << std::string(4000, 'x');
  std::ofstream(readOnly) << "old";
  std::filesystem::permissions(writable, std::filesystem::perms(0666));
  std::filesystem::permissions(readOnly, std::filesystem::perms(0444));
  // Comes after both files exist, since 0555 stops an ordinary user from creating entries; the
  // scratch folder above it gets 0755 so that another user can still reach the path.
  std::filesystem::permissions(folder, std::filesystem::perms(0555));
  std::filesystem::permissions(folder_.path(), std::filesystem::perms(0755));
  std::vector<std::string> prefix{kGlyph};
  // User and group 65534 with no extra groups leave the last digit of each mode to decide: 6 in
  // 0666 allows writing, 4 in 0444 does not, and 5 in 0555 allows entering the folder but not
  // adding a file.
  if (::geteuid() == 0) prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", kGlyph};
  auto encode = [&](const std::string& path) {
    std::vector<std::string> args = prefix;
    args.insert(args.end(), {"encode", "-t", "png", "-o", path, "HELLO"});
    return test_support::RunProgram(args);
  };

  const test_support::ProgramResult written = encode(writable);
  EXPECT_EQ(written.exitStatus, 0) << written.err;
  const test_support::ProgramResult refused = encode(readOnly);
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_EQ(refused.err, "glyph encode: cannot write '" + readOnly + "': Permission denied\n");
  // Gives the write bit back so that the folder's entries can be deleted again.
  std::filesystem::permissions(folder, std::filesystem::perms(0755));
  EXPECT_EQ(test_support::ReadWholeFile(writable), FileBytes("png"));
  EXPECT_EQ(test_support::ReadWholeFile(readOnly), "old");
  // Just the two files created above; a leftover temporary file would make it 3.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

}  // namespace
