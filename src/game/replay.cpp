// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/replay.h"

namespace quendrel::game {

bool ReplaySource::Playable() const {
  return recording_.setup.rulesVersion == kRulesVersion && recording_.end != GameEnd::Unfinished;
}

bool ReplaySource::Start(Game& game) {
  next_ = 0;
  astray_ = false;
  if (!Playable()) return false;
  return game.StartReplay(recording_.setup);
}

void ReplaySource::ApplyDue(Game& game) {
  const auto& inputs = recording_.inputs;
  while (next_ < inputs.size() && !astray_ && inputs[next_].tick <= game.Ticks()) {
    const RecordedInput& input = inputs[next_];
    // Recorded between landings, it must find the game between the same ones.
    if (input.tick != game.Ticks() || input.landing != game.Landings() || game.IsLanding()) {
      astray_ = true;
      return;
    }
    ++next_;
    game.ApplyInput(input);
    if (game.GameState.GameStatus == kStop) return;
  }
}

void ReplaySource::Tick(Game& game) {
  if (game.IsLanding() || Ended(game)) return;
  ApplyDue(game);
  if (astray_ || game.GameState.GameStatus != kPlay) return;
  game.Timer1Timer();
}

bool ReplaySource::Ended(const Game& game) const {
  if (astray_ || game.IsLanding()) return astray_;
  if (game.GameState.GameStatus == kStop) return true;
  // Past the recorded end.
  if (game.Ticks() > recording_.ticks) return true;
  // A game that does not run has no ticks: only an input due now can make it go on.
  if (game.GameState.GameStatus == kPlay) return false;
  return next_ == recording_.inputs.size() || recording_.inputs[next_].tick != game.Ticks();
}

bool ReplaySource::Matches(const Game& game) const {
  const GameRecording& r = recording_;
  return Playable() && !astray_ && !game.IsLanding() && game.GameState.GameStatus == kStop &&
         next_ == r.inputs.size() && game.Ticks() == r.ticks && game.Landings() == r.landings &&
         game.GameState.Score == r.score && WellHash(game.Well, game.Triple, game.NextTriple) == r.wellHash;
}

HeadlessReplay PlayHeadless(const GameRecording& recording) {
  SilentHost host;
  SeededRandom random(0);
  Game game(host, random);
  ReplaySource replay(recording);
  if (!replay.Start(game)) return {};
  while (!replay.Ended(game)) replay.Tick(game);
  return {replay.Matches(game), game.GameState.Score, game.Ticks(), game.Landings(),
          WellHash(game.Well, game.Triple, game.NextTriple)};
}

bool SeekToLanding(Game& game, ReplaySource& replay, std::uint32_t landings) {
  if (!replay.Start(game)) return false;
  while (!replay.Ended(game) && game.Landings() < landings) replay.Tick(game);
  // The tick that began the landing has ended it on a host that waits for nothing.
  return true;
}

}  // namespace quendrel::game
