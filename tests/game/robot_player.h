// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A seeded robot that plays a game as a player would: it picks a place for
// each triple (mostly the lowest, sometimes any), turns and moves the triple
// there a key at a time between ticks, and drops it or lets it fall. Now and
// then it also pauses and resumes, opens a dialog, raises the level, switches
// the preview and changes the colours, the joker or the level through the
// options, as the menus do. Once the game has been played for the time asked,
// it piles the triples in the middle until the game is over.
//
// Used by the replay tests, the golden replays and the replay benchmark.

#include <cstdint>
#include <cstdlib>
#include <functional>

#include "game/game.h"
#include "game/key_commands.h"
#include "game/random_source.h"

namespace quendrel::game::testing {

struct RobotOptions {
  std::uint32_t seed = 1;              // the robot's own choices
  std::int64_t playMs = 60'000;        // time in play before it gives up
  bool extras = true;                  // pauses, dialogs, option changes
  std::uint64_t maxTicks = 2'000'000;  // a safety net
};

class RobotPlayer {
 public:
  // setPreview switches the host's preview as the menu does.
  RobotPlayer(Game& game, RobotOptions options, std::function<void(bool)> setPreview = {})
      : game_(game), options_(options), choices_(options.seed), setPreview_(std::move(setPreview)) {}

  // Starts a game and plays it to its end.
  void PlayToEnd() {
    game_.StartStop1Click();
    for (std::uint64_t n = 0; n < options_.maxTicks && game_.GameState.GameStatus != kStop; ++n) {
      BetweenTicks();
      if (game_.GameState.GameStatus == kPlay) game_.Timer1Timer();
    }
  }

  // What the robot does before the next tick.
  void BetweenTicks() {
    Game& g = game_;
    if (g.GameState.GameStatus != kPlay) return;
    const bool givingUp = g.GameState.PlayedMs >= options_.playMs;
    if (g.TripleY == 0 && !planned_) Plan(givingUp);
    if (g.TripleY > 0) planned_ = false;
    // A quick player's keys: ten to twenty-five a second.
    if (g.GameState.PlayedMs < nextKeyMs_) return;
    nextKeyMs_ = g.GameState.PlayedMs + 40 + choices_.Below(60);
    if (options_.extras && !givingUp) Extras();
    // Giving up: colours that rarely match pile up fast.
    if (givingUp) g.GameState.Colors = 9;
    if (g.GameState.GameStatus != kPlay) return;
    if (turns_ > 0) {
      --turns_;
      g.FormKeyDown(vk::kDown);
    } else if (g.TripleCol < target_) {
      const int from = g.TripleCol;
      g.FormKeyDown(vk::kRight);
      if (g.TripleCol == from) target_ = from;  // blocked
    } else if (g.TripleCol > target_) {
      const int from = g.TripleCol;
      g.FormKeyDown(vk::kLeft);
      if (g.TripleCol == from) target_ = from;
    } else if (dropWhenThere_) {
      g.FormKeyDown(vk::kSpace);
      dropWhenThere_ = false;
    }
  }

 private:
  bool Chance(int inHundred) { return choices_.Below(100) < inHundred; }

  void Plan(bool givingUp) {
    Game& g = game_;
    planned_ = true;
    turns_ = choices_.Below(3);
    dropWhenThere_ = givingUp || Chance(60);
    if (givingUp) {
      target_ = Game::kEntryColumn;
      return;
    }
    // The half-column with the most room, or now and then any.
    target_ = Game::kEntryColumn;
    int best = -1;
    for (int c = 1; c <= 19; ++c) {
      // Far places are hard to reach at speed.
      const int far = std::abs(c - Game::kEntryColumn) * g.GameState.Level;
      const int room = g.CheckPos(c, 64) + choices_.Below(20) - far;
      if (room > best) {
        best = room;
        target_ = c;
      }
    }
    if (Chance(10)) target_ = 1 + choices_.Below(19);
  }

  void Extras() {
    Game& g = game_;
    TGameState& s = g.GameState;
    if (Chance(1) && choices_.Below(4) == 0) {
      g.FormKeyDown(vk::kLetterP);  // pause, then resume
      g.Pause1Click();
    }
    if (Chance(1) && choices_.Below(4) == 0) {
      g.SetPause();  // a dialog over the game
      if (choices_.Below(2) == 0) s.Level = s.StartLevel = 1 + choices_.Below(10);
      g.RemovePause();
    }
    if (Chance(1) && choices_.Below(6) == 0) g.FormKeyDown(vk::kAdd);
    if (Chance(1) && choices_.Below(3) == 0 && setPreview_) {
      preview_ = !preview_;
      setPreview_(preview_);
      s.Preview = preview_;
      g.ShowPreview();
    }
    // Another colour count of the same goal.
    if (Chance(1) && choices_.Below(6) == 0)
      s.Colors = s.Colors <= 4 ? 2 + choices_.Below(3) : 5 + choices_.Below(5);
    if (Chance(1) && choices_.Below(6) == 0) s.Joker = !s.Joker;
  }

  Game& game_;
  RobotOptions options_;
  SeededRandom choices_;
  std::function<void(bool)> setPreview_;
  bool planned_ = false;
  bool dropWhenThere_ = false;
  bool preview_ = false;
  int turns_ = 0;
  std::int64_t nextKeyMs_ = 0;
  int target_ = Game::kEntryColumn;
};

}  // namespace quendrel::game::testing
