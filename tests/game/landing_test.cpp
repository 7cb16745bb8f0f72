// The landing's animation, step by step: what a recorded landing asks of the
// window, frame by frame, checked against a recording of the same games.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "fake_host.h"
#include "game/game.h"
#include "game/key_commands.h"

namespace quendrel::game {
namespace {

using testing::FakeHost;

// Seeded games on crowded wells, every triple dropped at once: each call to
// the host in order, and after each landing the counters.
std::vector<std::string> PlaySeededLandings(FakeHost& host) {
  for (std::uint32_t seed : {2027u, 5u}) {
    SeededRandom random(seed);
    Game game(host, random);
    game.GameState.Rows = 7;
    game.GameState.Colors = 4;
    game.StartStop1Click();
    for (int landing = 0; landing < 6 && game.GameState.GameStatus == kPlay; ++landing) {
      game.FormKeyDown(vk::kSpace);
      const int dropped = game.GameState.Dropped;
      for (int n = 0; n < 1000 && game.GameState.Dropped == dropped; ++n) game.Timer1Timer();
      const TGameState& s = game.GameState;
      host.Log("landed", {s.Score, s.Balls, s.Level, s.Dropped});
    }
  }
  return host.calls;
}

std::vector<std::string> ReadLines(const char* path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The most passes that erased balls in one landing of a recording: erasures
// of marked balls (negative colours) with an animation wait between them.
int MostErasingPasses(const std::vector<std::string>& calls) {
  int most = 0, passes = 0;
  bool erasing = false;
  for (const std::string& call : calls) {
    if (call.rfind("erase -", 0) == 0) {
      if (!erasing) ++passes;
      erasing = true;
    } else if (call.rfind("stop", 0) == 0) {
      erasing = false;
    } else if (call.rfind("landed", 0) == 0) {
      most = std::max(most, passes);
      passes = 0;
    }
  }
  return most;
}

// Compares two recordings line by line, naming the first call that differs.
void ExpectSameCalls(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  const std::size_t n = std::min(actual.size(), expected.size());
  for (std::size_t k = 0; k < n; ++k) {
    ASSERT_EQ(actual[k], expected[k]) << "call " << k + 1;
  }
  ASSERT_EQ(actual.size(), expected.size());
}

TEST(LandingSteps, AHostThatWaitsAtOnceSeesTheRecordedCalls) {
  const std::vector<std::string> golden = ReadLines(QUENDREL_LANDING_GOLDEN);
  ASSERT_GT(MostErasingPasses(golden), 2);  // the recording holds cascades
  FakeHost host;
  ExpectSameCalls(PlaySeededLandings(host), golden);
}

}  // namespace
}  // namespace quendrel::game
