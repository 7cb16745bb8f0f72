#pragma once
// Everything the game core does to the outside world goes through this
// interface: the game window implements it, tests fake it.

#include <array>
#include <cstdint>

#include "game/game_state.h"

namespace quendrel::game {

enum class Sound {
  Click,    // a falling ball rolls a step sideways; dropped while it still sounds
  LevelUp,  // the level rises
  Menu,     // the pointer moves onto a side-panel button; dropped while it still sounds
};

class GameHost {
 public:
  virtual ~GameHost() = default;

  // Board drawing, top-left pixel of the ball (kBallSize square).
  virtual void PaintBall(int colour, int x, int y) = 0;
  virtual void EraseBall(int colour, int x, int y) = 0;
  // Covers the whole board with the background tile.
  virtual void TileBackground() = 0;
  // Shows the board on screen now, before the animation wait that follows.
  virtual void RepaintBoard() = 0;
  // The animation wait: n * 1e-7 of a day (n = 2 is 17.28 ms). True when the
  // wait is over on return; false when the host waits in its event loop and
  // calls Game::ResumeLanding as the wait ends.
  virtual bool Stop(int n) = 0;

  // The game timer that drives the falling triple.
  virtual void SetTimerEnabled(bool enabled) = 0;
  virtual void SetTimerInterval(int milliseconds) = 0;

  // Plays an effect if sound effects are switched on.
  virtual void PlaySound(Sound sound) = 0;

  // Side panel: the three numbers, the preview, the play/stop face (1 play,
  // 2 stop, 3 play lit, 4 stop lit).
  virtual void DrawCounters() = 0;
  virtual bool PreviewShown() const = 0;
  virtual void ShowPreviewBalls(const std::array<std::int32_t, 3>& colours) = 0;
  virtual void HidePreview() = 0;
  virtual void DrawPlayFace(int face) = 0;
  // The "Pause " label over the board.
  virtual void ShowPausedLabel(bool visible) = 0;

  // Asks "Stop current game?"; true for OK.
  virtual bool ConfirmStop() = 0;
  // A new game takes start level, piled-up rows, colours and joker from the options.
  virtual void TakeNewGameOptions(TGameState& state) = 0;
  // The game is over with a result: best scores, then the scores page.
  virtual void GameOver() = 0;
};

}  // namespace quendrel::game
