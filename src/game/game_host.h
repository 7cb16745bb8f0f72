// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Everything the game core does to the outside world goes through three
// narrow interfaces, one per purpose: the board (drawing the well), the
// side panel (numbers, preview, play/stop face, pause label) and the
// session (the animation wait, the timer, sounds, the stop question, the
// options and the end of a game). The game window implements all three,
// tests fake them; a host may also hand each part to an object of its own.

#include <array>
#include <cstdint>

#include "game/game_state.h"
#include "game/play_face.h"

namespace quendrel::game {

enum class Sound {
  Click,    // a falling ball rolls a step sideways; dropped while it still sounds
  LevelUp,  // the level rises
  Menu,     // the pointer moves onto a side-panel button; dropped while it still sounds
};

// The board: the well and the falling triple.
class BoardHost {
 public:
  virtual ~BoardHost() = default;

  // Top-left pixel of the ball (a kBallSize square).
  virtual void PaintBall(int colour, int x, int y) = 0;
  virtual void EraseBall(int colour, int x, int y) = 0;
  // Covers the whole board with the background tile.
  virtual void TileBackground() = 0;
  // Shows the board on screen now, before the animation wait that follows.
  virtual void RepaintBoard() = 0;
};

// The side panel, and the "Pause " label over the board.
class PanelHost {
 public:
  virtual ~PanelHost() = default;

  // The three numbers: balls, level, score.
  virtual void DrawCounters() = 0;
  // The preview switch: whether the coming triple is shown.
  virtual bool PreviewShown() const = 0;
  virtual void ShowPreviewBalls(const std::array<std::int32_t, 3>& colours) = 0;
  virtual void HidePreview() = 0;
  virtual void DrawPlayFace(PlayFace face) = 0;
  virtual void ShowPausedLabel(bool visible) = 0;
};

// The session around the board: time, sound and the player's answers.
class SessionHost {
 public:
  virtual ~SessionHost() = default;

  // The animation wait: n * 1e-7 of a day (n = 2 is 17.28 ms). True when the
  // wait is over on return; false when the host waits in its event loop and
  // calls Game::ResumeLanding as the wait ends.
  virtual bool Stop(int n) = 0;
  // The game timer that drives the falling triple.
  virtual void SetTimerEnabled(bool enabled) = 0;
  virtual void SetTimerInterval(int milliseconds) = 0;
  // Plays an effect if sound effects are switched on.
  virtual void PlaySound(Sound sound) = 0;
  // Asks "Stop current game?"; true for OK.
  virtual bool ConfirmStop() = 0;
  // A new game takes start level, piled-up rows, colours and joker from the options.
  virtual void TakeNewGameOptions(TGameState& state) = 0;
  // The game is over with a result: best scores, then the scores page.
  virtual void GameOver() = 0;
};

// A host that is all three at once, as the game window is.
class GameHost : public BoardHost, public PanelHost, public SessionHost {};

}  // namespace quendrel::game
