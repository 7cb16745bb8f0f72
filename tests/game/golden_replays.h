// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The golden replays: games the robot plays from fixed seeds, kept in
// tests/game/data/ (made by make_golden_replays). A change of the rules that
// plays them differently fails the replay tests until kRulesVersion is raised
// and the files are made again.

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/replay.h"
#include "robot_player.h"

namespace quendrel::game::testing {

struct GoldenGame {
  const char* file;
  std::uint32_t seed;
  std::int32_t rows, colors;
  bool joker, preview;
  std::int64_t playMs;
};

inline const std::vector<GoldenGame>& GoldenGames() {
  static const std::vector<GoldenGame> games{
      {"six-colours.qrc", 11, 1, 6, false, false, 90'000},
      {"pile-up-three.qrc", 12, 4, 3, false, true, 120'000},
      {"joker-nine.qrc", 13, 2, 9, true, false, 90'000},
      {"five-rows-five.qrc", 14, 5, 5, false, true, 180'000},
  };
  return games;
}

// Plays a game with the robot on a fake host and gives its recording.
inline GameRecording PlayRobotGame(std::uint32_t seed, std::int32_t rows, std::int32_t colors, bool joker,
                                   bool preview, std::int64_t playMs, bool extras = true) {
  SilentHost host;
  SeededRandom random(seed);
  Game game(host, random);
  // A new game takes these from the options, as the dialog gives them.
  game.GameState.Rows = rows;
  game.GameState.Colors = colors;
  game.GameState.Joker = joker;
  game.GameState.Preview = preview;
  host.previewShown = preview;
  RobotPlayer robot(game, {seed * 31 + 7, playMs, extras}, [&host](bool on) { host.previewShown = on; });
  robot.PlayToEnd();
  return game.Recording();
}

}  // namespace quendrel::game::testing
