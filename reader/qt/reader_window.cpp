#include "reader/qt/reader_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

#include "reader/camera_preview_layout.h"
#include "reader/decode_loop_raw_results.h"
#include "reader/qt/reader_about_box.h"
#include "reader/qt/reader_texts.h"

namespace reader_qt {
namespace {

std::unique_ptr<reader::DecodeResultHandler> MakeHandler(const ReaderWindowHooks& hooks, reader::ShellPrompt& prompt) {
  if (hooks.makeDecodeThread) return nullptr;
  if (hooks.makeHandler) return hooks.makeHandler(prompt);
  return std::make_unique<reader::RawResultPrinter>(stdout);
}

}  // namespace

ReaderWindow::ReaderWindow(ReaderWindowHooks hooks, QWidget* parent)
    : QMainWindow(parent),
      hooks_(std::move(hooks)),
      view_(new ReaderView(this)),
      prompt_(this, [this] { AfterQuestion(); }),
      handler_(MakeHandler(hooks_, prompt_)),
      shell_(MakeShell()) {
  setWindowTitle(QString::fromUtf8(hooks_.look.title));
  view_->SetAimingMarks(hooks_.look.aimingMarks);
  view_->SetLogoOverPreview(hooks_.look.logoOverPreview);
  setCentralWidget(view_);
  BuildMenus();
  resize(kWindowWidth, kWindowHeight);
  PlacePreview();
}

std::unique_ptr<reader::ReaderShell> ReaderWindow::MakeShell() {
  reader::ShellView& view = *this;
  if (hooks_.makeDecodeThread) return std::make_unique<reader::ReaderShell>(view, hooks_.makeDecodeThread(prompt_, view));
  return std::make_unique<reader::ReaderShell>(view, *handler_);
}

ReaderWindow::~ReaderWindow() {
  prompt_.CancelAll();  // a decode thread waiting for an answer must not hold up the stop
  if (!destroyed_) shell_->Destroy();
}

void ReaderWindow::BuildMenus() {
  const ReaderWindowLook& look = hooks_.look;
  QMenu* options = menuBar()->addMenu(QString::fromUtf8(look.optionsMenu));
  quit_ = options->addAction(QString::fromUtf8(look.quit));
  if (look.onlineUpdate != nullptr) {
    onlineUpdate_ = options->addAction(QString::fromUtf8(look.onlineUpdate));
    onlineUpdate_->setEnabled(static_cast<bool>(hooks_.onlineUpdate));
    connect(onlineUpdate_, &QAction::triggered, this, &ReaderWindow::RunOnlineUpdate);
  }
  about_ = menuBar()->addAction(QString::fromUtf8(look.about));
  connect(quit_, &QAction::triggered, this, [this] {
    StopScanning();
    close();
  });
  connect(about_, &QAction::triggered, this, [this] {
    StopScanning();
    ShowAbout();
  });
}

bool ReaderWindow::Create(const std::string& libraryPath) {
  if (!shell_->Create(libraryPath)) return false;
  if (hooks_.prepareTempFolder) hooks_.prepareTempFolder();
  return true;
}

void ReaderWindow::Raise() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void ReaderWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || destroyed_ || cameraFailed_) return;
  // A question of the decode thread takes the activation: the camera keeps running for the
  // thread that waits for the answer (AfterQuestion looks again once it is answered).
  if (prompt_.pending()) return;
  if (isActiveWindow()) {
    Activated();
  } else {
    Deactivated();
  }
}

void ReaderWindow::Activated() {
  if (!shell_->library().bound()) return;
  bool begun = false;
  const std::int32_t opened = shell_->Activate(&begun);
  if (opened != 0) ReportMissingCamera(opened);
}

void ReaderWindow::Deactivated() {
  prompt_.CancelOpen();
  shell_->Deactivate();
}

void ReaderWindow::AfterQuestion() {
  // The window may have lost the activation to another program while the question was open.
  if (!destroyed_ && !cameraFailed_ && !prompt_.pending() && !isActiveWindow()) Deactivated();
}

void ReaderWindow::ReportMissingCamera(std::int32_t status) {
  cameraFailed_ = true;
  std::fprintf(stderr,
               "tagsprite: %s (camera status %d); TAGSPRITE_CAMERA_SOURCE chooses the camera, such as "
               "v4l2:/dev/video0, file:VIDEO or images:'FOLDER/*.png'\n",
               reader::kCameraErrorText, status);
  emit cameraFailed();
  // Shown once the activation has been handled, so the box's own activation changes find the
  // camera already given up.
  QTimer::singleShot(0, this, [this] {
    shell_->Deactivate();
    QMessageBox::critical(this, QString::fromUtf8(reader::kCameraErrorCaption),
                          QString::fromUtf8(reader::kCameraErrorText));
    exitCode_ = 1;
    close();
  });
}

void ReaderWindow::StopScanning() {
  prompt_.CancelOpen();
  shell_->decodeThread().StopDecodeThread();
  shell_->decodeThread().ScanEnabled() = 0;
}

void ReaderWindow::ShowAbout() {
  ReaderAboutBox about(this, hooks_.look.aboutTitle, hooks_.look.aboutVersionLine);
  if (about.exec() == 1) shell_->decodeThread().ScanEnabled() = 1;
}

void ReaderWindow::RunOnlineUpdate() {
  if (hooks_.onlineUpdate) hooks_.onlineUpdate();
  close();
}

void ReaderWindow::closeEvent(QCloseEvent* event) {
  // Questions still open are answered with Cancel first, so that stopping the decode thread
  // does not wait for them.
  prompt_.CancelAll();
  destroyed_ = true;
  shell_->Destroy();  // EndCapture, CloseCamera, the library freed
  if (hooks_.destroyFiles) hooks_.destroyFiles();
  event->accept();
}

void ReaderWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  PlacePreview();
}

void ReaderWindow::PlacePreview() {
  const reader::FrameSize size = shell_->capture().frameSize();
  const reader::ClientPoint origin =
      reader::PreviewPosition(width(), height(), menuBar()->sizeHint().height(), size.width, size.height);
  view_->SetPreviewOrigin(QPoint(origin.x, origin.y));
}

void ReaderWindow::ShowPreview(std::span<const std::uint8_t> preview, int width, int height) {
  view_->SetPreview(preview, width, height);
}

void ReaderWindow::ShowMessage(const std::string& text, const std::string& caption) {
  QMessageBox::warning(this, QString::fromStdString(caption), QString::fromStdString(text));
}

void ReaderWindow::PostQuit(int exitCode) {
  QMetaObject::invokeMethod(
      this,
      [this, exitCode] {
        exitCode_ = exitCode;
        close();
      },
      Qt::QueuedConnection);
}

void ReaderWindow::Beep() { QApplication::beep(); }

void ReaderWindow::InvalidateWindow() { view_->update(); }

}  // namespace reader_qt
