// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel's picture buttons under the pointer and the keyboard: lit
// as the pointer enters them, run as it is released over them.
#include "app/game_window.h"
#include "app/image_view.h"

namespace quendrel::app {

void TForm1::Image2MouseMove(int x, int y) {
  switch (Buttons.Image2MouseMove(x, y, GameState.GameStatus)) {
    case render::PanelButtons::Move::Same:
      return;
    case render::PanelButtons::Move::Entered:
      PlaySound(game::Sound::Menu);
      Image2->setCursor(Qt::PointingHandCursor);
      break;
    case render::PanelButtons::Move::Left:
      Image2->unsetCursor();
      break;
  }
  Image2->update();
}

void TForm1::Image2MouseUp() { PanelButtonCommand(Buttons.HotButton); }

void TForm1::LightPanelButton(int button) {
  Buttons.LightButton(button, GameState.GameStatus);
  Image2->update();
}

void TForm1::PanelButtonCommand(int button) {
  // Exit closes at once, even during a landing, like the close box.
  if (button == render::kExitButton) {
    Exit1Click();
    return;
  }
  if (PutAsideDuringLanding([this, button] { PanelButtonClick(button); })) return;
  PanelButtonClick(button);
}

void TForm1::PanelButtonClick(int button) {
  switch (button) {
    case render::kAboutButton:
      About1Click();
      break;
    case render::kHelpButton:
      Contents1Click();
      break;
    case render::kSoundButton:
      MenuSoundClick();
      break;
    case render::kOptionsButton:
      OptionsWindow1Click();
      break;
    case render::kExitButton:
      Exit1Click();
      break;
    case render::kPlayButton:
      if (GameState.GameStatus == game::kPaused) {
        Pause1Click();
      } else {
        StartStop1Click();
      }
      break;
    default:
      break;
  }
}

}  // namespace quendrel::app
