#pragma once
// tagsprite --headless: the same shell, camera library, decode loop and dispatcher without a
// window, for batch use and end-to-end tests.
//
//   tagsprite --headless [--source S] [--answers ok,cancel,...] [--frames N] [--dry-run]
//                        [--print [--format text|json]] [--fast]
//
// The run activates the shell once, decodes until the camera's source has ended and its last
// frame was decoded (or until N frames were decoded, or an action closed the main window), and
// stops. Questions are answered from the list and printed; with --dry-run the actions print
// what they would open, start or play ("browse: URL", "open: FILE", "sound: FILE"). With --print
// nothing is acted on: each new symbol is printed on standard output (its text on one line, or
// its JSON record) and the closing figures go to standard error. With --fast the source's frames
// follow each other as soon as the decode loop has taken the last one. Exit status: 0 when at
// least one symbol was dispatched (printed), 1 when none was, 2 for bad options or a missing or
// failed camera or library, 3 when an action's program could not be started or failed.

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reader/shell/decode_loop.h"
#include "reader/shell/dispatch_seams.h"
#include "reader/shell/reader_shell.h"
#include "reader/shell/scripted_answers.h"

namespace reader {

enum class PrintFormat { kText, kJson };

struct HeadlessOptions {
  std::string program = "tagsprite";  // the name the run's messages begin with
  std::optional<std::string> source;  // TAGSPRITE_CAMERA_SOURCE for this run
  std::vector<Answer> answers;
  std::uint64_t frames = 0;  // 0: until the end of the source
  bool dryRun = false;       // print actions instead of performing them
  bool print = false;        // print each new symbol and act on none
  PrintFormat format = PrintFormat::kText;
  bool fast = false;  // a file, image folder or script as fast as the decode loop takes its frames
};

inline constexpr int kHeadlessDispatched = 0;
inline constexpr int kHeadlessNothingDispatched = 1;
inline constexpr int kHeadlessFailed = 2;
inline constexpr int kHeadlessActionFailed = 3;

// The failure of a source as the user reads it: "Could not open camera: CAUSE" when it gave no
// frame, else "the camera source failed: CAUSE".
std::string SourceFailureText(const ReaderShell& shell, const std::string& cause);

// Nothing (and a message on `err`) for bad options.
std::optional<HeadlessOptions> ParseHeadlessOptions(const std::vector<std::string>& arguments, std::FILE* err,
                                                    const std::string& program = "tagsprite");

// What the run leaves to the reader's core, wired in by the program (which makes the services of
// a dry run when the options ask for one).
struct HeadlessHooks {
  ShellSettings shell;  // the camera library and the frame size
  // The result handler (the classifier and dispatcher), asking through the scripted answers.
  DecodeResultHandlerFactory makeHandler;
  std::function<void()> prepareTempFolder;  // after the camera library is bound
  std::function<void()> destroyFiles;       // at the end of the run
  std::function<bool()> actionFailed;       // whether a hand-over to another program failed
  // Another build's decode thread in place of the reader's loop and handler.
  std::function<DecodeThreadFactory(const DispatchSeams& seams)> makeDecodeThread;
};

// Runs the shell with the hooks' handler and returns the exit status.
int RunHeadless(const HeadlessOptions& options, const HeadlessHooks& hooks, std::FILE* out, std::FILE* err);

}  // namespace reader
