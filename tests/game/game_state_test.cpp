// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game_state.h"

#include <gtest/gtest.h>

#include "fake_host.h"

namespace quendrel::game {
namespace {

using testing::GameFixture;

// Odd rows hold field columns 3 to 11 and even rows 3 to 12, so rows 1 to 19 give 10 x 9 + 9 x 10
// = 180 cells; the rest of the 14 x 22 grid is wall.
TEST(Well, EmptyWellHas180FieldCellsAnd128Walls) {
  GameFixture f;
  EXPECT_EQ(f.Count(kEmpty), 180);
  EXPECT_EQ(f.Count(kWall), 128);
  EXPECT_EQ(f.game.Well(12, 1), kWall);
  EXPECT_EQ(f.game.Well(12, 2), kEmpty);
  EXPECT_EQ(f.game.Well(3, 19), kEmpty);
  EXPECT_EQ(f.game.Well(3, 20), kWall);
}

TEST(Well, TenPiledUpRowsFillRows10To19With95Balls) {
  GameFixture f;
  f.game.GameState.Rows = 10;
  f.game.GameState.Colors = 5;
  // The fixture has already built an empty well and cleared its draws, so only the draws of this
  // second build are counted below.
  f.game.InitStak();
  int balls = 0;
  for (int i = 1; i <= kColumns; ++i) {
    for (int j = 1; j <= kRows; ++j) {
      const int v = f.game.Well(i, j);
      if (v >= 1 && v <= 5) {
        ++balls;
        EXPECT_GE(j, 10);
        EXPECT_TRUE(IsPlayingField(i, j));
      }
    }
  }
  // Five even rows of 10 and five odd rows of 9.
  EXPECT_EQ(balls, 95);
  // Every ball and wall is painted where its cell lies, nothing else.
  EXPECT_EQ(f.host.draws.size(), 95u + 128u);
}

TEST(Well, ReadsOutsideTheArraySeeAWall) {
  TWell well;
  EXPECT_EQ(well(0, 5), kWall);
  EXPECT_EQ(well(15, 5), kWall);
  EXPECT_EQ(well(3, 23), kWall);
}

TEST(Conversions, CellPixelsFollowTheHexagonalPacking) {
  struct Case {
    int i, j, x, y;
  } cases[] = {{3, 1, 64, 0}, {3, 2, 48, 28}, {12, 2, 336, 28}, {11, 19, 320, 504}, {7, 10, 176, 252}};
  // A column is 32 pixels wide, starting from x = 64 in odd rows and 48 in even ones, and a row is
  // 28 high: (7,10) gives 48 + 4 x 32 = 176 and 9 x 28 = 252.
  for (const auto& c : cases) {
    EXPECT_EQ(CellToPixel(c.i, c.j), (Pixel{c.x, c.y})) << c.i << "," << c.j;
  }
  // Half-columns are 16 pixels apart: 32 + 16 x 10 = 192.
  EXPECT_EQ(HalfColumnToX(10), 192);
  EXPECT_EQ(HalfColumnToX(1), 48);
  EXPECT_EQ(HalfColumnToX(19), 336);
}

TEST(Conversions, EveryFieldCellRoundTripsThroughItsHalfColumn) {
  for (int i = 1; i <= kColumns; ++i) {
    for (int j = 1; j <= kFieldRows; ++j) {
      if (!IsPlayingField(i, j)) continue;
      const Pixel p = CellToPixel(i, j);
      const int c = CellToHalfColumn(i, j);
      EXPECT_EQ(HalfColumnToX(c), p.x);
      // The row comes from y, and its parity is needed to turn the half-column back into a column.
      EXPECT_EQ(RestingCell(c, p.y), (Cell{i, j}));
    }
  }
  // Half-column 10 lines up with column 7 in odd rows.
  EXPECT_EQ(RestingCell(10, 0), (Cell{7, 1}));
  EXPECT_EQ(RestingCell(10, 56), (Cell{7, 3}));
}

// The run state is a string compared as a whole; every other test uses these names.
TEST(RunStates, AreTheGamesWords) {
  EXPECT_EQ(kStop, "stop");
  EXPECT_EQ(kPlay, "play");
  EXPECT_EQ(kPaused, "paused");
  EXPECT_EQ(kInter, "inter");
  // A fresh state must start stopped.
  EXPECT_EQ(TGameState{}.GameStatus, kStop);
}

TEST(Levels, TimerIntervalShrinksBy19MsPerLevel) {
  // The interval is 200 - 19 x level, so level 10 still leaves 10 ms.
  const int expected[] = {181, 162, 143, 124, 105, 86, 67, 48, 29, 10};
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(TimerInterval(level), expected[level - 1]);
}

TEST(Goals, ColourCountFollowsGoalAndListIndex) {
  struct Case {
    bool breakUp;
    int index, colors;
  } cases[] = {{false, 0, 2}, {false, 2, 4}, {true, 0, 5}, {true, 1, 6}, {true, 4, 9}};
  // The list index is added to 2 colours, or to 5 when breakUp is set.
  for (const auto& c : cases) EXPECT_EQ(ColorsFromGoal(c.breakUp, c.index), c.colors);
}

}  // namespace
}  // namespace quendrel::game
