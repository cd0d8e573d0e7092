#include "reader/qt/reader_program.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "reader/qt/single_instance.h"
#include "reader/qt/termination_signals.h"

namespace reader_qt {

int RunReaderWindow(const char* program, const QString& instanceFolder,
                    const std::function<std::optional<ReaderWindowHooks>()>& makeHooks) {
  // Asked to end, the reader closes as Quit closes it, and the lock and socket go with it; a
  // signal that comes before the window is there is handled once the event loop runs.
  TerminationSignals termination;
  SingleInstance instance(instanceFolder);
  const SingleInstance::Outcome outcome = instance.Acquire();
  if (outcome == SingleInstance::Outcome::kRaisedRunning) return 0;
  if (outcome == SingleInstance::Outcome::kUnsafeFolder) {
    std::fprintf(stderr,
                 "%s: cannot keep the instance lock in %s: %s; remove the folder or make it yours with mode 0700\n",
                 program, qPrintable(instance.folder()), qPrintable(instance.problem()));
    return 1;
  }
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
  QObject::connect(&termination, &TerminationSignals::terminationRequested, &window, [&window] {
    QApplication::closeAllWindows();
    window.close();
  });
  window.show();
  window.activateWindow();
  const int status = QApplication::exec();
  return status != 0 ? status : window.exitCode();
}

}  // namespace reader_qt
