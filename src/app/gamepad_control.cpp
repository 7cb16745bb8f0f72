// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/gamepad_control.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include "app/game_window.h"
#include "app/splash_window.h"
#include "game/key_commands.h"

namespace quendrel::app {

using input::PadCommand;

GamepadControl::GamepadControl(TForm1& window, TForm4& splash,
                               std::unique_ptr<input::ControllerSource> source)
    : window_(window),
      splash_(splash),
      gamepads_(std::move(source), {.gameRunning = [this] { return window_.Core.IsRunning(); },
                                    .run = [this](PadCommand command) { Run(command); }}) {
  for (QWidget* w : {static_cast<QWidget*>(&splash_), static_cast<QWidget*>(&window_)}) {
    if (w->windowHandle()) WatchForExposure(w->windowHandle());
    w->installEventFilter(this);
  }
}

GamepadControl::~GamepadControl() = default;

void GamepadControl::WatchForExposure(QWindow* window) {
  if (window->isExposed()) {
    StartSoon();
  } else {
    window->installEventFilter(this);
  }
}

void GamepadControl::StartSoon() {
  // After the frame on the screen: the start loads SDL.
  QTimer::singleShot(0, this, [this] {
    if (Started()) return;
    for (QWidget* w : {static_cast<QWidget*>(&splash_), static_cast<QWidget*>(&window_)}) {
      w->removeEventFilter(this);
      if (w->windowHandle()) w->windowHandle()->removeEventFilter(this);
    }
    gamepads_.Start();
  });
}

bool GamepadControl::eventFilter(QObject* watched, QEvent* event) {
  // A window shown gets its platform window, which is exposed when it is
  // on the screen; the source starts after that first frame.
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    if (QWindow* handle = static_cast<QWidget*>(watched)->windowHandle()) WatchForExposure(handle);
  } else if (event->type() == QEvent::Expose && watched->isWindowType() &&
             static_cast<QWindow*>(watched)->isExposed()) {
    StartSoon();
  }
  return QObject::eventFilter(watched, event);
}

void GamepadControl::Run(PadCommand command) {
  // A dialog holds the input, as it holds the keys; and the game answers
  // only while it has the focus.
  if (QApplication::activeModalWidget() || !QApplication::activeWindow()) return;
  if (command == PadCommand::Play) {
    // On the splash: "OK", then a new game in the game window.
    if (splash_.isVisible()) splash_.Button1Click();
    if (!window_.Core.IsRunning()) window_.StartStop1Click();
    return;
  }
  if (!window_.isVisible()) return;
  switch (command) {
    case PadCommand::MoveLeft:
      window_.PlayCommand(game::kMoveLeft);
      break;
    case PadCommand::MoveRight:
      window_.PlayCommand(game::kMoveRight);
      break;
    case PadCommand::Rotate:
      window_.PlayCommand(game::kRotate);
      break;
    case PadCommand::Drop:
      window_.PlayCommand(game::kDrop);
      break;
    case PadCommand::Pause:
      window_.Pause1Click();
      break;
    case PadCommand::Stop:
      window_.AskStop();
      break;
    case PadCommand::Play:
      break;
  }
}

}  // namespace quendrel::app
