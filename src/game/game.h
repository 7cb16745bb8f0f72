// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game: the well, the falling triple, landing with falls and rolls,
// matching and cascades, scoring and levels, and the run states.
//
// The window owns one Game and forwards its timer ticks, keys and commands:
//
//   Game game(host, random);                // or Game(board, panel, session, random)
//   game.InitGame(1); game.InitStak();      // an idle well at start-up
//   game.StartStop1Click();                 // "Play/Stop": a new game
//   game.Timer1Timer();                     // on every timer tick
//   game.FormKeyDown(vk::kLeft);            // on every key press
//   game.ResumeLanding();                   // when a wait the host took is over
//
// A landing (falls, rolls, erasures, cascades) is a coroutine that stops at
// each animation wait: a host that waits on the spot sees it run through in
// one tick; a host that waits in its event loop gets the tick back at the
// first wait and resumes the landing at the end of each wait, until
// IsLanding() is false. Ticks during a landing do nothing.

#include <array>
#include <cstdint>

#include "game/game_host.h"
#include "game/game_recording.h"
#include "game/game_state.h"
#include "game/landing.h"
#include "game/random_source.h"

namespace quendrel::game {

class Game {
 public:
  Game(BoardHost& board, PanelHost& panel, SessionHost& session, RandomSource& random)
      : board_(board), panel_(panel), session_(session), random_(random) {}
  // One host for all three parts, as the game window is.
  Game(GameHost& host, RandomSource& random) : Game(host, host, host, random) {}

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
  // "Play/Stop": starts a game when none runs, otherwise asks to stop it
  // (AskStop); a paused game stays as it is.
  void StartStop1Click();

  // --- The falling triple. ---
  void Timer1Timer();
  // Free room in pixels below a ball at half-column c, pixel y: > 0 it can
  // fall that far, 0 it touches an obstacle, < 0 it overlaps one.
  int CheckPos(int c, int y) const;
  // Lands the triple where it is, matching included (the landing of a tick
  // without the next triple).
  void DropBalls();
  // Lets one ball fall and roll to rest, stores and paints it.
  void DropBall(int colour, int c, int y);
  // A key pressed during play: P pauses (and still moves the triple if a
  // move is bound to it), Escape asks to stop (AskStop), numeric-pad plus
  // raises the level, and the move keys move the triple.
  void FormKeyDown(int key);
  // A game command (kMoveLeft .. kDrop) from other input than the keyboard,
  // such as a game controller: carried out as its default key would be,
  // whatever keys the player has bound. Ignored when no game runs or it is
  // paused, as keys are.
  void PlayCommand(int command);
  // The stop half of "Play/Stop", also Escape and a game controller's stop:
  // asks "Stop current game?" with the timer off; OK ends the game, recorded
  // as the player's stop, Cancel lets a running game run on. Ignored when no
  // game runs or it is paused.
  void AskStop();

  // --- The landing's animation. ---
  // Whether a landing is under way (it may be waiting for its host).
  bool IsLanding() const { return starting_ || !landing_.Done(); }
  // Goes on with the landing after a wait the host did not finish on the
  // spot; it runs to its next such wait or to its end.
  void ResumeLanding();

  // --- Matching, scoring, levels. ---
  // Marks and erases the groups of three, lets the balls above settle, and
  // repeats; then scores the landing.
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

  // --- Recording and replay. ---
  // Every game is recorded as it is played: the inputs are taken where they
  // act (so keys put aside during a landing count when they run), and the
  // options that shape play are noted when the game next acts after they
  // changed, wherever they were changed.
  // The game under way, or the last one, as recorded so far.
  const GameRecording& Recording() const { return recorder_.Recording(); }
  // Ticks that moved the triple, and landings begun, in this game so far.
  std::uint32_t Ticks() const { return ticks_; }
  std::uint32_t Landings() const { return landings_; }
  // The most erasing passes one landing of this game set off.
  std::int32_t LargestCascade() const { return largestCascade_; }
  // Starts a recorded game: its options and its chance come from setup, not
  // from the host, and the preview follows the recording (PreviewOn). False,
  // and nothing starts, when the random source cannot go to its position.
  bool StartReplay(const GameSetup& setup);
  bool Replaying() const { return replaying_; }
  // Leaves the replay: a recorded game still under way stops.
  void EndReplay();
  // Carries out one recorded input as the player's key or command did.
  void ApplyInput(const RecordedInput& input);
  // Whether the next triple is shown: the host's switch, or in a replay the
  // recording's (GameState.Preview).
  bool PreviewOn() const { return replaying_ ? GameState.Preview : panel_.PreviewShown(); }

 private:
  int NewColour() { return random_.Below(GameState.Colors) + 1; }
  void PaintTriple();
  void EraseTriple();
  // Moves, rotates or drops the erased triple, then paints it.
  void MoveTriple(int command);
  // The player's stop with the timer off, answered OK or replayed:
  // recorded, and the game ends.
  void StopByPlayer();
  bool TakesCommands() const { return GameState.GameStatus != kStop && GameState.GameStatus != kPaused; }
  void EnterNextTriple();
  void MarkPass();
  bool ErasePass(int& gain);
  void RaiseLevel();
  // The numeric-pad plus: one level up.
  void LevelUpKey();
  void DrawPreview();
  // Notes the options that shape play where they differ from what the
  // recording last saw.
  void SyncOptions();
  void Record(InputKind kind, std::int32_t value = 0);
  void Finish(GameEnd end);
  // The animation wait, counted as time in play; true when it is over
  // already (see SessionHost::Stop).
  bool Wait(int n);

  // The parts of a landing, as coroutines.
  LandingStep Land();
  LandingStep LandTriple();
  LandingStep FallAndRoll(int colour, int c, int y);
  LandingStep MatchAndCollapse();
  LandingStep SettleSweep(bool& moved);
  // co_await: the animation wait of one step, n * 1e-7 of a day.
  struct StepWait {
    Game& game;
    int n;
    bool await_ready() { return game.Wait(n); }
    void await_suspend(std::coroutine_handle<> landing) { game.waiting_ = landing; }
    void await_resume() {}
  };
  // Starts a landing unless one is under way, and keeps it while it waits.
  template <typename Part>
  void BeginLanding(Part part);

  BoardHost& board_;
  PanelHost& panel_;
  SessionHost& session_;
  RandomSource& random_;
  LandingStep landing_;              // the landing under way, while it waits
  std::coroutine_handle<> waiting_;  // its part that waits for the host
  bool starting_ = false;            // a landing runs up to its first wait

  GameRecorder recorder_;
  std::uint32_t ticks_ = 0;
  std::uint32_t landings_ = 0;
  std::int32_t largestCascade_ = 0;
  bool replaying_ = false;
  GameSetup replaySetup_;
  // The options as the recording last saw them.
  struct PlayOptions {
    std::int32_t level = 0;
    std::int32_t colors = 0;
    bool joker = false;
    bool preview = false;
  };
  PlayOptions known_;
};

}  // namespace quendrel::game
