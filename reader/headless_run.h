#pragma once
// tagsprite --headless: the same shell, camera library, decode loop and dispatcher without a
// window, for batch use and end-to-end tests.
//
//   tagsprite --headless [--source S] [--answers ok,cancel,...] [--frames N] [--dry-run]
//
// The run activates the shell once, decodes until the camera's source has ended and its last
// frame was decoded (or until N frames were decoded), and stops. Exit status: 0 when at least one
// symbol was dispatched, 1 when none was, 2 for bad options or a missing camera or library.

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reader/decode_loop.h"
#include "reader/reader_shell.h"
#include "reader/scripted_answers.h"

namespace reader {

struct HeadlessOptions {
  std::optional<std::string> source;  // TAGSPRITE_CAMERA_SOURCE for this run
  std::vector<Answer> answers;
  std::uint64_t frames = 0;           // 0: until the end of the source
  bool dryRun = false;                // print actions instead of performing them
};

inline constexpr int kHeadlessDispatched = 0;
inline constexpr int kHeadlessNothingDispatched = 1;
inline constexpr int kHeadlessFailed = 2;

bool IsHeadlessRequest(int argc, char** argv);

// Nothing (and a message on `err`) for bad options.
std::optional<HeadlessOptions> ParseHeadlessOptions(const std::vector<std::string>& arguments, std::FILE* err);

// Makes the result handler of the run (the classifier and dispatcher), which asks its questions
// through `prompt` and, with `dryRun`, prints its actions instead of performing them.
using HeadlessHandlerFactory = std::function<std::unique_ptr<DecodeResultHandler>(ShellPrompt& prompt, bool dryRun)>;

// Makes the shell of a run over `view`, whose decode thread asks through `prompt`.
using HeadlessShellFactory =
    std::function<std::unique_ptr<ReaderShell>(ShellView& view, ShellPrompt& prompt, bool dryRun)>;

// Runs the shell with the handler `makeHandler` makes and returns the exit status.
int RunHeadless(const HeadlessOptions& options, const HeadlessHandlerFactory& makeHandler, std::FILE* out,
                std::FILE* err);

// The same with the shell `makeShell` makes (another build's decode thread).
int RunHeadlessShell(const HeadlessOptions& options, const HeadlessShellFactory& makeShell, std::FILE* out,
                     std::FILE* err);

}  // namespace reader
