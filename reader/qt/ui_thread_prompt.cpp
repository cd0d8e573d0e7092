/*
 * Carries a dialog from an asking thread to the window's thread and its result back. RunDialog
 * queues Open on the window's thread and sleeps on the question's condition variable; Open shows
 * the box without blocking, and Finish stores the outcome and wakes the sleeper. CancelOpen ends
 * questions through the same Finish, without a dialog. mutex_ guards the list of questions, and
 * each question's own mutex guards its outcome; Finish never holds both at once.
 */
#include "reader/qt/ui_thread_prompt.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <condition_variable>

#include "reader/qt/qt_text.h"

namespace reader_qt {

// Shared by the waiting thread, the queued Open call and the dialog's finished handler, so it
// lives until the last of them lets go. The QPointer turns null when the dialog deletes itself on
// close.
struct UiThreadPrompt::Question {
  DialogMaker make;
  ResultReader read;
  QPointer<QDialog> dialog;
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  bool answered = false;
};

namespace {

UiThreadPrompt::DialogMaker MessageBox(std::u16string_view text, std::u16string_view caption, QMessageBox::Icon icon,
                                       QMessageBox::StandardButtons buttons) {
  return [text = ToQString(text), caption = ToQString(caption), icon, buttons](QWidget* owner) -> QDialog* {
    return new QMessageBox(icon, caption, text, buttons, owner);
  };
}

}  // namespace

UiThreadPrompt::UiThreadPrompt(QWidget* window, std::function<void()> answered)
    : window_(window), answered_(std::move(answered)) {}

UiThreadPrompt::~UiThreadPrompt() { CancelAll(); }

bool UiThreadPrompt::AskOkCancel(std::u16string_view text, std::u16string_view caption) {
  bool ok = false;
  RunDialog(MessageBox(text, caption, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel),
            [&ok](QDialog&, int result) { ok = result == QMessageBox::Ok; });
  return ok;
}

void UiThreadPrompt::Show(std::u16string_view text, std::u16string_view caption, reader::PromptIcon icon) {
  const QMessageBox::Icon shown =
      icon == reader::PromptIcon::kInformation ? QMessageBox::Information : QMessageBox::NoIcon;
  RunDialog(MessageBox(text, caption, shown, QMessageBox::Ok), [](QDialog&, int) {});
}

bool UiThreadPrompt::RunDialog(const DialogMaker& make, const ResultReader& read) {
  QWidget* window = window_.data();
  if (window == nullptr || cancelled_) return false;
  // Waiting here for a queued call to this same thread would never end, so the dialog runs its own
  // event loop instead. Such a dialog is not counted in pending_ nor listed for CancelOpen.
  if (QThread::currentThread() == window->thread()) {
    const std::unique_ptr<QDialog> dialog(make(window));
    read(*dialog, dialog->exec());
    return true;
  }
  auto question = std::make_shared<Question>();
  question->make = make;
  question->read = read;
  {
    std::lock_guard lock(mutex_);
    questions_.push_back(question);
  }
  ++pending_;
  QMetaObject::invokeMethod(
      window, [this, question] { Open(question); }, Qt::QueuedConnection);
  bool answered = false;
  {
    std::unique_lock lock(question->mutex);
    // The predicate covers an answer given before the wait begins, as well as spurious wake-ups.
    question->changed.wait(lock, [&question] { return question->done; });
    answered = question->answered;
  }
  --pending_;
  // Queued after the count has dropped, so the callback no longer finds this question pending.
  if (answered_ && window_ != nullptr) QMetaObject::invokeMethod(window_.data(), answered_, Qt::QueuedConnection);
  return answered;
}

void UiThreadPrompt::Open(const std::shared_ptr<Question>& question) {
  {
    std::lock_guard lock(question->mutex);
    if (question->done) return;  // cancelled before it could show
  }
  QDialog* dialog = question->make(window_.data());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  question->dialog = dialog;
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [this, question, dialog](int result) { Finish(question, dialog, result); });
  dialog->open();
}

void UiThreadPrompt::Finish(const std::shared_ptr<Question>& question, QDialog* dialog, int result) {
  {
    std::lock_guard lock(mutex_);
    questions_.erase(std::remove(questions_.begin(), questions_.end(), question), questions_.end());
  }
  std::lock_guard lock(question->mutex);
  // The first outcome wins. Closing a cancelled box emits finished and comes here a second time,
  // and its result must not be read, as the asking thread may have returned already.
  if (question->done) return;
  // Read under the question's lock: the asking thread, and what `read` writes into, wait for it.
  if (dialog != nullptr) question->read(*dialog, result);
  question->done = true;
  question->answered = dialog != nullptr;
  question->changed.notify_all();
}

void UiThreadPrompt::CancelOpen() {
  std::vector<std::shared_ptr<Question>> open;
  {
    std::lock_guard lock(mutex_);
    // Works on a copy, because Finish locks mutex_ itself and erases from questions_.
    open = questions_;
  }
  for (const std::shared_ptr<Question>& question : open) {
    Finish(question, nullptr, QDialog::Rejected);
    if (question->dialog != nullptr) question->dialog->close();
  }
}

void UiThreadPrompt::CancelAll() {
  cancelled_ = true;
  CancelOpen();
}

}  // namespace reader_qt
