/*
 * Records at most one password option while the command line is parsed, and fetches the password
 * later, when the command asks for it. File, descriptor and terminal all go through the same line
 * reader; only a password given as an argument is returned directly. The result has three states:
 * a password, an error text, or neither when no source was given and no prompt was possible. An
 * empty line still counts as a password that was read, so length limits are left to the caller.
 */
#include "tools/glyph/password_input.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "platform/file_input.h"
#include "tools/glyph/cli_common.h"

namespace glyph_cli {
namespace {

// Far beyond 32 characters of UTF-8; a longer first line is not a password.
constexpr std::size_t kMaxPasswordLineBytes = 1024;

// Either line is set, or reason says why it is not.
struct LineRead {
  std::optional<std::string> line;
  std::string reason;
};

// Bytes up to the first line break (dropped with a CR before it) or the end; read one at a time
// so that nothing after the line is taken from a shared descriptor.
LineRead ReadFirstLine(int fd) {
  std::string line;
  for (;;) {
    char c = 0;
    const ssize_t n = ::read(fd, &c, 1);
    // A signal interrupted the call before any byte arrived, which is no failure; the read is
    // repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {std::nullopt, std::strerror(errno)};
    // The end of input closes the line just as a line break does, so a file without a final line
    // break works and an empty one gives an empty line.
    if (n == 0 || c == '\n') break;
    // Tested before the byte is added: 1024 bytes followed by a line break are accepted, a 1025th
    // byte is not. A CR before the break counts towards the limit.
    if (line.size() == kMaxPasswordLineBytes) return {std::nullopt, "first line longer than 1024 bytes"};
    line += c;
  }
  // Removes one CR at most; those elsewhere in the line stay.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return {std::move(line), {}};
}

std::optional<int> DescriptorNumber(std::string_view text) {
  int fd = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
  // The whole text must be a number of 0 or more; "3x", "-1" and an empty text give nothing.
  if (error != std::errc() || end != text.data() + text.size() || fd < 0) return std::nullopt;
  return fd;
}

PasswordRead FromLine(LineRead read, const std::string& what) {
  // The line reader does not know its source, so the name is added to the message here.
  if (!read.line) return {std::nullopt, "cannot read " + what + ": " + read.reason};
  return {std::move(read.line), {}};
}

PasswordRead FromFile(const std::string& path) {
  if (path == "-") return FromLine(ReadFirstLine(STDIN_FILENO), "standard input");
  platform::FileInput failure;
  const int fd = platform::OpenRegularFile(path, failure);
  if (fd < 0) return {std::nullopt, "cannot read '" + path + "': " + failure.reason};
  PasswordRead read = FromLine(ReadFirstLine(fd), "'" + path + "'");
  ::close(fd);
  return read;
}

PasswordRead FromDescriptor(const std::string& number) {
  // Dereferenced unchecked: SetPasswordSource has refused texts that are no number.
  const int fd = *DescriptorNumber(number);
  struct stat info {};
  // Serves only to report a descriptor that is not open; the details in info are not used. The
  // descriptor belongs to the caller's environment and is left open.
  if (::fstat(fd, &info) != 0) return {std::nullopt, "cannot read descriptor " + number + ": " + std::strerror(errno)};
  return FromLine(ReadFirstLine(fd), "descriptor " + number);
}

// Echo is off only while the line is typed; the terminal's settings come back whatever happens.
PasswordRead Prompt() {
  termios saved{};
  // Without terminal settings echo could not be turned off, so nothing is asked and the result is
  // that of no password given.
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return {};
  // The prompt goes to stderr, which keeps it out of output redirected from stdout.
  std::fputs("Password: ", stderr);
  std::fflush(stderr);
  termios quiet = saved;
  // Only echo is cleared; the terminal's line editing stays as it was.
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  LineRead read = ReadFirstLine(STDIN_FILENO);
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  // The Enter key was not echoed either, so the cursor is still on the prompt's line.
  std::fputs("\n", stderr);
  return FromLine(std::move(read), "the terminal");
}

}  // namespace

bool PasswordSource::ReadsStandardInput() const {
  // The number is parsed, not compared as text, so "00" also counts as standard input.
  return (origin == PasswordOrigin::kFile && value == "-") ||
         (origin == PasswordOrigin::kDescriptor && DescriptorNumber(value) == 0);
}

bool IsPasswordOption(std::string_view option) {
  return option == "--password" || option == "--password-file" || option == "--password-fd";
}

bool SetPasswordSource(std::string_view command, std::string_view option, std::string_view value,
                       PasswordSource& source) {
  // Repeating the same option is refused too, not just mixing two.
  if (source.origin) {
    UsageError(command, "give one of --password, --password-file and --password-fd, once");
    return false;
  }
  if (option == "--password-fd" && !DescriptorNumber(value)) {
    UsageError(command, "--password-fd needs a descriptor number");
    return false;
  }
  if (option == "--password" && !CheckUtf8Argument(value)) return false;
  // Anything but the first two names becomes a descriptor, so callers must test the option with
  // IsPasswordOption first.
  source.origin = option == "--password"        ? PasswordOrigin::kArgument
                  : option == "--password-file" ? PasswordOrigin::kFile
                                                : PasswordOrigin::kDescriptor;
  source.value = std::string(value);
  return true;
}

PasswordRead ReadPassword(const PasswordSource& source, bool promptOnTerminal) {
  if (!source.origin) return promptOnTerminal && ::isatty(STDIN_FILENO) ? Prompt() : PasswordRead{};
  switch (*source.origin) {
    case PasswordOrigin::kArgument: return {source.value, {}};
    case PasswordOrigin::kFile: return FromFile(source.value);
    case PasswordOrigin::kDescriptor: return FromDescriptor(source.value);
  }
  return {};
}

const std::string_view kPasswordOptionsHelp =
    "  --password P      the password in UTF-8, 1 to 32 characters; other users can read it in\n"
    "                    the process list, so prefer one of the two options below\n"
    "  --password-file FILE\n"
    "                    the password is the first line of FILE ('-': standard input)\n"
    "  --password-fd N   the password is the first line read from open descriptor N\n"
    "                    without any of these, a terminal on standard input is asked for it\n";

}  // namespace glyph_cli
