// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/quit_signals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace quendrel::app {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// [0] is written by the handler, [1] read by the notifier.
int g_socket[2] = {-1, -1};

extern "C" void OnQuitSignal(int signal) {
  const int saved = errno;
  const char number = static_cast<char>(signal);
  // Nothing else is safe here; a full socket already holds a pending quit.
  [[maybe_unused]] const ssize_t written = ::write(g_socket[0], &number, 1);
  errno = saved;
}

}  // namespace

bool InstallQuitSignalHandlers() {
  if (g_socket[0] < 0 &&
      ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_socket) != 0) {
    return false;
  }
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // The handler is removed once it has run: a second signal has its default
  // effect and ends a close that hangs.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  bool ok = true;
  for (const int signal : kQuitSignals) ok = ::sigaction(signal, &action, nullptr) == 0 && ok;
  return ok;
}

QuitSignalNotifier::QuitSignalNotifier(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (g_socket[1] < 0) return;
  notifier_ = new QSocketNotifier(g_socket[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &QuitSignalNotifier::Drain);
}

void QuitSignalNotifier::Drain() {
  char numbers[16];
  bool any = false;
  while (::read(g_socket[1], numbers, sizeof numbers) > 0) any = true;
  if (any && onSignal_) onSignal_();
}

}  // namespace quendrel::app
