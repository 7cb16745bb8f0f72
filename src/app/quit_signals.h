// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// SIGTERM, SIGINT and SIGHUP end the game the way its close box does: the
// handler only writes the signal's number into a socket, and a notifier on
// the GUI thread reads it and runs the normal close, which saves everything.
//
//   InstallQuitSignalHandlers();          // first thing in main()
//   ...create the windows...
//   QuitSignalNotifier quit([&] { gameWindow->close(); });
//
// A signal that arrives before the notifier exists waits in the socket. A
// second signal of the same kind ends the process at once, in case the close
// itself hangs.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace quendrel::app {

// Installs the handlers; false when the socket or a handler cannot be set up
// (the signals then keep their default action).
bool InstallQuitSignalHandlers();

class QuitSignalNotifier : public QObject {
 public:
  explicit QuitSignalNotifier(std::function<void()> onSignal, QObject* parent = nullptr);

 private:
  void Drain();

  std::function<void()> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quendrel::app
