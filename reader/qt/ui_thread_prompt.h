#pragma once
// The reader's questions, asked from the decode thread and shown by the window's thread: the
// box opens without blocking the window's event loop, and the decode thread waits for the
// answer, so the window never freezes. Every question can be answered with Cancel from the
// window's side (CancelOpen), which is how stopping the decode thread never waits on a thread
// that waits for a message box.

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "reader/shell_prompt.h"

namespace reader_qt {

class UiThreadPrompt : public reader::ShellPrompt {
 public:
  // `answered` runs on the window's thread after each question of the decode thread.
  explicit UiThreadPrompt(QWidget* window, std::function<void()> answered = {});
  ~UiThreadPrompt() override;

  bool AskOkCancel(const std::string& text, const std::string& caption) override;
  void Show(const std::string& text, const std::string& caption) override;

  // Questions asked and not yet answered.
  bool pending() const { return pending_.load() > 0; }
  // Answers every question asked so far with Cancel and closes its box.
  void CancelOpen();
  // CancelOpen, and every later question is answered with Cancel at once (the window closes).
  void CancelAll();

 private:
  struct Question;
  bool Ask(const std::string& text, const std::string& caption, bool withCancel);
  void Open(const std::shared_ptr<Question>& question);
  void Finish(const std::shared_ptr<Question>& question, bool ok);

  QPointer<QWidget> window_;
  std::function<void()> answered_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<Question>> questions_;
  std::atomic<int> pending_{0};
  std::atomic<bool> cancelled_{false};
};

}  // namespace reader_qt
