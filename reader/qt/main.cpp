// tagsprite: the camera reader. With --headless it runs the same shell without a window. The
// program puts the reader together here: its settings are read from the environment and handed on.

#include <QApplication>
#include <QIcon>

#include <cstdio>

#include "platform/environment.h"
#include "reader/qt/reader_program.h"
#include "reader/qt/reader_translations.h"
#include "reader/qt/reader_window.h"
#include "reader/qt/single_instance.h"
#include "reader/shell/headless_run.h"
#include "reader/shell/program_request.h"
#include "reader/shell/reader_shell.h"
#include "reader/wiring/reader_services.h"
#include "reader/wiring/reader_settings.h"
#include "reader/wiring/symbol_printer.h"

namespace {

// Nothing is prepared, played, opened or written: the printer is the only handler.
int RunPrinting(const reader::HeadlessOptions& options) {
  const std::string source = options.source.value_or(platform::EnvironmentSettingOr("TAGSPRITE_CAMERA_SOURCE", ""));
  reader::HeadlessHooks hooks;
  hooks.shell = reader::ShellSettingsFromEnvironment();
  hooks.makeHandler = [&options, &source](const reader::DispatchSeams&) {
    return std::make_unique<reader::SymbolPrinter>(options.format, source);
  };
  return reader::RunHeadless(options, hooks, stdout, stderr);
}

int RunHeadless(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const std::optional<reader::HeadlessOptions> options = reader::ParseHeadlessOptions(arguments, stderr);
  if (!options) return reader::kHeadlessFailed;
  if (options->print) return RunPrinting(*options);
  const std::unique_ptr<reader::ReaderServices> services = reader::ReaderServices::ForProgram(options->dryRun, stdout);
  reader::HeadlessHooks hooks;
  hooks.shell = reader::ShellSettingsFromEnvironment();
  hooks.makeHandler = [&services](const reader::DispatchSeams& seams) { return services->MakeHandler(seams); };
  hooks.prepareTempFolder = [&services] { services->PrepareTempFolder(); };
  hooks.destroyFiles = [&services] { services->DestroyFiles(); };
  hooks.actionFailed = [&services] { return services->FailedHandOvers() > 0; };
  return reader::RunHeadless(*options, hooks, stdout, stderr);
}

reader_qt::ReaderWindowHooks WindowHooks(reader::ReaderServices& services) {
  reader_qt::ReaderWindowHooks hooks;
  hooks.shell = reader::ShellSettingsFromEnvironment();
  hooks.makeHandler = [&services](const reader::DispatchSeams& seams) { return services.MakeHandler(seams); };
  hooks.resources = &services.resources();
  hooks.prepareTempFolder = [&services] { services.PrepareTempFolder(); };
  hooks.onlineUpdate = [&services](reader::MainWindow& window) { services.RunOnlineUpdate(window); };
  hooks.destroyFiles = [&services] { services.DestroyFiles(); };
  return hooks;
}

int RunWindow(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tagsprite"));
  QApplication::setDesktopFileName(QStringLiteral("tagsprite"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tagsprite/tagsprite-64.png")));

  // The language resources are loaded before the window is made: its menus come from them.
  std::unique_ptr<reader::ReaderServices> services;
  return reader_qt::RunReaderWindow(
      "tagsprite", reader_qt::SingleInstance::DefaultFolder(platform::EnvironmentSettingOr("XDG_RUNTIME_DIR", "")),
      [&services] {
        services = reader::ReaderServices::ForProgram(false, stdout);
        reader_qt::InstallReaderQtTranslations(*qApp, services->resources(), reader::LanguageIdFromEnvironment());
        return WindowHooks(*services);
      });
}

}  // namespace

int main(int argc, char* argv[]) {
  return reader::RunProgramRequest(
      argc, argv, "tagsprite", reader_qt::kReaderVersion, [&] { return RunHeadless(argc, argv); },
      [&] { return RunWindow(argc, argv); });
}
