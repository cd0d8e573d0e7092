// tagsprite: the camera reader. With --headless it runs the same shell without a window.

#include <QApplication>
#include <QIcon>

#include "reader/decode_loop_raw_results.h"
#include "reader/headless_run.h"
#include "reader/qt/reader_program.h"
#include "reader/qt/single_instance.h"
#include "reader/reader_shell.h"

namespace {

int RunHeadless(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const std::optional<reader::HeadlessOptions> options = reader::ParseHeadlessOptions(arguments, stderr);
  if (!options) return reader::kHeadlessFailed;
  return reader::RunHeadless(
      *options,
      [](reader::ShellPrompt&, bool) { return std::make_unique<reader::RawResultPrinter>(stdout); }, stdout, stderr);
}

int RunWindow(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tagsprite"));
  QApplication::setDesktopFileName(QStringLiteral("tagsprite"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tagsprite/tagsprite-64.png")));

  return reader_qt::RunReaderWindow("tagsprite", reader_qt::SingleInstance::DefaultFolder(), {});
}

}  // namespace

int main(int argc, char* argv[]) {
  if (reader::IsHeadlessRequest(argc, argv)) return RunHeadless(argc, argv);
  return RunWindow(argc, argv);
}
