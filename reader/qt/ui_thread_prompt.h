#pragma once
// The reader's questions, asked from the decode thread and shown by the window's thread: the
// decode thread waits for the answer while the window keeps running its event loop, so the
// window never freezes. While a question is pending the window keeps the camera running (see
// ReaderWindow), so a deactivation by the message box never waits on the thread that waits for
// the message box; a window that closes first cancels the questions.

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>

#include "reader/shell_prompt.h"

namespace reader_qt {

class UiThreadPrompt : public reader::ShellPrompt {
 public:
  explicit UiThreadPrompt(QWidget* window) : window_(window) {}

  bool AskOkCancel(const std::string& text, const std::string& caption) override;
  void Show(const std::string& text, const std::string& caption) override;

  // Questions asked and not yet answered (on any thread).
  bool pending() const { return pending_.load() > 0; }
  // Answers the open question and every later one with Cancel.
  void CancelAll();

 private:
  // Runs `show` on the window's thread and returns its result; false when cancelled.
  bool OnWindowThread(const std::function<bool(QWidget*)>& show);

  QPointer<QWidget> window_;
  std::atomic<int> pending_{0};
  std::atomic<bool> cancelled_{false};
};

}  // namespace reader_qt
