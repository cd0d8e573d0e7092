#pragma once
// What the reader's core asks of the platform. The programs wire up the real services (Qt
// message boxes, posix_spawn of the opener, GStreamer); tests put recording doubles in.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

enum class PromptIcon { kNone, kInformation };

// Message boxes owned by the main window. Texts and captions are UTF-16, as the record holds them.
class Prompt {
 public:
  virtual ~Prompt() = default;
  // OK and Cancel; true when the user chose OK.
  virtual bool AskOkCancel(std::u16string_view text, std::u16string_view caption) = 0;
  // An OK button only.
  virtual void Show(std::u16string_view text, std::u16string_view caption, PromptIcon icon) = 0;
};

// Starts other programs. Every call is one argument vector; nothing goes through a shell.
class Launcher {
 public:
  virtual ~Launcher() = default;
  // The desktop's opener for a file or URL (xdg-open); true when it started.
  virtual bool Open(std::string_view target) = 0;
  // The user's web browser ($BROWSER, else the opener) with the URL as its one argument.
  virtual bool Browse(std::string_view url) = 0;
  // A program with its arguments.
  virtual bool Run(const std::vector<std::string>& argv) = 0;
};

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Plays the file to its end; a missing or unreadable file plays nothing and is not reported.
  virtual void PlaySync(const std::filesystem::path& file) = 0;
};

enum class StoreOutcome {
  kWritten,
  kExists,  // WriteNew only: something of that name is there
  kFailed,
  kRehearsed,  // a dry run: what would be written was printed, nothing was
};

// Writes the files the actions leave behind (favourites, pages, name cards, contacts), each
// created fresh inside its folder and never through a link. `name` is a plain file name.
class FileStore {
 public:
  virtual ~FileStore() = default;
  // The folder made when missing; false when it cannot be.
  virtual bool MakeFolder(const std::filesystem::path& folder) = 0;
  // A new file: kExists when the name is taken.
  virtual StoreOutcome WriteNew(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) = 0;
  // A file that replaces one of its name, never left half-written.
  virtual StoreOutcome WriteReplacing(const std::filesystem::path& folder, std::string_view name,
                                      std::string_view bytes) = 0;
};

class MainWindow {
 public:
  virtual ~MainWindow() = default;
  // Asks the main window to close (posted, never waited for), which ends the reader.
  virtual void PostClose() = 0;
};

}  // namespace reader
