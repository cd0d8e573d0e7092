#include "reader/qt/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QThread>

namespace reader_qt {
namespace {

constexpr int kAttempts = 5;
constexpr int kLookAgainMs = 500;
constexpr int kSocketWaitMs = 1000;
const QByteArray kRaiseRequest = "raise\n";

// A folder only this user can enter; nothing when it is someone else's or open to others.
bool EnsurePrivateFolder(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  ::mkdir(path.constData(), 0700);
  struct stat info {};
  return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & 0077) == 0;
}

}  // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::AnswerConnection);
}

SingleInstance::~SingleInstance() {
  server_.close();
  if (lockFd_ >= 0) ::close(lockFd_);
}

QString SingleInstance::DefaultFolder(const std::string& runtimeFolder) {
  if (!runtimeFolder.empty())
    return QFile::decodeName(QByteArray::fromStdString(runtimeFolder)) + QStringLiteral("/tagsprite");
  return QDir::tempPath() + QStringLiteral("/tagsprite-") + QString::number(::getuid());
}

QString SingleInstance::lockPath() const { return folder_ + QStringLiteral("/instance.lock"); }
QString SingleInstance::socketPath() const { return folder_ + QStringLiteral("/instance.socket"); }

SingleInstance::Outcome SingleInstance::Acquire() {
  if (!EnsurePrivateFolder(folder_)) return Outcome::kGaveUp;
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
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  lockFd_ = fd;
  return true;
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
    if (socket->bytesAvailable() > 0 && socket->readAll().contains(kRaiseRequest.trimmed())) emit raiseRequested();
  }
}

}  // namespace reader_qt
