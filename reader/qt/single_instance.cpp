#include "reader/qt/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QLocalSocket>
#include <QThread>

namespace reader_qt {
namespace {

constexpr int kAttempts = 5;
constexpr int kLookAgainMs = 500;
constexpr int kSocketWaitMs = 1000;
const QByteArray kRaiseRequest = "raise\n";

// What makes the folder unfit for the lock: it must be a real folder (not a link) of this user
// that no one else may enter. Empty when it is fit; it is made with mode 0700 when missing.
QString FolderProblem(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  ::mkdir(path.constData(), 0700);
  struct stat info {};
  if (::lstat(path.constData(), &info) != 0) return QString::fromLocal8Bit(std::strerror(errno));
  if (S_ISLNK(info.st_mode)) return QStringLiteral("it is a symbolic link");
  if (!S_ISDIR(info.st_mode)) return QStringLiteral("it is not a folder");
  if (info.st_uid != ::getuid()) return QStringLiteral("it belongs to another user (uid %1)").arg(info.st_uid);
  if ((info.st_mode & 0077) != 0) {
    return QStringLiteral("other users may use it (mode %1)").arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
  }
  return {};
}

bool SameFile(int fd, const QByteArray& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

}  // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::AnswerConnection);
}

SingleInstance::~SingleInstance() {
  server_.close();  // removes the socket
  if (lockFd_ >= 0) {
    // Removed while still held: a later start that opened it before locks a file no longer
    // named, sees that and opens the name afresh (TakeLock).
    ::unlink(QFile::encodeName(lockPath()).constData());
    ::close(lockFd_);
  }
}

QString SingleInstance::DefaultFolder(const std::string& runtimeFolder) {
  if (!runtimeFolder.empty())
    return QFile::decodeName(QByteArray::fromStdString(runtimeFolder)) + QStringLiteral("/tagsprite");
  return QDir::tempPath() + QStringLiteral("/tagsprite-") + QString::number(::getuid());
}

QString SingleInstance::lockPath() const { return folder_ + QStringLiteral("/instance.lock"); }
QString SingleInstance::socketPath() const { return folder_ + QStringLiteral("/instance.socket"); }

SingleInstance::Outcome SingleInstance::Acquire() {
  problem_ = FolderProblem(folder_);
  if (!problem_.isEmpty()) return Outcome::kUnsafeFolder;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (TakeLock()) return Listen() ? Outcome::kFirst : Outcome::kGaveUp;
    if (AskRunningToRaise()) return Outcome::kRaisedRunning;
    QThread::msleep(kLookAgainMs);
    if (AskRunningToRaise()) return Outcome::kRaisedRunning;
  }
  return Outcome::kGaveUp;
}

bool SingleInstance::TakeLock() {
  const QByteArray path = QFile::encodeName(lockPath());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return false;
    }
    // The lock of an ended reader is taken over; one removed meanwhile by a reader ending now is
    // no lock at all.
    if (SameFile(fd, path)) {
      lockFd_ = fd;
      return true;
    }
    ::close(fd);
  }
  return false;
}

bool SingleInstance::Listen() {
  // Holding the lock, any socket left behind belongs to a reader that has ended.
  QLocalServer::removeServer(socketPath());
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  return server_.listen(socketPath());
}

bool SingleInstance::AskRunningToRaise() const {
  QLocalSocket socket;
  socket.connectToServer(socketPath());
  if (!socket.waitForConnected(kSocketWaitMs)) return false;
  socket.write(kRaiseRequest);
  const bool sent = socket.waitForBytesWritten(kSocketWaitMs);
  socket.disconnectFromServer();
  return sent;
}

void SingleInstance::AnswerConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (socket->readAll().contains(kRaiseRequest.trimmed())) emit raiseRequested();
    });
    // Bytes that arrived before readyRead was connected may not signal again, so they are read
    // here.
    if (socket->bytesAvailable() > 0 && socket->readAll().contains(kRaiseRequest.trimmed())) emit raiseRequested();
  }
}

}  // namespace reader_qt
