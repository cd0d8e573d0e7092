#include "reader/qt/reader_program.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "reader/qt/single_instance.h"

namespace reader_qt {

int RunReaderWindow(const char* program, const QString& instanceFolder,
                    const std::function<std::optional<ReaderWindowHooks>()>& makeHooks) {
  SingleInstance instance(instanceFolder);
  const SingleInstance::Outcome outcome = instance.Acquire();
  if (outcome == SingleInstance::Outcome::kRaisedRunning) return 0;
  if (outcome == SingleInstance::Outcome::kGaveUp) {
    std::fprintf(stderr, "%s: another reader holds %s and does not answer\n", program, qPrintable(instance.lockPath()));
    return 0;
  }

  std::optional<ReaderWindowHooks> hooks = makeHooks();
  if (!hooks) return 1;
  const std::string library = hooks->shell.cameraLibrary;
  ReaderWindow window(std::move(*hooks));
  if (!window.Create(library)) {
    std::fprintf(stderr, "%s: cannot use the camera library %s: %s\n", program, library.c_str(),
                 window.error().c_str());
    QMessageBox::critical(nullptr, QString::fromUtf8(reader::kCameraErrorCaption),
                          QString::fromUtf8(reader::kCameraErrorText));
    return 1;
  }
  QObject::connect(&instance, &SingleInstance::raiseRequested, &window, &ReaderWindow::Raise);
  window.show();
  window.activateWindow();
  const int status = QApplication::exec();
  return status != 0 ? status : window.exitCode();
}

}  // namespace reader_qt
