// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
// the host in order, and after each landing the counters. A host that holds
// its waits gets each landing back at every wait and resumes it; a tick that
// comes meanwhile must do nothing.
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
      for (int n = 0; n < 1000 && game.GameState.Dropped == dropped; ++n) {
        game.Timer1Timer();
        for (int resumes = 0; game.IsLanding(); ++resumes) {
          if (resumes == 100000) {
            ADD_FAILURE() << "a landing that never ends";
            return host.calls;
          }
          EXPECT_TRUE(host.holdWaits);
          EXPECT_EQ(host.calls.back(), "stop 2");
          const std::size_t calls = host.calls.size();
          game.Timer1Timer();
          EXPECT_EQ(host.calls.size(), calls) << "a tick ran into the landing";
          game.ResumeLanding();
        }
      }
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

// The same landings, resumed after every wait by the host's event loop:
// the same calls, frame by frame, the same scores.
TEST(LandingSteps, ALandingResumedAfterEveryWaitMakesTheRecordedCalls) {
  const std::vector<std::string> golden = ReadLines(QUENDREL_LANDING_GOLDEN);
  FakeHost host;
  host.holdWaits = true;
  ExpectSameCalls(PlaySeededLandings(host), golden);
  EXPECT_EQ(host.waits, std::count(golden.begin(), golden.end(), "stop 2"));
}

// Every part of a landing called on its own also waits for its host: one
// ball's fall and roll, and the matching with its cascade.
TEST(LandingSteps, EachPartOfALandingGoesOnOnlyWhenResumed) {
  testing::GameFixture f;
  f.host.holdWaits = true;
  // The line of 1s vanishes; the two 2s above fall and the cascade erases them.
  f.Put(4, 19, 1);
  f.Put(5, 19, 1);
  f.Put(6, 19, 1);
  f.Put(7, 19, 2);
  f.Put(5, 18, 2);
  f.Put(6, 18, 2);
  f.random.reals = {0.9};
  f.game.MarkAndErase();
  int resumed = 0;
  for (; f.game.IsLanding() && resumed < 1000; ++resumed) {
    EXPECT_EQ(f.host.waits, resumed + 1);
    EXPECT_EQ(f.host.counterDraws, 0);  // scored only at the end
    // Nothing starts over a landing that waits.
    f.game.DropBall(3, 10, 0);
    f.game.MarkAndErase();
    EXPECT_EQ(f.host.waits, resumed + 1);
    f.game.ResumeLanding();
  }
  EXPECT_GT(resumed, 1);
  EXPECT_EQ(f.host.waits, resumed);
  EXPECT_EQ(f.game.GameState.Balls, 6);
  EXPECT_EQ(f.host.counterDraws, 1);
  EXPECT_EQ(f.Count(3), 0);

  f.game.DropBall(3, 10, 0);  // one ball on an empty well: one fall, one wait
  EXPECT_TRUE(f.game.IsLanding());
  f.game.ResumeLanding();
  EXPECT_FALSE(f.game.IsLanding());
  EXPECT_EQ(f.Count(3), 1);
  f.game.ResumeLanding();  // with nothing waiting, nothing happens
  EXPECT_EQ(f.host.waits, resumed + 1);
}

}  // namespace
}  // namespace quendrel::game
