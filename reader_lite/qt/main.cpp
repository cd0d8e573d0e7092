// tagsprite-lite: the earlier camera reader, on the reader's window, shell and camera libraries
// with its own look, decode thread, engine and dispatcher. With --headless it runs without a window.

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <string>
#include <vector>

#include "reader/headless_run.h"
#include "reader/qt/reader_window.h"
#include "reader/qt/single_instance.h"
#include "reader_lite/lite_dispatch_services.h"
#include "reader_lite/lite_headless.h"
#include "reader_lite/qt/lite_window_look.h"

namespace {

int RunHeadless(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const std::optional<reader::HeadlessOptions> options = reader::ParseHeadlessOptions(arguments, stderr);
  if (!options) return reader::kHeadlessFailed;
  return reader_lite::RunLiteHeadless(*options, stdout, stderr);
}

int RunWindow(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tagsprite-lite"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tagsprite/tagsprite-64.png")));

  // Its own instance, apart from tagsprite's, as its own mutex name kept it.
  reader_qt::SingleInstance instance(reader_qt::SingleInstance::DefaultFolder() + QStringLiteral("-lite"));
  const reader_qt::SingleInstance::Outcome outcome = instance.Acquire();
  if (outcome == reader_qt::SingleInstance::Outcome::kRaisedRunning) return 0;
  if (outcome == reader_qt::SingleInstance::Outcome::kGaveUp) {
    std::fprintf(stderr, "tagsprite-lite: another reader holds %s and does not answer\n",
                 qPrintable(instance.lockPath()));
    return 0;
  }
  const std::optional<std::filesystem::path> pageFolder = reader_lite::PreparePageFolder();
  if (!pageFolder) {
    std::fprintf(stderr, "tagsprite-lite: no private folder for the call pages\n");
    return 1;
  }

  std::unique_ptr<reader_lite::LiteDispatchServices> services;  // outlives the window's shell
  reader_qt::ReaderWindowHooks hooks;
  hooks.look = &reader_lite::kLiteWindowLook;
  hooks.makeDecodeThread = [&](const reader::DispatchSeams& seams) {
    services = std::make_unique<reader_lite::LiteDispatchServices>(seams, false, stdout, *pageFolder);
    return reader_lite::LiteDecodeThreadFactory(*services);
  };
  reader_qt::ReaderWindow window(std::move(hooks));
  if (!window.Create()) {
    std::fprintf(stderr, "tagsprite-lite: cannot use the camera library %s: %s\n", reader::CameraLibraryPath().c_str(),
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
