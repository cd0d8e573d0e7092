#include "reader/qt/ui_thread_prompt.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

namespace reader_qt {

bool UiThreadPrompt::OnWindowThread(const std::function<bool(QWidget*)>& show) {
  QWidget* window = window_.data();
  if (window == nullptr || cancelled_) return false;
  ++pending_;
  auto run = [this, &show]() -> bool {
    QWidget* owner = window_.data();
    return owner != nullptr && !cancelled_ && show(owner) && !cancelled_;
  };
  bool answer = false;
  if (QThread::currentThread() == window->thread()) {
    answer = run();
  } else {
    QMetaObject::invokeMethod(window, [&answer, &run] { answer = run(); }, Qt::BlockingQueuedConnection);
  }
  --pending_;
  return answer;
}

void UiThreadPrompt::CancelAll() {
  cancelled_ = true;
  if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
}

bool UiThreadPrompt::AskOkCancel(const std::string& text, const std::string& caption) {
  return OnWindowThread([&](QWidget* owner) {
    return QMessageBox::question(owner, QString::fromStdString(caption), QString::fromStdString(text),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
  });
}

void UiThreadPrompt::Show(const std::string& text, const std::string& caption) {
  OnWindowThread([&](QWidget* owner) {
    QMessageBox::information(owner, QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok);
    return true;
  });
}

}  // namespace reader_qt
