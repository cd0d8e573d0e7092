#pragma once
// Where the password of the commands that encrypt and decrypt comes from: --password P on the
// command line (which every user on the machine can read in the process list), the first line
// of a file (--password-file FILE, '-' for standard input) or of an open descriptor
// (--password-fd N), or else a prompt without echo when standard input is a terminal.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace glyph_cli {

enum class PasswordOrigin { kArgument, kFile, kDescriptor };

struct PasswordSource {
  std::optional<PasswordOrigin> origin;  // none: no option given
  std::string value;                     // the password, the file name or the descriptor as given

  // True when reading the password takes standard input (a file '-' or descriptor 0).
  bool ReadsStandardInput() const;
};

// True for --password, --password-file and --password-fd.
bool IsPasswordOption(std::string_view option);

// Records one password option; false after printing a usage error for `command` (a second
// password option, a descriptor that is no number).
bool SetPasswordSource(std::string_view command, std::string_view option, std::string_view value,
                       PasswordSource& source);

struct PasswordRead {
  std::optional<std::string> utf8;  // set when there is a password
  std::string error;                // why it cannot be had; empty when simply none was given
};

// The password from its source, its line break removed. With no source and `promptOnTerminal`,
// asks "Password: " on the terminal with echo off when standard input is one.
PasswordRead ReadPassword(const PasswordSource& source, bool promptOnTerminal);

// The help lines of the three options.
extern const std::string_view kPasswordOptionsHelp;

}  // namespace glyph_cli
