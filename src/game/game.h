#pragma once
// The game: the well, the falling triple, landing with falls and rolls,
// matching and cascades, scoring and levels, and the run states.
//
// The window owns one Game and forwards its timer ticks, keys and commands:
//
//   Game game(host, random);
//   game.InitGame(1); game.InitStak();      // an idle well at start-up
//   game.StartStop1Click();                 // "Play/Stop": a new game
//   game.Timer1Timer();                     // on every timer tick
//   game.FormKeyDown(vk::kLeft);            // on every key press

#include <array>
#include <cstdint>

#include "game/game_host.h"
#include "game/game_state.h"
#include "game/random_source.h"

namespace quendrel::game {

class Game {
 public:
  Game(GameHost& host, RandomSource& random) : host_(host), random_(random) {}

  // --- State, read and written directly by the window and the tests. ---
  TGameState GameState;
  TWell Well;
  // Colours of the falling triple: [0] top, [1] middle, [2] bottom.
  std::array<std::int32_t, 3> Triple{};
  std::int32_t TripleCol = kEntryColumn;  // half-column
  std::int32_t TripleX = HalfColumnToX(kEntryColumn);
  std::int32_t TripleY = 0;  // pixel y of the top ball
  std::array<std::int32_t, 3> NextTriple{};

  static constexpr int kEntryColumn = 10;
  static constexpr int kMaxRollSteps = 500;
  static constexpr int kMaxPasses = 100;
  static constexpr int kMaxSweeps = 100;

  // --- New game. ---
  // Resets the counters, sets the speed, retiles the board; mode 2 first takes
  // the new game's options from the options dialog.
  void InitGame(int mode);
  // Refills the well with walls, empty cells and the piled-up rows, and paints it.
  void InitStak();
  // Draws the whole board again from the game's state, changing none of it:
  // the background, every ball of the well and the triple where it is (once a
  // game has brought one in); then shows the board.
  void RepaintWell();
  // Starts a new game (the hidden "Start" button).
  void startClick();
  // "Play/Stop": starts a game when none runs, otherwise asks to stop it.
  void StartStop1Click();

  // --- The falling triple. ---
  void Timer1Timer();
  // Free room in pixels below a ball at half-column c, pixel y: > 0 it can
  // fall that far, 0 it touches an obstacle, < 0 it overlaps one.
  int CheckPos(int c, int y) const;
  void DropBalls();
  void DropBall(int colour, int c, int y);
  void FormKeyDown(int key);

  // --- Matching, scoring, levels. ---
  void MarkAndErase();
  static bool JokerMatch(int a, int b, int c);
  void ReDrawPanel();
  // Draws three new colours for the coming triple and shows or hides them.
  void ShowPreview();

  // --- Run states. ---
  void Pause1Click();
  void SetPause();
  void RemovePause();
  void GameStop();

  bool IsRunning() const { return GameState.GameStatus != kStop; }

 private:
  int NewColour() { return random_.Below(GameState.Colors) + 1; }
  void PaintTriple();
  void EraseTriple();
  void EnterNextTriple();
  void MarkPass();
  bool ErasePass(int& gain);
  bool SettleSweep();
  void RaiseLevel();
  // The animation wait, counted as time in play.
  void Wait(int n);

  GameHost& host_;
  RandomSource& random_;
};

}  // namespace quendrel::game
