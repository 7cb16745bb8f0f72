// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Playing a recorded game again: a replay source feeds the recorded inputs to
// a Game at the ticks they came at, in place of the player's keys. The host
// ticks the game through the source (Tick) as its timer would; a headless
// replay (PlayHeadless) runs the whole game at once on a host that draws
// nothing and waits for nothing.
//
//   ReplaySource replay(recording);
//   replay.Start(game);
//   while (!replay.Ended(game)) replay.Tick(game);   // each timer tick
//   replay.Matches(game);                            // the same game?

#include <cstdint>

#include "game/game.h"
#include "game/game_host.h"
#include "game/game_recording.h"

namespace quendrel::game {

class ReplaySource {
 public:
  explicit ReplaySource(GameRecording recording) : recording_(std::move(recording)) {}

  // Whether these rules can replay the recording at all: its rules' version
  // is theirs and the game was played to its end.
  bool Playable() const;
  // Starts the recorded game on game (Game::StartReplay); false when it
  // cannot be played.
  bool Start(Game& game);
  // Carries out the inputs due before the game's next tick.
  void ApplyDue(Game& game);
  // One tick of the replay: the inputs due, then the game's tick, unless a
  // landing is under way (then nothing happens) or the game does not run.
  void Tick(Game& game);
  // Whether the replay is over: the game has stopped, or it has gone astray
  // (an input finds the game at another landing, or the game runs past the
  // recorded end).
  bool Ended(const Game& game) const;
  // After the end: whether the game ended as recorded, with every input
  // used, the same ticks, landings, score and final well.
  bool Matches(const Game& game) const;
  // Whether an input found the game elsewhere than recorded.
  bool Astray() const { return astray_; }

  const GameRecording& Recording() const { return recording_; }
  // The inputs carried out so far.
  std::size_t Applied() const { return next_; }

 private:
  GameRecording recording_;
  std::size_t next_ = 0;
  bool astray_ = false;
};

// A host that draws nothing, waits for nothing and asks nothing: for replays
// without a window.
class SilentHost final : public GameHost {
 public:
  // The host's preview switch (a replay follows its recording instead).
  bool previewShown = false;

  void PaintBall(int, int, int) override {}
  void EraseBall(int, int, int) override {}
  void TileBackground() override {}
  void RepaintBoard() override {}
  bool Stop(int) override { return true; }
  void SetTimerEnabled(bool) override {}
  void SetTimerInterval(int) override {}
  void PlaySound(Sound) override {}
  void DrawCounters() override {}
  bool PreviewShown() const override { return previewShown; }
  void ShowPreviewBalls(const std::array<std::int32_t, 3>&) override {}
  void HidePreview() override {}
  void DrawPlayFace(PlayFace) override {}
  void ShowPausedLabel(bool) override {}
  bool ConfirmStop() override { return true; }
  void TakeNewGameOptions(TGameState&) override {}
  void GameOver() override {}
};

struct HeadlessReplay {
  bool matches = false;  // the game ended as recorded
  std::int32_t score = 0;
  std::uint32_t ticks = 0;
  std::uint32_t landings = 0;
  std::uint64_t wellHash = 0;
};

// Plays the recording on its own game, at once.
HeadlessReplay PlayHeadless(const GameRecording& recording);
// The recorded game played on game (its host should be silent) up to the end
// of landing number landings, or to its end; false when it cannot start.
bool SeekToLanding(Game& game, ReplaySource& replay, std::uint32_t landings);

}  // namespace quendrel::game
