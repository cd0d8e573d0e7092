/*
 * A caught signal writes one byte into a socket pair; the notifier on the other end then wakes the
 * event loop, which emits terminationRequested() outside the signal handler, where Qt calls are
 * allowed.
 */
#include "reader/qt/termination_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace reader_qt {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The write end, for the handler; only write() is called there.
volatile std::sig_atomic_t signalFd = -1;

void NoteSignal(int) {
  const char byte = 1;
  if (signalFd >= 0) [[maybe_unused]]
    const ssize_t ignored = ::write(signalFd, &byte, 1);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0) return;
  signalFd = fds_[0];
  notifier_ = std::make_unique<QSocketNotifier>(fds_[1], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    // Non-blocking reads end the loop once the socket is empty. Signals close together may give
    // one emission; bytes left unread would wake the notifier again.
    while (::read(fds_[1], bytes, sizeof bytes) > 0) {
    }
    emit terminationRequested();
  });
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
  // Default actions come back first, so that no handler writes to a descriptor closed below.
  for (const int signal : kSignals) std::signal(signal, SIG_DFL);
  signalFd = -1;
  notifier_.reset();
  for (const int fd : fds_) {
    if (fd >= 0) ::close(fd);
  }
}

}  // namespace reader_qt
