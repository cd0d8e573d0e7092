/*
 * Runs the reader without a window, from command-line options to an exit code.
 * ParseHeadlessOptions checks the arguments; RunHeadless then builds the view, the handler and the
 * shell, opens the camera and watches the run from the calling thread. The run ends on a close
 * request, a signal, the frame limit or the end of the source. The figures are printed after the
 * capture is deactivated and before the shell is destroyed.
 */
#include "reader/shell/headless_run.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/utf16_converter.h"
#include "reader/shell/program_request.h"
#include "reader/shell/reader_shell.h"

namespace reader {
namespace {

// The watching thread looks for a reason to end at this interval, so a run can go on slightly past
// it.
constexpr auto kWatchInterval = std::chrono::milliseconds(10);

// The camera libraries' settings for a source played as fast as it is taken: the replay's
// interval and the image folder's rate at their shortest, a video file off the clock.
constexpr std::array<std::array<const char*, 2>, 3> kFastSourceSettings{{
    {"TAGSPRITE_REPLAY_INTERVAL_MS", "1"},
    {"TAGSPRITE_CAMERA_FPS", "1000"},
    {"TAGSPRITE_CAMERA_UNPACED", "1"},
}};
// A fast run's decode loop takes the next frame at once.
constexpr DecodeTiming kFastTiming{std::chrono::milliseconds(1)};

// A signal handler may do very little; it sets this flag, and the watch loop does the actual
// shutdown.
volatile std::sig_atomic_t interrupted = 0;

void StopOnSignal(int) { interrupted = 1; }

// Stands in for both the window and the shell's view: messages go to the scripted answers and the
// error stream, and a quit or close request only sets a flag that the watch loop reads.
class HeadlessView : public ShellView, public MainWindow {
 public:
  HeadlessView(ScriptedAnswers& answers, std::FILE* err, const std::string& program)
      : answers_(answers), err_(err), program_(program) {}

  void ShowPreview(std::span<const std::uint8_t>, int, int) override {}
  void ShowMessage(const std::string& text, const std::string& caption) override {
    // Text that does not convert to UTF-16 reaches the answers as an empty string, while the error
    // stream still gets the original bytes.
    answers_.Show(platform::Utf8ToUtf16(text).value_or(u""), platform::Utf8ToUtf16(caption).value_or(u""),
                  PromptIcon::kNone);
    std::fprintf(err_, "%s: %s: %s\n", program_.c_str(), caption.c_str(), text.c_str());
  }
  void PostQuit(int /*exitCode*/) override { quit_ = true; }
  // An action that hands over to another program ends the run, as it closes the window.
  void PostClose() override { quit_ = true; }
  void Beep() override { std::fprintf(err_, "%s: the decode thread did not stop in time\n", program_.c_str()); }
  void InvalidateWindow() override {}

  bool quit() const { return quit_.load(); }

 private:
  ScriptedAnswers& answers_;
  std::FILE* err_;
  // A reference into the options, which must therefore outlive the view.
  const std::string& program_;
  // Atomic because a dispatch runs on the decode thread and may ask for the close while the watch
  // loop reads the flag.
  std::atomic<bool> quit_{false};
};

// Accepts a whole decimal number above zero: "12" gives 12, while "12x", "0" and an empty text
// give nothing. A leading minus is refused because strtoull would wrap it to a huge value. Zero is
// refused because RunHeadless takes 0 as no limit.
std::optional<std::uint64_t> ParseCount(const std::string& text) {
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  if (text.empty() || text[0] == '-' || *end != '\0' || value == 0) return std::nullopt;
  return value;
}

// True once the source has ended and its last frame has been through the decode loop.
bool SourceFinished(ReaderShell& shell) {
  std::uint32_t ended = 0;
  if (!shell.CameraProperty(camera::kPropertyEndOfSource, ended) || ended == 0) return false;
  // The end of the source alone is not enough: with frame 12 as the latest and 11 as the last one
  // finished, the run must go on until 12 is through.
  return shell.decodeThread().LastFrameNumber() == shell.frames().latest();
}

}  // namespace

// Tells a source that broke off after giving frames from a camera that never gave one.
std::string SourceFailureText(const ReaderShell& shell, const std::string& cause) {
  if (shell.SourceDeliveredFrames()) return "the camera source failed: " + cause;
  return std::string(kCameraErrorText) + ": " + cause;
}

// Reads the options in order, later ones replacing earlier ones, and returns nothing after writing
// the reason to `err`. Rules between options are checked after the loop, so their order on the
// command line does not matter.
std::optional<HeadlessOptions> ParseHeadlessOptions(const std::vector<std::string>& arguments, std::FILE* err,
                                                    const std::string& program) {
  HeadlessOptions options;
  options.program = program;
  const char* name = program.c_str();
  bool formatGiven = false;
  const bool prints = ProgramPrints(program);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // An option that needs a value and stands last matches no branch below and ends in the
    // unknown-or-incomplete message. The printing options end there too when the program does not
    // print.
    const bool hasValue = i + 1 < arguments.size();
    if (option == "--headless") continue;
    if (option == "--dry-run") {
      options.dryRun = true;
    } else if (prints && option == "--print") {
      options.print = true;
    } else if (prints && option == "--fast") {
      options.fast = true;
    } else if (prints && option == "--format" && hasValue) {
      const std::string& format = arguments[++i];
      if (format != "text" && format != "json") {
        std::fprintf(err, "%s: --format takes text or json\n", name);
        return std::nullopt;
      }
      options.format = format == "json" ? PrintFormat::kJson : PrintFormat::kText;
      formatGiven = true;
    } else if (option == "--source" && hasValue) {
      options.source = arguments[++i];
    } else if (option == "--answers" && hasValue) {
      std::optional<std::vector<Answer>> answers = ParseAnswers(arguments[++i]);
      if (!answers) {
        std::fprintf(err, "%s: --answers takes a list of ok and cancel, such as ok,cancel\n", name);
        return std::nullopt;
      }
      options.answers = std::move(*answers);
    } else if (option == "--frames" && hasValue) {
      std::optional<std::uint64_t> frames = ParseCount(arguments[++i]);
      if (!frames) {
        std::fprintf(err, "%s: --frames takes a positive number\n", name);
        return std::nullopt;
      }
      options.frames = *frames;
    } else {
      std::fprintf(err, "%s: unknown or incomplete option %s\n", name, option.c_str());
      PrintProgramUsage(program, err);
      return std::nullopt;
    }
  }
  if (formatGiven && !options.print) {
    std::fprintf(err, "%s: --format works only with --print\n", name);
    return std::nullopt;
  }
  if (options.print && (options.dryRun || !options.answers.empty())) {
    std::fprintf(err, "%s: --print acts on nothing: it takes neither --dry-run nor --answers\n", name);
    return std::nullopt;
  }
  return options;
}

// Returns failure if the camera library, the camera or the source fails; after that a failed
// action outranks the dispatch count, which decides between the last two codes.
int RunHeadless(const HeadlessOptions& options, const HeadlessHooks& hooks, std::FILE* out, std::FILE* err) {
  // The environment is set before the shell is created, so that the camera library finds the
  // settings when it is loaded and opened.
  if (options.source) ::setenv("TAGSPRITE_CAMERA_SOURCE", options.source->c_str(), 1);
  if (options.fast) {
    for (const auto& [variable, value] : kFastSourceSettings) ::setenv(variable, value, 1);
  }
  const DecodeTiming timing = options.fast ? kFastTiming : DecodeTiming{};
  ScriptedAnswers answers(options.answers, out);
  HeadlessView view(answers, err, options.program);
  const char* name = options.program.c_str();
  const DispatchSeams seams{answers, view};
  // Declared before the shell, so destroyed after it: the shell holds a reference to the handler.
  std::unique_ptr<DecodeResultHandler> handler;
  std::unique_ptr<ReaderShell> made;
  if (hooks.makeDecodeThread) {
    // A decode thread from the hook brings its own handling; neither `handler` nor `timing` is
    // used for it.
    made = std::make_unique<ReaderShell>(view, hooks.makeDecodeThread(seams), hooks.shell.frameSize);
  } else {
    handler = hooks.makeHandler(seams);
    made = std::make_unique<ReaderShell>(view, *handler, hooks.shell.frameSize, timing);
  }
  ReaderShell& shell = *made;
  // Every frame of a fast source is decoded: the camera's thread waits until the last was taken.
  shell.frames().WaitForEachCopy(options.fast);
  if (!shell.Create(hooks.shell.cameraLibrary)) {
    std::fprintf(err, "%s: cannot use the camera library %s: %s\n", name, hooks.shell.cameraLibrary.c_str(),
                 shell.error().c_str());
    return kHeadlessFailed;
  }
  if (hooks.prepareTempFolder) hooks.prepareTempFolder();
  bool begun = false;
  const std::int32_t opened = shell.Activate(&begun);
  // Two separate failures: an error status from opening, or a status of 0 with the capture not
  // begun.
  if (opened != 0 || !begun) {
    const std::string cause = shell.CameraErrorText();
    std::fprintf(err, "%s: %s%s%s (camera status %d); TAGSPRITE_CAMERA_SOURCE or --source chooses the camera\n", name,
                 kCameraErrorText, cause.empty() ? "" : ": ", cause.c_str(), opened);
    return kHeadlessFailed;
  }
  std::signal(SIGINT, StopOnSignal);
  std::signal(SIGTERM, StopOnSignal);
  DecodeThreadControl& loop = shell.decodeThread();
  while (!view.quit() && interrupted == 0) {
    std::this_thread::sleep_for(kWatchInterval);
    // Tested with >= because several frames can be decoded between two looks; with a limit of 5
    // the run may end at 7.
    if (options.frames != 0 && loop.FramesDecoded() >= options.frames) break;
    if (SourceFinished(shell)) break;
  }
  // Read before the capture is deactivated, while the source's state is still that of the run. An
  // ended source with no error text is an ordinary end and leaves this empty.
  const std::string sourceFailure = shell.SourceEnded() ? shell.CameraErrorText() : std::string();
  if (!sourceFailure.empty()) std::fprintf(err, "%s: %s\n", name, SourceFailureText(shell, sourceFailure).c_str());
  shell.Deactivate();
  const std::uint64_t dispatched = loop.DispatchCount();
  // A printing run's standard output holds the symbols alone.
  std::fprintf(options.print ? err : out, "frames=%llu dispatched=%llu\n",
               static_cast<unsigned long long>(loop.FramesDecoded()), static_cast<unsigned long long>(dispatched));
  shell.Destroy();
  if (hooks.destroyFiles) hooks.destroyFiles();
  // Checked only now, so that a failed source still gets its figures printed, its shell destroyed
  // and its files removed.
  if (!sourceFailure.empty()) return kHeadlessFailed;
  if (hooks.actionFailed && hooks.actionFailed()) return kHeadlessActionFailed;
  return dispatched > 0 ? kHeadlessDispatched : kHeadlessNothingDispatched;
}

}  // namespace reader
