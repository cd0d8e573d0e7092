// Hostile inputs through the glyph binary: each is refused with "cannot read 'PATH': REASON"
// (or the standard-input form) and its exit status, promptly and without growing without end.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/hostile_images.h"
#include "support/run_program.h"

namespace {

using test_support::ProgramResult;
using test_support::RunProgram;

// Gives the built glyph binary input that is the wrong kind of file, too large, missing or costly
// to process, and checks that it refuses with a set message and status. The fixture prepares a
// directory and a FIFO under image names and starts a timer, and each test adds the files it
// needs. The content tests walk one table of commands and their size limits, while the image tests
// also measure the child's peak memory and running time. The last tests cover the ways a password
// can be given, ending with a pseudo-terminal on which a second thread types it.
const std::string kGlyph = std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph";

class GlyphInputs : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart, but tests within one process share the name. Each
    // therefore depends on the previous one having removed the folder, as mkfifo fails when its
    // path already exists.
    folder_ = std::filesystem::path(testing::TempDir()) / ("glyph-inputs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "folder.png");
    ASSERT_EQ(::mkfifo(Path("fifo.bmp").c_str(), 0600), 0);
    // A FIFO without a writer would hold a blocking open for ever: a hang fails the suite.
    ::alarm(60);
  }
  // Cancels the timer first. Left pending, it would carry on into whatever this process runs next
  // and could kill it there.
  void TearDown() override {
    ::alarm(0);
    std::filesystem::remove_all(folder_);
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

// A non-empty `stdinPath` is opened as the child's standard input, which lets a test put a
// directory, a device or a terminal there.
ProgramResult Glyph(const std::vector<std::string>& arguments, const std::string& stdinPath = {}) {
  std::vector<std::string> argv{kGlyph};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunProgram(argv, {}, stdinPath);
}

// Each command that reads a content file, with the arguments before the file name and the most
// bytes it takes: a symbol's content, the cipher's longest plain text, its longest form.
struct ContentCommand {
  const char* name;
  std::vector<std::string> arguments;
  // The limit is inclusive: the message says "larger than", and the tests exceed it by a single
  // byte.
  std::size_t cap;
};

// clang-format off
const ContentCommand kContentCommands[] = {
    {"encode", {"encode", "-t", "matrix", "-i"}, 7089},
    {"content parse", {"content", "parse", "-i"}, 7089},
    {"encrypt", {"encrypt", "--password", "x", "-i"}, 65535},
    {"encrypt --check", {"encrypt", "--check", "-i"}, 131094},
    {"decrypt", {"decrypt", "--password", "x", "-i"}, 131094},
};
// clang-format on

TEST_F(GlyphInputs, ContentCommandsRefuseWhatIsNotAPlainFileOfContentSize) {
  struct Input {
    std::string path;
    std::string reason;
  };
  for (const ContentCommand& command : kContentCommands) {
    const std::string big = Path("big-" + std::to_string(command.cap));
    // One byte over the limit, 7090 for encode, so a check that is off by one fails. Commands with
    // the same limit simply write the same file again. The temporary stream closes at the end of
    // the statement, before glyph opens the file.
    std::ofstream(big, std::ios::binary) << std::string(command.cap + 1, '1');
    // clang-format off
    const Input inputs[] = {
        {Path("folder.png"), "Is a directory"},
        {Path("fifo.bmp"), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {Path("missing"), "No such file or directory"},
        {big, "larger than " + std::to_string(command.cap) + " bytes"},
    };
    // clang-format on
    for (const Input& input : inputs) {
      std::vector<std::string> arguments = command.arguments;
      arguments.push_back(input.path);
      // The FIFO has no writer, so the command has to find out what it is without waiting for one.
      // /dev/zero has no end and must be turned away by its kind, not by reading up to the limit.
      const ProgramResult result = Glyph(arguments);
      EXPECT_EQ(result.exitStatus, 2) << command.name << " " << input.path;
      EXPECT_NE(result.err.find("cannot read '" + input.path + "': " + input.reason), std::string::npos)
          << command.name << ": " << result.err;
      // A refusal leaves standard output empty, so a pipeline never receives a partial result.
      EXPECT_EQ(result.out, "") << command.name;
    }
  }
}

TEST_F(GlyphInputs, StandardInputThatCannotBeReadIsNotEmptyInput) {
  for (const ContentCommand& command : kContentCommands) {
    std::vector<std::string> arguments = command.arguments;
    arguments.push_back("-");
    // A directory can be opened for reading, but each read from it fails. A program that treats a
    // failed read as end of input would carry on with empty content, and the message shows that
    // this one does not.
    const ProgramResult result = Glyph(arguments, Path("folder.png"));
    EXPECT_EQ(result.exitStatus, 2) << command.name;
    EXPECT_NE(result.err.find("cannot read standard input: Is a directory"), std::string::npos)
        << command.name << ": " << result.err;
    EXPECT_EQ(result.out, "") << command.name;
  }
  // Endless standard input stops at the cap.
  const ProgramResult endless = Glyph({"encode", "-t", "matrix", "-i", "-"}, "/dev/zero");
  // As standard input /dev/zero is accepted by kind and refused by size, whereas the same device
  // named as a path is refused for not being a regular file.
  EXPECT_EQ(endless.exitStatus, 2);
  EXPECT_NE(endless.err.find("cannot read standard input: larger than 7089 bytes"), std::string::npos) << endless.err;
}

TEST_F(GlyphInputs, ScanAndDecodeRefuseSpecialFilesAsFilesThatDoNotDecode) {
  for (const std::string& path : {Path("folder.png"), Path("fifo.bmp"), std::string("/dev/zero")}) {
    const ProgramResult scan = Glyph({"scan", path});
    // Status 1 marks an image that failed, where the content commands above answer the same paths
    // with 2 for a usage error.
    EXPECT_EQ(scan.exitStatus, 1) << path;
    EXPECT_NE(scan.err.find("cannot read '" + path + "': "), std::string::npos) << scan.err;
    const ProgramResult decode = Glyph({"decode", path});
    EXPECT_EQ(decode.exitStatus, 1) << path;
    EXPECT_NE(decode.err.find("(code -2)"), std::string::npos) << path << ": " << decode.err;
  }
}

// Decompression bombs in both decoders' commands: refused within a bound on time and memory that
// a small machine meets (they cost seconds and gigabytes when honoured).
TEST_F(GlyphInputs, DecompressionBombsAreRefusedCheaply) {
  // A real 64 x 64 picture whose header is then rewritten. The claim of 16384 x 16384 is about 268
  // million pixels, or 256 MiB at only one byte each, which already breaks the memory bound below.
  const std::string smallJpeg = test_support::UniformJpeg(64, 64, false);
  const struct {
    const char* name;
    std::string bytes;
  } bombs[] = {
      {"claim.jpg", test_support::WithJpegSize(smallJpeg, 16384, 16384)},
      {"progressive.jpg", test_support::WithJpegSize(test_support::UniformJpeg(64, 64, true), 16384, 16384)},
      {"under-cap.jpg", test_support::WithJpegSize(smallJpeg, 6000, 5000)},
      {"white.png", test_support::WhitePng(16384, 16384, 1)},
      {"rows.png", test_support::WhitePng(6000, 5000, 2)},
      {"claim.bmp", test_support::Bmp24(60000, 60000, 0)},
  };
  // The two 6000 x 5000 entries claim 30 million pixels, 90 MB at three bytes each. That could fit
  // the memory bound, so they are held to the time bound and the exit status as well.
  for (const auto& bomb : bombs) {
    const std::string path = Path(bomb.name);
    std::ofstream(path, std::ios::binary) << bomb.bytes;
    for (const char* command : {"decode", "scan"}) {
      const ProgramResult result = Glyph({command, path});
      EXPECT_EQ(result.exitStatus, 1) << command << " " << bomb.name << ": " << result.err;
      // The figure is in kilobytes, so the bound is 150 MB for the child process.
      EXPECT_LT(result.peakMemoryKb, 150 * 1024) << command << " " << bomb.name;
      EXPECT_LT(result.seconds, 5.0) << command << " " << bomb.name;
    }
  }
}

TEST_F(GlyphInputs, ScanReadsASparseBmpOnlyAsFarAsItsHeaderCallsFor) {
  const std::string path = Path("sparse.bmp");
  // A row of 30 pixels takes 90 bytes and is padded to 92, so 30 * 92 = 2760 bytes are all the
  // pixel data this header calls for.
  std::ofstream(path, std::ios::binary) << test_support::Bmp24(30, 30, 30 * 92);
  // Extends the file to 2 GiB with a hole that takes up no disk space. Reading it whole would
  // break the memory bound. The 64-bit type is needed because 2 << 30 does not fit a 32-bit int.
  ASSERT_EQ(::truncate(path.c_str(), std::int64_t{2} << 30), 0);
  const ProgramResult result = Glyph({"scan", path});
  EXPECT_EQ(result.exitStatus, 1);
  // The picture is read properly and holds no symbol, so the verdict comes on standard output,
  // unlike a file that cannot be read.
  EXPECT_NE(result.out.find(": no symbol"), std::string::npos) << result.out << result.err;
  EXPECT_LT(result.peakMemoryKb, 150 * 1024);
}

// Memory that runs out is a file that fails, never an abort. The sanitizers reserve more address
// space than the limit leaves, so their builds skip it.
TEST_F(GlyphInputs, MemoryRunningOutFailsTheFileInsteadOfAborting) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "address-space limits do not combine with AddressSanitizer";
#endif
  const std::string path = Path("large.jpg");
  std::ofstream(path, std::ios::binary) << test_support::UniformJpeg(4000, 4000, false);
  for (const char* command : {"scan", "decode"}) {
    // prlimit sets the limit and then runs glyph under it. 60 << 20 is 62914560 bytes, while the
    // 16 million pixels need 48 MB at three bytes each, before the program and its libraries are
    // counted.
    const ProgramResult result = RunProgram({"prlimit", "--as=" + std::to_string(60 << 20), kGlyph, command, path});
    EXPECT_EQ(result.exitStatus, 1) << command << ": " << result.err;
    // Either wording is accepted from either command. A process that aborted would print neither.
    EXPECT_TRUE(result.err.find("not enough memory") != std::string::npos ||
                result.err.find("(code -5)") != std::string::npos)
        << command << ": " << result.err;
  }
}

// ---- Passwords ---------------------------------------------------------------------------------

std::string Form(const ProgramResult& encrypted) { return encrypted.out.substr(0, encrypted.out.find('\n')); }

TEST_F(GlyphInputs, PasswordsComeFromAFileOrADescriptorAsFromTheCommandLine) {
  // Serves as the reference for every source below, which works only because the same password and
  // text give the same encrypted form each time.
  const std::string expected = Form(Glyph({"encrypt", "--password", "Hunter2Secret", "hello"}));
  ASSERT_FALSE(expected.empty());
  // Only the first line is the password, without its line ending. If the carriage return or the
  // second line slipped in, the encrypted form would differ from the reference.
  std::ofstream(Path("password"), std::ios::binary) << "Hunter2Secret\r\nsecond line\n";
  const struct {
    std::vector<std::string> options;
    std::string stdinPath;
  } sources[] = {
      {{"--password-file", Path("password")}, {}},
      {{"--password-file=" + Path("password")}, {}},
      {{"--password-file", "-"}, Path("password")},
      {{"--password-fd", "0"}, Path("password")},
  };
  for (const auto& source : sources) {
    std::vector<std::string> encrypt{"encrypt"};
    encrypt.insert(encrypt.end(), source.options.begin(), source.options.end());
    encrypt.push_back("hello");
    const ProgramResult encrypted = Glyph(encrypt, source.stdinPath);
    EXPECT_EQ(encrypted.exitStatus, 0) << source.options[0] << ": " << encrypted.err;
    EXPECT_EQ(Form(encrypted), expected) << source.options[0];

    std::vector<std::string> decrypt{"decrypt"};
    decrypt.insert(decrypt.end(), source.options.begin(), source.options.end());
    decrypt.push_back(expected);
    EXPECT_EQ(Glyph(decrypt, source.stdinPath).out, "hello\n") << source.options[0];

    std::vector<std::string> encode{"encode", "-t", "matrix"};
    encode.insert(encode.end(), source.options.begin(), source.options.end());
    encode.push_back("hello");
    // For encode, naming a password source is enough to turn encryption on; the result must equal
    // that of --encrypt with the password on the command line.
    EXPECT_EQ(Glyph(encode, source.stdinPath).out,
              Glyph({"encode", "-t", "matrix", "--encrypt", "Hunter2Secret", "hello"}).out)
        << source.options[0];
  }
}

TEST_F(GlyphInputs, PasswordSourcesThatFailAreUsageErrors) {
  // The password file named in the conflict case does not exist in this test's folder, so the
  // clash of options has to be reported ahead of any failure to open it. Descriptor 0 counts as
  // standard input just as "-" does, and content cannot come from there too.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"decrypt", "--password-file", Path("missing"), "X"}, "cannot read '" + Path("missing") + "': No such file"},
      {{"decrypt", "--password-file", Path("folder.png"), "X"}, "Is a directory"},
      {{"decrypt", "--password-fd", "9", "X"}, "cannot read descriptor 9: Bad file descriptor"},
      {{"decrypt", "--password-fd", "three", "X"}, "--password-fd needs a descriptor number"},
      {{"decrypt", "--password", "a", "--password-file", Path("password"), "X"}, "give one of --password"},
      {{"decrypt", "--password-file", "-", "-i", "-"}, "standard input cannot give both"},
      {{"encode", "--password-fd", "0", "-i", "-"}, "standard input cannot give both"},
      {{"decrypt", "X"}, "give the password"},  // standard input is no terminal: nothing to ask
      {{"encrypt", "hello"}, "or --check"},
  };
  for (const auto& c : cases) {
    const ProgramResult result = Glyph(c.arguments);
    EXPECT_EQ(result.exitStatus, 2) << c.arguments[1];
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments[1] << ": " << result.err;
  }
}

// On a terminal the password is asked for and typed without echo.
TEST_F(GlyphInputs, AMissingPasswordIsAskedForOnTheTerminalWithoutEcho) {
  // O_NOCTTY keeps this terminal from becoming the test process's controlling terminal. grantpt
  // and unlockpt must both come before anyone opens the other end.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  // ptsname returns a pointer to a static buffer, so the name is copied at once.
  const std::string terminal = ::ptsname(master);
  std::string typed;
  // The typing needs its own thread because the call that runs glyph returns only when the program
  // has ended, and the program is waiting for the password.
  std::thread typist([&] {
    // Typed once the program has switched echo off, as a person would after the prompt.
    for (int i = 0; i < 500; ++i) {
      termios settings{};
      // The master end reports the settings that the program makes on its own end. Typing before
      // echo is off would put the password on the screen and fail the test. The loop gives up
      // after 500 waits of 10 ms, about five seconds.
      if (::tcgetattr(master, &settings) == 0 && (settings.c_lflag & ECHO) == 0) {
        ASSERT_EQ(::write(master, "Hunter2Secret\n", 14), 14);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::usleep(200 * 1000);
    char echoed[256];
    // If the read fails or brings nothing, `typed` stays empty, which also means that no password
    // was shown.
    const ssize_t n = ::read(master, echoed, sizeof echoed);  // what the terminal showed
    if (n > 0) typed.assign(echoed, static_cast<std::size_t>(n));
  });
  const ProgramResult encrypted = Glyph({"encrypt", "hello"}, terminal);
  // Must come before `typed` is examined and the master is closed, as the thread uses both until
  // it ends.
  typist.join();
  ::close(master);
  EXPECT_EQ(encrypted.exitStatus, 0) << encrypted.err;
  // The prompt goes to standard error, so standard output holds only the encrypted form and can
  // still be piped.
  EXPECT_NE(encrypted.err.find("Password: "), std::string::npos);
  EXPECT_EQ(Form(encrypted), Form(Glyph({"encrypt", "--password", "Hunter2Secret", "hello"})));
  EXPECT_EQ(typed.find("Hunter2"), std::string::npos) << typed;
}

}  // namespace
