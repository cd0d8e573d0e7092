#pragma once
// tagsprite's main window: the menu bar ("選項" with "離開" and " 線上更新", and "關於"), the preview
// view, and the shell whose camera and decode thread run while the window is active.

#include <QAction>
#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>

#include "reader/core/resource_module.h"
#include "reader/qt/reader_texts.h"
#include "reader/qt/reader_view.h"
#include "reader/qt/ui_thread_prompt.h"
#include "reader/qt/ui_thread_web_dialogs.h"
#include "reader/shell/decode_loop.h"
#include "reader/shell/dispatch_seams.h"
#include "reader/shell/reader_shell.h"

namespace reader_qt {

// What the window leaves to the reader's core, wired in by the program.
struct ReaderWindowHooks {
  reader::ShellSettings shell;  // the camera library (bound by the program) and the frame size
  // Makes the decode thread's classifier and dispatcher, which ask through the window's prompt
  // and dialogs; without it decoded symbols are not acted on.
  reader::DecodeResultHandlerFactory makeHandler;
  // The localised menus, soft keys and dialogs; none: the built-in texts. Must outlive the window.
  const reader::ResourceModule* resources = nullptr;
  std::function<void()> prepareTempFolder;                // at creation, after the camera library is bound
  std::function<void(reader::MainWindow&)> onlineUpdate;  // " 線上更新"; the item is disabled without it
  std::function<void()> destroyFiles;                     // at the end: the contact file of the last run
  // Another build's decode thread in place of the reader's loop and handler.
  std::function<reader::DecodeThreadFactory(const reader::DispatchSeams& seams)> makeDecodeThread;
  // Another build's title, menus and preview; none: the reader's (menus from the resources).
  const ReaderWindowLook* look = nullptr;
};

class ReaderWindow : public QMainWindow, private reader::ShellView, private reader::MainWindow {
  Q_OBJECT

 public:
  explicit ReaderWindow(ReaderWindowHooks hooks, QWidget* parent = nullptr);
  ~ReaderWindow() override;

  // Binds the camera library and prepares the temp folder; false (error() says why) when the
  // library or one of its functions is missing.
  bool Create(const std::string& libraryPath);
  const std::string& error() const { return shell_->error(); }

  reader::ReaderShell& shell() { return *shell_; }
  ReaderView* view() const { return view_; }
  UiThreadPrompt& prompt() { return prompt_; }
  QAction* quitAction() const { return quit_; }
  QAction* onlineUpdateAction() const { return onlineUpdate_; }
  QAction* aboutAction() const { return about_; }
  // The exit status the program ends with: 0, or 1 after a missing camera was reported.
  int exitCode() const { return exitCode_; }

  // Brings the window to the front, as a second start asks.
  void Raise();

 signals:
  void cameraFailed();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::unique_ptr<reader::DecodeResultHandler> MakeHandler();
  std::unique_ptr<reader::ReaderShell> MakeShell();
  void BuildLookMenus(const ReaderWindowLook& look);
  void BuildMenus();
  void Activated();
  void Deactivated();
  void AfterQuestion();
  // "Could not open camera" (or, after frames came, that the source failed) with the cause the
  // camera library tells, then the window closes with status 1.
  void ReportCameraFailure(std::int32_t status, const std::string& cause);
  // While capturing: the end of the source is shown, its failure reported.
  void WatchSource();
  // Commands 303 and 40001 stop decoding before they run.
  void StopScanning();
  void ShowAbout();
  void RunOnlineUpdate();
  void PlacePreview();

  // reader::ShellView
  void ShowPreview(std::span<const std::uint8_t> preview, int width, int height) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  void PostQuit(int exitCode) override;
  void Beep() override;
  void InvalidateWindow() override;

  // reader::MainWindow: an action's close request, posted from the decode thread.
  void PostClose() override { PostQuit(0); }

  ReaderWindowHooks hooks_;
  const reader::ResourceModule& resources_;
  ReaderView* view_ = nullptr;
  QAction* quit_ = nullptr;
  QAction* onlineUpdate_ = nullptr;
  QAction* about_ = nullptr;
  UiThreadPrompt prompt_;
  UiThreadWebDialogs webDialogs_;
  std::unique_ptr<reader::DecodeResultHandler> handler_;
  std::unique_ptr<reader::ReaderShell> shell_;
  QTimer sourceWatch_;
  bool cameraFailed_ = false;
  bool destroyed_ = false;
  int exitCode_ = 0;
};

}  // namespace reader_qt
