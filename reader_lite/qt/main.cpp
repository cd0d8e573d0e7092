// tagsprite-lite: the earlier camera reader, on the reader's window, shell and camera libraries
// with its own look, decode thread, engine and dispatcher. With --headless it runs without a window.

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "reader/qt/reader_program.h"
#include "reader/qt/single_instance.h"
#include "reader/shell/headless_run.h"
#include "reader/shell/program_request.h"
#include "reader/wiring/reader_settings.h"
#include "reader_lite/qt/lite_window_look.h"
#include "reader_lite/wiring/lite_dispatch_services.h"
#include "reader_lite/wiring/lite_headless.h"

namespace {

int RunHeadless(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const std::optional<reader::HeadlessOptions> options =
      reader::ParseHeadlessOptions(arguments, stderr, "tagsprite-lite");
  if (!options) return reader::kHeadlessFailed;
  return reader_lite::RunLiteHeadless(*options, stdout, stderr);
}

int RunWindow(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tagsprite-lite"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tagsprite/tagsprite-64.png")));

  std::optional<std::filesystem::path> pageFolder;
  std::unique_ptr<reader_lite::LiteDispatchServices> services;  // outlives the window's shell
  // Runs once this is the only instance: a second start leaves the running reader's pages alone.
  const auto makeHooks = [&services, &pageFolder]() -> std::optional<reader_qt::ReaderWindowHooks> {
    pageFolder = reader_lite::PreparePageFolder();
    if (!pageFolder) {
      std::fprintf(stderr, "tagsprite-lite: no private folder for the call pages\n");
      return std::nullopt;
    }
    reader_qt::ReaderWindowHooks hooks;
    hooks.shell = reader::ShellSettingsFromEnvironment();
    hooks.look = &reader_lite::kLiteWindowLook;
    hooks.makeDecodeThread = [&services, &pageFolder](const reader::DispatchSeams& seams) {
      services = std::make_unique<reader_lite::LiteDispatchServices>(seams, false, stdout, *pageFolder);
      return reader_lite::LiteDecodeThreadFactory(*services);
    };
    return hooks;
  };
  // Its own instance, apart from tagsprite's, as its own mutex name kept it.
  return reader_qt::RunReaderWindow(
      "tagsprite-lite",
      reader_qt::SingleInstance::DefaultFolder(platform::EnvironmentSettingOr("XDG_RUNTIME_DIR", "")) +
          QStringLiteral("-lite"),
      makeHooks);
}

}  // namespace

int main(int argc, char* argv[]) {
  return reader::RunProgramRequest(
      argc, argv, "tagsprite-lite", reader_lite::kLiteVersion, [&] { return RunHeadless(argc, argv); },
      [&] { return RunWindow(argc, argv); });
}
