#pragma once
// One reader per user. The first start holds a lock file and listens on a local socket beside it;
// a later start finds the lock taken, asks the running reader through the socket to come to the
// front, and ends. An ending reader removes both; the lock of a reader that died is taken over. The folder is private
// to the user: $XDG_RUNTIME_DIR, else a 0700 folder of the user's own under the system temp dir.

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <string>

namespace reader_qt {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // kUnsafeFolder: the folder is a link, another user's or open to others (problem() says which).
  enum class Outcome { kFirst, kRaisedRunning, kGaveUp, kUnsafeFolder };

  explicit SingleInstance(QString folder, QObject* parent = nullptr);
  ~SingleInstance() override;

  // At most five attempts to become the first or reach the running one, each giving a running
  // reader that has not begun to listen yet 500 ms more.
  Outcome Acquire();

  // RUNTIME/tagsprite, where RUNTIME is the program's setting $XDG_RUNTIME_DIR; without one,
  // tagsprite-UID in the system's temporary folder.
  static QString DefaultFolder(const std::string& runtimeFolder);
  QString lockPath() const;
  QString folder() const { return folder_; }
  // Why the folder is unsafe, after kUnsafeFolder.
  QString problem() const { return problem_; }
  QString socketPath() const;

 signals:
  void raiseRequested();

 private:
  bool TakeLock();
  bool Listen();
  bool AskRunningToRaise() const;
  void AnswerConnection();

  QString folder_;
  QString problem_;
  int lockFd_ = -1;
  QLocalServer server_;
};

}  // namespace reader_qt
