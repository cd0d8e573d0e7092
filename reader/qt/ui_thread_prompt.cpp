#include "reader/qt/ui_thread_prompt.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <condition_variable>

namespace reader_qt {

struct UiThreadPrompt::Question {
  QString text;
  QString caption;
  bool withCancel = false;
  QPointer<QMessageBox> box;
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  bool ok = false;
};

namespace {

QMessageBox::StandardButtons ButtonsFor(bool withCancel) {
  return withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
}

}  // namespace

UiThreadPrompt::UiThreadPrompt(QWidget* window, std::function<void()> answered)
    : window_(window), answered_(std::move(answered)) {}

UiThreadPrompt::~UiThreadPrompt() { CancelAll(); }

bool UiThreadPrompt::AskOkCancel(const std::string& text, const std::string& caption) {
  return Ask(text, caption, true);
}

void UiThreadPrompt::Show(const std::string& text, const std::string& caption) { Ask(text, caption, false); }

bool UiThreadPrompt::Ask(const std::string& text, const std::string& caption, bool withCancel) {
  QWidget* window = window_.data();
  if (window == nullptr || cancelled_) return false;
  auto question = std::make_shared<Question>();
  question->text = QString::fromStdString(text);
  question->caption = QString::fromStdString(caption);
  question->withCancel = withCancel;
  if (QThread::currentThread() == window->thread()) {
    QMessageBox box(QMessageBox::Question, question->caption, question->text, ButtonsFor(withCancel), window);
    return box.exec() == QMessageBox::Ok;
  }
  {
    std::lock_guard lock(mutex_);
    questions_.push_back(question);
  }
  ++pending_;
  QMetaObject::invokeMethod(window, [this, question] { Open(question); }, Qt::QueuedConnection);
  bool ok = false;
  {
    std::unique_lock lock(question->mutex);
    question->changed.wait(lock, [&question] { return question->done; });
    ok = question->ok;
  }
  --pending_;
  if (answered_ && window_ != nullptr) QMetaObject::invokeMethod(window_.data(), answered_, Qt::QueuedConnection);
  return ok;
}

void UiThreadPrompt::Open(const std::shared_ptr<Question>& question) {
  {
    std::lock_guard lock(question->mutex);
    if (question->done) return;  // cancelled before it could show
  }
  auto* box = new QMessageBox(question->withCancel ? QMessageBox::Question : QMessageBox::Information,
                              question->caption, question->text, ButtonsFor(question->withCancel), window_.data());
  box->setAttribute(Qt::WA_DeleteOnClose);
  question->box = box;
  QObject::connect(box, &QMessageBox::finished, box,
                   [this, question](int result) { Finish(question, result == QMessageBox::Ok); });
  box->open();
}

void UiThreadPrompt::Finish(const std::shared_ptr<Question>& question, bool ok) {
  {
    std::lock_guard lock(mutex_);
    questions_.erase(std::remove(questions_.begin(), questions_.end(), question), questions_.end());
  }
  std::lock_guard lock(question->mutex);
  if (question->done) return;
  question->done = true;
  question->ok = ok;
  question->changed.notify_all();
}

void UiThreadPrompt::CancelOpen() {
  std::vector<std::shared_ptr<Question>> open;
  {
    std::lock_guard lock(mutex_);
    open = questions_;
  }
  for (const std::shared_ptr<Question>& question : open) {
    Finish(question, false);
    if (question->box != nullptr) question->box->close();
  }
}

void UiThreadPrompt::CancelAll() {
  cancelled_ = true;
  CancelOpen();
}

}  // namespace reader_qt
