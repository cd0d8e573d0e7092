#include "reader/qt/reader_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

#include "reader/core/resource_ids.h"
#include "reader/qt/qt_text.h"
#include "reader/qt/reader_about_box.h"
#include "reader/qt/reader_texts.h"
#include "reader/shell/camera_preview_layout.h"

namespace reader_qt {
namespace {

constexpr int kMainMenuBar = 302;
constexpr int kQuitCommand = 303;
constexpr int kOnlineUpdateCommand = 40035;
constexpr int kSourceWatchMs = 200;
constexpr const char* kSourceEndedText = "The camera source has ended";
constexpr const char* kSourceFailedText = "The camera source failed";

// A window without the core's handler previews and decodes, and acts on nothing.
class IgnoringHandler final : public reader::DecodeResultHandler {
 public:
  std::size_t RecordSize() const override { return 1; }
  void Classify(std::span<std::uint8_t>, reader_engine::EngineResult&, std::int32_t) override {}
  void Dispatch(std::span<std::uint8_t>) override {}
};

// The built-in resources are static, so the reference stays valid for as long as a window keeps
// it. They are built on the first call even when the hooks bring their own.
const reader::ResourceModule& ResourcesOf(const ReaderWindowHooks& hooks) {
  static const reader::ResourceModule builtIn = reader::ResourceModule::BuiltIn();
  return hooks.resources != nullptr ? *hooks.resources : builtIn;
}

}  // namespace

// Returns null when the hooks make their own decode thread, because MakeShell then builds the
// shell from that thread and never dereferences handler_.
std::unique_ptr<reader::DecodeResultHandler> ReaderWindow::MakeHandler() {
  if (hooks_.makeDecodeThread) return nullptr;
  if (!hooks_.makeHandler) return std::make_unique<IgnoringHandler>();
  return hooks_.makeHandler(reader::DispatchSeams{prompt_, *this, &webDialogs_});
}

std::unique_ptr<reader::ReaderShell> ReaderWindow::MakeShell() {
  reader::ShellView& view = *this;
  if (!hooks_.makeDecodeThread) return std::make_unique<reader::ReaderShell>(view, *handler_, hooks_.shell.frameSize);
  return std::make_unique<reader::ReaderShell>(
      view, hooks_.makeDecodeThread(reader::DispatchSeams{prompt_, *this, &webDialogs_}), hooks_.shell.frameSize);
}

ReaderWindow::ReaderWindow(ReaderWindowHooks hooks, QWidget* parent)
    : QMainWindow(parent),
      hooks_(std::move(hooks)),
      resources_(ResourcesOf(hooks_)),
      view_(new ReaderView(this)),
      prompt_(this, [this] { AfterQuestion(); }),
      webDialogs_(resources_, prompt_),
      handler_(MakeHandler()),
      shell_(MakeShell()) {
  setWindowTitle(QString::fromUtf8(hooks_.look != nullptr ? hooks_.look->title : kWindowTitle));
  setCentralWidget(view_);
  if (hooks_.look != nullptr) {
    view_->SetAimingMarks(hooks_.look->aimingMarks);
    view_->SetLogoOverPreview(hooks_.look->logoOverPreview);
    BuildLookMenus(*hooks_.look);
  } else {
    BuildMenus();
  }
  const reader::FrameSize frame = shell_->capture().frameSize();
  const reader::WindowSize size =
      reader::WindowSizeForPreview({kWindowWidth, kWindowHeight}, frame.width, frame.height);
  resize(size.width, size.height);
  PlacePreview();
  sourceWatch_.setInterval(kSourceWatchMs);
  connect(&sourceWatch_, &QTimer::timeout, this, &ReaderWindow::WatchSource);
}

ReaderWindow::~ReaderWindow() {
  prompt_.CancelAll();  // a decode thread waiting for an answer must not hold up the stop
  // closeEvent has already destroyed the shell if the window was closed; this covers a window that
  // never was, such as one whose Create failed.
  if (!destroyed_) shell_->Destroy();
}

// Another build's menus: its own texts, the online update only when it names one.
void ReaderWindow::BuildLookMenus(const ReaderWindowLook& look) {
  QMenu* options = menuBar()->addMenu(QString::fromUtf8(look.optionsMenu));
  quit_ = options->addAction(QString::fromUtf8(look.quit));
  if (look.onlineUpdate != nullptr) {
    onlineUpdate_ = options->addAction(QString::fromUtf8(look.onlineUpdate));
    // The item stays visible but disabled when no update hook was given.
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

void ReaderWindow::BuildMenus() {
  QMenu* options = menuBar()->addMenu(ToQString(resources_.String(reader::kSoftKeyOptions)));
  quit_ = options->addAction(ToQString(resources_.MenuItem(kMainMenuBar, kQuitCommand)));
  onlineUpdate_ = options->addAction(ToQString(resources_.MenuItem(kMainMenuBar, kOnlineUpdateCommand)));
  onlineUpdate_->setEnabled(static_cast<bool>(hooks_.onlineUpdate));
  about_ = menuBar()->addAction(ToQString(resources_.String(reader::kSoftKeyAbout)));
  connect(quit_, &QAction::triggered, this, [this] {
    StopScanning();
    close();
  });
  connect(about_, &QAction::triggered, this, [this] {
    StopScanning();
    ShowAbout();
  });
  connect(onlineUpdate_, &QAction::triggered, this, &ReaderWindow::RunOnlineUpdate);
}

// The temporary folder is prepared only once the camera library is bound, so a failed start does
// not touch it.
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
  // Once the camera has been given up or the shell destroyed, activation changes must not start it
  // again.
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
  // A capture that did not begin says why when the library tells it (a second activation while
  // capturing begins nothing and tells nothing).
  const std::string cause = opened != 0 || !begun ? shell_->CameraErrorText() : std::string();
  if (opened != 0 || !cause.empty()) {
    ReportCameraFailure(opened, cause);
    return;
  }
  if (begun) {
    view_->SetNotice({});
    sourceWatch_.start();
  }
}

void ReaderWindow::Deactivated() {
  sourceWatch_.stop();
  prompt_.CancelOpen();
  shell_->Deactivate();
}

void ReaderWindow::WatchSource() {
  if (destroyed_ || cameraFailed_ || !shell_->SourceEnded()) return;
  sourceWatch_.stop();
  const std::string cause = shell_->CameraErrorText();
  if (cause.empty()) {
    const std::string skipped = shell_->SkippedEntriesText();
    view_->SetNotice(QString::fromUtf8(kSourceEndedText) +
                     (skipped.empty() ? QString() : QStringLiteral("\nSkipped: ") + QString::fromStdString(skipped)));
  } else {
    ReportCameraFailure(0, cause);
  }
}

void ReaderWindow::AfterQuestion() {
  // The window may have lost the activation to another program while the question was open.
  if (!destroyed_ && !cameraFailed_ && !prompt_.pending() && !isActiveWindow()) Deactivated();
}

void ReaderWindow::ReportCameraFailure(std::int32_t status, const std::string& cause) {
  cameraFailed_ = true;
  sourceWatch_.stop();
  const char* text = shell_->SourceDeliveredFrames() ? kSourceFailedText : reader::kCameraErrorText;
  std::fprintf(stderr,
               "%s: %s%s%s (camera status %d); TAGSPRITE_CAMERA_SOURCE chooses the camera, such as "
               "v4l2:/dev/video0, file:VIDEO or images:'FOLDER/*.png'\n",
               qPrintable(QCoreApplication::applicationName()), text, cause.empty() ? "" : ": ", cause.c_str(), status);
  emit cameraFailed();
  // Shown once the activation has been handled, so the box's own activation changes find the
  // camera already given up.
  QTimer::singleShot(0, this, [this, text, cause] {
    shell_->Deactivate();
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(reader::kCameraErrorCaption), QString::fromUtf8(text),
                    QMessageBox::Ok, this);
    box.setInformativeText(QString::fromStdString(cause));
    box.exec();
    exitCode_ = 1;
    close();
  });
}

// Cancelling comes first because a decode thread waiting for an answer could not stop. The scan
// flag is cleared last, and ShowAbout sets it again after OK.
void ReaderWindow::StopScanning() {
  prompt_.CancelOpen();
  shell_->decodeThread().StopDecodeThread();
  shell_->decodeThread().ScanEnabled() = 0;
}

void ReaderWindow::ShowAbout() {
  ReaderAboutBox about(this, hooks_.look != nullptr ? hooks_.look->aboutTitle : nullptr,
                       hooks_.look != nullptr ? hooks_.look->aboutVersionLine : nullptr);
  // However the box is closed (OK, Escape, the window's close button), decoding resumes.
  about.exec();
  shell_->decodeThread().ScanEnabled() = 1;
}

void ReaderWindow::RunOnlineUpdate() {
  // The hook runs while the window and its shell still exist; closing afterwards destroys them.
  // The window closes even without a hook.
  if (hooks_.onlineUpdate) hooks_.onlineUpdate(*this);
  close();
}

void ReaderWindow::closeEvent(QCloseEvent* event) {
  // Questions still open are answered with Cancel first, so that stopping the decode thread
  // does not wait for them.
  prompt_.CancelAll();
  destroyed_ = true;
  sourceWatch_.stop();
  shell_->Destroy();  // EndCapture, CloseCamera, the library freed
  if (hooks_.destroyFiles) hooks_.destroyFiles();
  event->accept();
}

void ReaderWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  PlacePreview();
}

// Uses the menu bar's size hint because the constructor calls this before the bar has been laid
// out. Each resize computes the origin again from the shell's frame size.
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

// Queued, so the caller returns before the window closes. A direct close() would run closeEvent,
// and with it the shell's teardown, inside the caller, which may be the decode thread being
// stopped. It also means exitCode_ is written on the window's thread.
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
