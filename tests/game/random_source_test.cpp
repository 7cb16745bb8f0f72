// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "fake_host.h"
#include "game/game.h"

namespace quendrel::game {
namespace {

// "Same seed, same game" is a promise to players, who share seeds, and to the
// default best-scores table, whose fillers come from seed 0 at every first
// start. These values were taken once from this generator; they must never
// change, whatever compiler or standard library builds the game.
TEST(SeededRandom, SameSeedGivesTheseValuesOnEveryPlatform) {
  SeededRandom colours(2024);
  for (int expected : {2, 2, 4, 2, 3, 2, 4, 5, 5, 3, 5, 4, 3, 4, 0, 2}) {
    EXPECT_EQ(colours.Below(6), expected);
    EXPECT_EQ(colours.Below(1), 0);  // a single choice draws nothing
  }

  SeededRandom fillers(0);
  for (int expected : {209652397, 398764592, 924231286, 1478610113, 441365316, 1537364732}) {
    EXPECT_EQ(fillers.Below(std::numeric_limits<std::int32_t>::max()), expected);
  }

  // Reals are whole multiples of 2^-53, so they compare exactly.
  SeededRandom rolls(2024);
  for (std::uint64_t expected : {5296363936371511ull, 6297011791100458ull, 1694722194236888ull,
                                 394592462732034ull, 1846646555213617ull, 955329443938308ull}) {
    EXPECT_EQ(rolls.Real(), static_cast<double>(expected) / 9007199254740992.0);
  }

  // Reseeding starts the same sequence over.
  colours.Seed(2024);
  EXPECT_EQ(colours.Below(6), 2);
}

TEST(SeededRandom, ASeededGameDealsTheSameFirstTriples) {
  testing::FakeHost host;
  SeededRandom random(2024);
  Game game(host, random);
  game.GameState.Rows = 0;
  game.GameState.Colors = 6;
  game.StartStop1Click();
  // The preview is drawn first, then the falling triple, each top first.
  EXPECT_EQ(game.NextTriple, (std::array<std::int32_t, 3>{3, 3, 5}));
  EXPECT_EQ(game.Triple, (std::array<std::int32_t, 3>{3, 4, 3}));
}

// For this bound, 2^32 = 2 * bound + 1073741822: a plain remainder of a
// 32-bit word would make the values below 1073741822 half as likely again as
// the others, putting three quarters of the draws there instead of two thirds.
TEST(SeededRandom, BelowIsUniformWhereAPlainRemainderIsNot) {
  constexpr int kBound = 0x60000001;
  constexpr int kFavoured = 1073741822;
  constexpr int kDraws = 20000;
  SeededRandom random(7);
  int low = 0;
  for (int n = 0; n < kDraws; ++n) {
    const int v = random.Below(kBound);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, kBound);
    low += v < kFavoured;
  }
  // Two thirds expected; the standard deviation is 0.0033.
  EXPECT_NEAR(static_cast<double>(low) / kDraws, 2.0 / 3.0, 0.017);
}

}  // namespace
}  // namespace quendrel::game
