// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the golden replays of tests/game/data/: the robot's games from their
// fixed seeds, in the recording's compact form.
//
//   build/tests/make_golden_replays tests/game/data
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/game_recording.h"
#include "golden_replays.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  using namespace quendrel::game;
  for (const auto& g : testing::GoldenGames()) {
    const GameRecording r = testing::PlayRobotGame(g.seed, g.rows, g.colors, g.joker, g.preview, g.playMs);
    const std::string bytes = EncodeRecording(r);
    std::ofstream out(std::filesystem::path(argv[1]) / g.file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::printf("%s: %zu inputs, %u landings, score %d, %zu bytes\n", g.file, r.inputs.size(), r.landings,
                r.score, bytes.size());
  }
  return 0;
}
