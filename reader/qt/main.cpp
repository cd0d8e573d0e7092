// tagsprite: the camera reader. With --headless it runs the same shell without a window.

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>

#include "reader/decode_loop_raw_results.h"
#include "reader/headless_run.h"
#include "reader/qt/reader_texts.h"
#include "reader/qt/reader_window.h"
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

  reader_qt::SingleInstance instance;
  const reader_qt::SingleInstance::Outcome outcome = instance.Acquire();
  if (outcome == reader_qt::SingleInstance::Outcome::kRaisedRunning) return 0;
  if (outcome == reader_qt::SingleInstance::Outcome::kGaveUp) {
    std::fprintf(stderr, "tagsprite: another reader holds %s and does not answer\n",
                 qPrintable(instance.lockPath()));
    return 0;
  }

  reader_qt::ReaderWindow window({});
  if (!window.Create()) {
    std::fprintf(stderr, "tagsprite: cannot use the camera library %s: %s\n", reader::CameraLibraryPath().c_str(),
                 window.error().c_str());
    QMessageBox::critical(nullptr, QString::fromUtf8(reader::kCameraErrorCaption),
                          QString::fromUtf8(reader::kCameraErrorText));
    return 1;
  }
  QObject::connect(&instance, &reader_qt::SingleInstance::raiseRequested, &window, &reader_qt::ReaderWindow::Raise);
  window.show();
  window.activateWindow();
  const int status = QApplication::exec();
  return status != 0 ? status : window.exitCode();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (reader::IsHeadlessRequest(argc, argv)) return RunHeadless(argc, argv);
  return RunWindow(argc, argv);
}
