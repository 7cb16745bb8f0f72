// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Game controllers in the game: the commands of input::Gamepads carried out
// on the game window as its keys and menu commands are, from the splash on.
//
// The source starts once the first of the two windows (the splash or the
// game window) has been put on the screen, so start-up loads nothing for
// controllers before the first window.

#include <QObject>

#include <memory>

#include "input/controller_source.h"
#include "input/gamepads.h"

class QWindow;

namespace quendrel::app {

class TForm1;
class TForm4;

class GamepadControl : public QObject {
  Q_OBJECT
 public:
  GamepadControl(TForm1& window, TForm4& splash, std::unique_ptr<input::ControllerSource> source);
  ~GamepadControl() override;

  bool Started() const { return gamepads_.Started(); }
  // Carries a command out, as long as the game has the input: no dialog is
  // open over it and one of the program's windows has the focus.
  void Run(input::PadCommand command);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchForExposure(QWindow* window);
  void StartSoon();

  TForm1& window_;
  TForm4& splash_;
  input::Gamepads gamepads_;
};

}  // namespace quendrel::app
