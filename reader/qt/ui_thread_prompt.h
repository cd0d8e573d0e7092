#pragma once
// The reader's questions and dialogs, asked from the decode thread and shown by the window's
// thread: the box opens without blocking the window's event loop, and the decode thread waits for
// the answer, so the window never freezes. Every question can be answered with Cancel from the
// window's side (CancelOpen), which is how stopping the decode thread never waits on a thread
// that waits for a dialog.

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "reader/core/platform_interfaces.h"

namespace reader_qt {

class UiThreadPrompt : public reader::Prompt {
 public:
  // Makes the dialog, owned by `owner`; runs on the window's thread.
  using DialogMaker = std::function<QDialog*(QWidget* owner)>;
  // Reads the result of the dialog that finished with `result`; runs on the window's thread, and
  // never after the question was cancelled.
  using ResultReader = std::function<void(QDialog& dialog, int result)>;

  // `answered` runs on the window's thread after each question of the decode thread.
  explicit UiThreadPrompt(QWidget* window, std::function<void()> answered = {});
  ~UiThreadPrompt() override;

  bool AskOkCancel(std::u16string_view text, std::u16string_view caption) override;
  void Show(std::u16string_view text, std::u16string_view caption, reader::PromptIcon icon) override;

  // Shows the dialog `make` makes on the window's thread and waits until it is finished; true
  // when `read` was given its result, false when the question was cancelled.
  bool RunDialog(const DialogMaker& make, const ResultReader& read);

  // Questions asked and not yet answered.
  bool pending() const { return pending_.load() > 0; }
  // Answers every question asked so far with Cancel and closes its box.
  void CancelOpen();
  // CancelOpen, and every later question is answered with Cancel at once (the window closes).
  void CancelAll();

 private:
  struct Question;
  void Open(const std::shared_ptr<Question>& question);
  // Ends the question: with the dialog's result read (`dialog` given), or cancelled.
  void Finish(const std::shared_ptr<Question>& question, QDialog* dialog, int result);

  QPointer<QWidget> window_;
  std::function<void()> answered_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<Question>> questions_;
  std::atomic<int> pending_{0};
  std::atomic<bool> cancelled_{false};
};

}  // namespace reader_qt
