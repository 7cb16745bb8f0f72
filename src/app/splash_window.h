// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Form4: the borderless splash window at start, reused as the about box.

#include <QDialog>

#include <functional>

#include "quendrel/identity.h"

class QLabel;
class QPushButton;
class QTimer;

namespace quendrel::app {

class TForm4 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm4(QWidget* parent = nullptr);

  // The window shown when "OK" closes the splash.
  void setGameWindow(QWidget* window) { gameWindow_ = window; }
  // Asked before "OK" closes the splash: makes the game window ready, or
  // returns false while it cannot be yet. The splash then stays, and "OK"
  // takes effect when WaitedForGameWindow is called.
  void setMakeGameWindowReady(std::function<bool()> ready) { makeReady_ = std::move(ready); }
  // "OK" was given while the game window was not ready: it takes effect now.
  void WaitedForGameWindow();

  void Timer1Timer();
  void Button1Click();
  void wwwLblClick();
  void mailLblClick();

  QLabel* VersionLbl;
  QLabel* wwwLbl;
  QLabel* mailLbl;
  QPushButton* Button1;
  QTimer* Timer1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape and the window manager's close answer like "OK".
  void reject() override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The constructor's steps, on the start panel in this order: the title
  // with its shadow, the version and rights, the web and mail addresses
  // (links), "OK"; then the three seconds' timer.
  void AddTitle(QWidget* panel);
  void AddVersion(QWidget* panel, const QFont& plain);
  void AddAddresses(QWidget* panel, const QFont& plain);
  void AddOkButton(QWidget* panel);
  void MakeTimer();

  QWidget* gameWindow_ = nullptr;
  std::function<bool()> makeReady_;
  bool splashPending_ = false;  // the first show starts the splash's count
  bool okWaiting_ = false;      // "OK" waits for the game window
  bool handedOver_ = false;     // the game window has shown after "OK"
};

}  // namespace quendrel::app
