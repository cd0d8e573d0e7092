#pragma once
// SIGTERM and SIGINT turned into a Qt signal on the window's thread, so that a reader asked to end
// closes its window as Quit does: the camera stopped, its files, socket and lock removed.

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace reader_qt {

class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  // Catches both signals for as long as it lives (one object at a time).
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

 signals:
  void terminationRequested();

 private:
  int fds_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace reader_qt
