// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fake_host.h"
#include "game/key_commands.h"

namespace quendrel::game {
namespace {

using testing::GameFixture;

// A game under way: empty well, first triple at the top, timer on.
struct PlayingFixture : GameFixture {
  PlayingFixture() {
    game.GameState.Rows = 0;
    game.StartStop1Click();
    // Starting the game has already drawn the first triple; clearing here lets a test count only
    // the draws it causes itself.
    host.draws.clear();
  }
  // Ticks until the triple has landed (the next one has entered).
  void TickUntilLanded() {
    const int dropped = game.GameState.Dropped;
    for (int n = 0; n < 1000 && game.GameState.Dropped == dropped; ++n) game.Timer1Timer();
  }
};

// The ball colour at half-column h of row j of the playing field, 0 for an
// empty place or none. Worked out from the grid itself, not from the game's
// shape table: a ball's neighbours sit two half-columns away in its row and
// one half-column away in the rows above and below.
int BallAt(const Game& game, int h, int j) {
  if (j < 1 || j > kFieldRows || (h + 5 - Mod2(j)) % 2 != 0) return 0;
  const int i = (h + 5 - Mod2(j)) / 2;
  if (!IsPlayingField(i, j)) return 0;
  const int v = game.Well(i, j);
  return v >= 1 && v < kWall ? v : 0;
}

// The groups of three in the grid, from their first ball (top, then left):
// the line to the right, the lines down to the right and down to the left,
// the triangle with its point up and the one with its point down.
struct GroupShape {
  const char* name;
  int dh1, dj1, dh2, dj2;
};
constexpr GroupShape kGroupShapes[] = {
    {"line right", 2, 0, 4, 0},         {"line down-right", 1, 1, 2, 2},     {"line down-left", -1, 1, -2, 2},
    {"triangle point up", -1, 1, 1, 1}, {"triangle point down", 2, 0, 1, 1},
};

// The first group of three balls of one colour still standing, or "".
std::string GroupLeftStanding(const Game& game) {
  for (int j = 1; j <= kFieldRows; ++j) {
    for (int h = -4; h <= 2 * kColumns; ++h) {
      const int v = BallAt(game, h, j);
      if (v == 0) continue;
      for (const GroupShape& s : kGroupShapes) {
        if (BallAt(game, h + s.dh1, j + s.dj1) == v && BallAt(game, h + s.dh2, j + s.dj2) == v) {
          return std::string(s.name) + " of colour " + std::to_string(v) + " at half-column " +
                 std::to_string(h) + ", row " + std::to_string(j);
        }
      }
    }
  }
  return "";
}

// No marked cell, no ball that could still fall or roll, no group of three
// of one colour left standing, walls untouched, and every ball that entered
// the well is either still there or counted erased.
void ExpectStableWell(Game& game, int piledBalls) {
  ASSERT_EQ(GroupLeftStanding(game), "");
  int inWell = 0;
  for (int i = 1; i <= kColumns; ++i) {
    for (int j = 1; j <= kRows; ++j) {
      const int v = game.Well(i, j);
      ASSERT_GE(v, 0) << "marked cell " << i << "," << j;
      ASSERT_EQ(v == kWall, !IsPlayingField(i, j)) << i << "," << j;
      if (v == 0 || v == kWall) continue;
      ++inWell;
      const int c = CellToHalfColumn(i, j);
      const int y = kRowPitch * (j - 1);
      game.Well(i, j) = 0;
      const bool canMove =
          game.CheckPos(c, y) >= 1 || game.CheckPos(c + 1, y + 4) >= 0 || game.CheckPos(c - 1, y + 4) >= 0;
      game.Well(i, j) = v;
      ASSERT_FALSE(canMove) << "loose ball at " << i << "," << j;
    }
  }
  ASSERT_EQ(piledBalls + game.GameState.Dropped, game.GameState.Balls + inWell);
}

// ------------------------------------------------------------ new game

TEST(NewGame, FirstTripleEntersAtTheTopWithTheTimerOn) {
  PlayingFixture f;
  EXPECT_EQ(f.game.GameState.GameStatus, kPlay);
  EXPECT_EQ(f.game.TripleCol, 10);
  EXPECT_EQ(f.game.TripleX, 192);
  EXPECT_EQ(f.game.TripleY, 0);
  EXPECT_TRUE(f.host.timerEnabled);
  EXPECT_EQ(f.host.timerInterval, 181);
  EXPECT_EQ(f.host.playFaces.back(), PlayFace::StopLit);
}

TEST(NewGame, StartPaintsTheFirstTripleAndClearsCounters) {
  GameFixture f;
  f.game.GameState.Score = 50;
  f.game.GameState.SpeedUp = 1;
  f.game.GameState.Level = 3;  // where the last game got to
  f.game.GameState.StartLevel = 10;
  f.random.ints = {0, 1, 2, 3, 4, 5};  // no piled rows: next triple 1,2,3; triple 4,5,6
  f.game.GameState.Rows = 0;
  f.game.StartStop1Click();
  EXPECT_EQ(f.game.NextTriple, (std::array<std::int32_t, 3>{1, 2, 3}));
  EXPECT_EQ(f.game.Triple, (std::array<std::int32_t, 3>{4, 5, 6}));
  const auto& d = f.host.draws;
  ASSERT_GE(d.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const auto& draw = d[d.size() - 3 + k];
    EXPECT_TRUE(draw.paint);
    EXPECT_EQ(draw.colour, 4 + k);
    EXPECT_EQ(draw.x, 192);
    EXPECT_EQ(draw.y, kBallSize * k);
  }
  EXPECT_EQ(f.game.GameState.Score, 0);
  EXPECT_EQ(f.game.GameState.SpeedUp, 0);
  EXPECT_EQ(f.game.GameState.Level, 10);
  EXPECT_EQ(f.host.timerInterval, 10);
}

// ------------------------------------------------------- falling triple

TEST(FallingTriple, LandsOnTheBottomRowAt440OrAt436) {
  GameFixture f;
  for (int c = 2; c <= 18; ++c) {
    EXPECT_EQ(f.game.CheckPos(c, 2 * kBallSize), c % 2 == 0 ? 440 : 436) << "half-column " << c;
  }
}

TEST(FallingTriple, FallsFourPixelsATickThenLands) {
  PlayingFixture f;
  f.game.Timer1Timer();
  EXPECT_EQ(f.game.TripleY, 4);
  // One tick has passed already, so 110 ticks of 4 pixels make 440, the resting height. Touching
  // down does not land the triple; that takes one more tick that finds no room.
  for (int n = 0; n < 109; ++n) f.game.Timer1Timer();
  EXPECT_EQ(f.game.TripleY, 440);
  EXPECT_EQ(f.game.GameState.Dropped, 0);
  f.game.Timer1Timer();  // no room: lands, the next triple enters
  EXPECT_EQ(f.game.GameState.Dropped, 3);
  EXPECT_EQ(f.game.TripleY, 0);
  EXPECT_TRUE(f.host.timerEnabled);
  // The bottom ball rests on row 19 under the entry column, the others rolled off it.
  EXPECT_GT(f.game.Well(7, 19), 0);
}

// Time in play: each tick counts its level's interval, each animation wait
// 8.64 ms per unit (17 ms for the waits of falling balls); a new game starts
// from nothing.
TEST(FallingTriple, TimePlayedCountsTicksAndWaitsAndStartsAgainWithAGame) {
  PlayingFixture f;
  EXPECT_EQ(f.game.GameState.PlayedMs, 0);
  for (int n = 0; n < 10; ++n) f.game.Timer1Timer();
  EXPECT_EQ(f.game.GameState.PlayedMs, 10 * TimerInterval(1));
  f.game.FormKeyDown(vk::kAdd);  // level 2
  f.host.waits = 0;
  const std::int64_t before = f.game.GameState.PlayedMs;
  const int ticks = 3;
  for (int n = 0; n < ticks; ++n) f.game.Timer1Timer();
  f.TickUntilLanded();
  ASSERT_GT(f.host.waits, 0);
  const std::int64_t waited = 17 * f.host.waits;
  EXPECT_EQ((f.game.GameState.PlayedMs - before - waited) % TimerInterval(2), 0);
  EXPECT_GT(f.game.GameState.PlayedMs - before - waited, 0);
  f.game.GameStop();
  f.game.StartStop1Click();
  EXPECT_EQ(f.game.GameState.PlayedMs, 0);
}

TEST(FallingTriple, SpeedUpFallsEightPixelsWhileMoreThanEightAreFree) {
  struct Case {
    int speedUp, room, step;
  } cases[] = {
      {1, 12, 8}, {1, 8, 4}, {1, 4, 4},  // 8 free is not more than 8: a step of 4
      {0, 12, 4}, {0, 8, 4}, {0, 4, 4},
  };
  for (const auto& c : cases) {
    PlayingFixture f;
    f.game.GameState.SpeedUp = c.speedUp;
    // An empty well stops the triple at 440 in the entry half-column, so starting at 440 - room
    // leaves exactly that much to fall.
    f.game.TripleY = 440 - c.room;
    f.game.Timer1Timer();
    EXPECT_EQ(f.game.TripleY, 440 - c.room + c.step) << "SpeedUp " << c.speedUp << ", room " << c.room;
  }
}

// With the top ball at y 300, the middle one is at 332 and the bottom one at 364. The ball in
// (7,11) at y 280 would overlap only the top ball after the move, so the move is allowed. (7,12)
// at y 308 overlaps the middle ball and (7,14) at y 364 the bottom one, and both refuse it.
// Half-columns 2 to 18 are the permitted range.
TEST(FallingTriple, SidewaysMovesTestOnlyTheMiddleAndBottomBalls) {
  struct Case {
    const char* what;
    int col, y, key;
    std::vector<Cell> balls;
    int expectedCol;
  } cases[] = {
      {"free move left", 10, 0, vk::kLeft, {}, 9},
      {"free move right", 10, 0, vk::kRight, {}, 11},
      {"half-column 1 is refused", 2, 0, vk::kLeft, {}, 2},
      {"half-column 19 is refused", 18, 0, vk::kRight, {}, 18},
      {"a ball beside the top ball does not block", 10, 300, vk::kLeft, {{7, 11}}, 9},
      {"a ball beside the middle ball blocks", 10, 300, vk::kLeft, {{7, 12}}, 10},
      {"a ball beside the bottom ball blocks", 10, 300, vk::kLeft, {{7, 14}}, 10},
  };
  for (const auto& c : cases) {
    PlayingFixture f;
    for (const Cell& b : c.balls) f.Put(b.i, b.j, 1);
    f.game.TripleCol = c.col;
    f.game.TripleY = c.y;
    f.game.FormKeyDown(c.key);
    EXPECT_EQ(f.game.TripleCol, c.expectedCol) << c.what;
    // TripleX has to follow TripleCol, also when the move was refused.
    EXPECT_EQ(f.game.TripleX, HalfColumnToX(c.expectedCol)) << c.what;
  }
}

// Each ball takes the colour of the one above it and the top takes the bottom one's, so 1,2,3
// becomes 3,1,2.
TEST(FallingTriple, RotateMovesColoursDownAndThreeTimesRestores) {
  PlayingFixture f;
  f.game.Triple = {1, 2, 3};
  f.game.FormKeyDown(vk::kDown);
  EXPECT_EQ(f.game.Triple, (std::array<std::int32_t, 3>{3, 1, 2}));
  f.game.FormKeyDown(vk::kDown);
  f.game.FormKeyDown(vk::kDown);
  EXPECT_EQ(f.game.Triple, (std::array<std::int32_t, 3>{1, 2, 3}));
}

// The bonus is a tenth of the room plus 5 x level, once for the drop that
// moves the triple: a triple that already rests earns nothing more.
TEST(FallingTriple, DropAddsTheBonusOnceAndLandsOnTheNextTick) {
  struct Case {
    int level, y, spaces, bonus;
  } cases[] = {{3, 440 - 120, 1, 27}, {1, 440, 1, 0}, {2, 0, 1, 44 + 10}, {2, 0, 6, 44 + 10}, {2, 440, 6, 0}};
  for (const auto& c : cases) {
    PlayingFixture f;
    f.game.GameState.Level = c.level;
    f.game.TripleY = c.y;
    for (int n = 0; n < c.spaces; ++n) f.game.FormKeyDown(vk::kSpace);
    EXPECT_EQ(f.game.GameState.Score, c.bonus) << c.y << ", " << c.spaces << " drops";
    EXPECT_EQ(f.game.TripleY, 440);
    f.game.Timer1Timer();
    EXPECT_EQ(f.game.GameState.Dropped, 3);
  }
}

TEST(FallingTriple, AnUnmappedKeyRepaintsTheTripleInPlace) {
  PlayingFixture f;
  f.game.FormKeyDown(vk::kUp);
  ASSERT_EQ(f.host.draws.size(), 6u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(f.host.draws[k].paint);
    EXPECT_TRUE(f.host.draws[3 + k].paint);
    EXPECT_EQ(f.host.draws[3 + k].y, kBallSize * k);
    EXPECT_EQ(f.host.draws[3 + k].x, 192);
  }
}

TEST(FallingTriple, KeypadPlusRaisesTheLevelUpToTen) {
  PlayingFixture f;
  f.game.GameState.Level = 9;
  f.game.FormKeyDown(vk::kAdd);
  EXPECT_EQ(f.game.GameState.Level, 10);
  EXPECT_EQ(f.host.timerInterval, 10);
  EXPECT_EQ(f.host.sounds, std::vector<Sound>{Sound::LevelUp});
  // At level 10 the key is without effect, so no second sound is played.
  f.game.FormKeyDown(vk::kAdd);
  EXPECT_EQ(f.game.GameState.Level, 10);
  EXPECT_EQ(f.host.sounds.size(), 1u);
  EXPECT_EQ(f.game.GameState.Dropped, 0);
}

// A draw of 0.9 sends the ball right and 0.4 sends it left. DropBall takes the colour, the
// half-column and the starting y, and half-column 10 is straight above cell (7,19).
TEST(FallingTriple, BallLandingOnABallRollsOffToTheFreeSideOrAtRandom) {
  struct Case {
    std::vector<Cell> below;
    std::vector<double> reals;
    Cell expected;
  } cases[] = {
      // On (7,19) alone: both sides free, the draw decides, and it rolls
      // on down to the floor beside it.
      {{{7, 19}}, {0.9}, {8, 19}},
      {{{7, 19}}, {0.4}, {6, 19}},
      // (8,19) taken too: it rolls right into the gap above the two.
      {{{7, 19}, {8, 19}}, {}, {8, 18}},
  };
  for (const auto& c : cases) {
    GameFixture f;
    for (const Cell& b : c.below) f.Put(b.i, b.j, 1);
    f.random.reals.assign(c.reals.begin(), c.reals.end());
    f.game.DropBall(2, 10, 0);
    EXPECT_EQ(f.game.Well(c.expected.i, c.expected.j), 2);
    EXPECT_EQ(f.Count(2), 1);
  }
}

TEST(FallingTriple, EscapeAsksAndCancelResumesWhereItWas) {
  PlayingFixture f;
  f.game.TripleY = 100;
  // The fake host answers the question with this value, so false stands for cancel.
  f.host.confirmAnswer = false;
  f.game.FormKeyDown(vk::kEscape);
  EXPECT_EQ(f.host.confirmQuestions, 1);
  EXPECT_EQ(f.game.GameState.GameStatus, kPlay);
  EXPECT_TRUE(f.host.timerEnabled);
  EXPECT_EQ(f.game.TripleY, 100);

  f.host.confirmAnswer = true;
  f.game.FormKeyDown(vk::kEscape);
  EXPECT_EQ(f.game.GameState.GameStatus, kStop);
  EXPECT_FALSE(f.host.timerEnabled);
  EXPECT_EQ(f.host.gameOvers, 0);  // a stopped game is not a result
}

// -------------------------------------------------------------- matching

struct MatchCase {
  const char* what;
  bool joker;
  // Each entry is a cell and the colour laid in it. Balls of other colours serve as supports or
  // fillers and must survive.
  std::vector<std::pair<Cell, int>> balls;
  // The number of balls that vanish, which at level 1 is also the score.
  int erased;
};

TEST(Matching, LinesAndTrianglesOfThreeVanish) {
  const MatchCase cases[] = {
      {"line right", false, {{{4, 19}, 4}, {{5, 19}, 4}, {{6, 19}, 4}}, 3},
      {"four in a row", false, {{{4, 19}, 4}, {{5, 19}, 4}, {{6, 19}, 4}, {{7, 19}, 4}}, 4},
      {"upward triangle", false, {{{5, 18}, 2}, {{4, 19}, 2}, {{5, 19}, 2}}, 3},
      {"downward triangle", false, {{{3, 19}, 1}, {{4, 19}, 3}, {{5, 19}, 2}, {{4, 18}, 3}, {{5, 18}, 3}}, 3},
      {"diagonal down-right",
       false,
       {{{3, 19}, 5}, {{4, 19}, 6}, {{5, 19}, 1}, {{4, 18}, 7}, {{5, 18}, 1}, {{4, 17}, 1}},
       3},
      {"diagonal down-left",
       false,
       {{{5, 19}, 1}, {{6, 19}, 5}, {{7, 19}, 6}, {{6, 18}, 1}, {{7, 18}, 7}, {{6, 17}, 1}},
       3},
      {"bent shape stays", false, {{{4, 19}, 1}, {{5, 19}, 1}, {{6, 19}, 2}, {{6, 18}, 1}}, 0},
      {"joker completes two of a colour", true, {{{4, 19}, 3}, {{5, 19}, kJokerColour}, {{6, 19}, 3}}, 3},
      {"joker with two colours stays", true, {{{4, 19}, 3}, {{5, 19}, kJokerColour}, {{6, 19}, 5}}, 0},
      {"two jokers and an empty cell", true, {{{4, 19}, kJokerColour}, {{5, 19}, kJokerColour}}, 2},
      {"joker off: three nines vanish",
       false,
       {{{4, 19}, kJokerColour}, {{5, 19}, kJokerColour}, {{6, 19}, kJokerColour}},
       3},
      {"joker off: 3 9 3 stays", false, {{{4, 19}, 3}, {{5, 19}, kJokerColour}, {{6, 19}, 3}}, 0},
  };
  for (const auto& c : cases) {
    GameFixture f;
    f.game.GameState.Colors = 9;
    f.game.GameState.Joker = c.joker;
    for (const auto& [cell, colour] : c.balls) f.Put(cell.i, cell.j, colour);
    f.game.MarkAndErase();
    EXPECT_EQ(f.game.GameState.Balls, c.erased) << c.what;
    EXPECT_EQ(f.game.GameState.Score, c.erased) << c.what;
    EXPECT_EQ(f.Count(kWall), 128) << c.what;
  }
}

// Every group vanishes wherever it stands: with its first ball on a row of
// either kind (every second row is shifted by half a ball) and at every place
// of the row, the outermost columns included.
TEST(Matching, EveryGroupVanishesOnEitherKindOfRowAndAtEveryPlace) {
  for (const GroupShape& s : kGroupShapes) {
    for (const int j : {16, 17}) {
      int placed = 0;
      for (int h = -4; h <= 2 * kColumns; ++h) {
        GameFixture f;
        const int cells[3][2] = {{h, j}, {h + s.dh1, j + s.dj1}, {h + s.dh2, j + s.dj2}};
        bool inField = true;
        for (const auto& [ch, cj] : cells) {
          const int i = (ch + 5 - Mod2(cj)) / 2;
          inField = inField && (ch + 5 - Mod2(cj)) % 2 == 0 && IsPlayingField(i, cj);
        }
        if (!inField) continue;
        ++placed;
        for (const auto& [ch, cj] : cells) f.Put((ch + 5 - Mod2(cj)) / 2, cj, 4);
        f.game.MarkAndErase();
        EXPECT_EQ(f.game.GameState.Balls, 3) << s.name << " at half-column " << h << ", row " << j;
      }
      EXPECT_GE(placed, 7) << s.name << ", row " << j;
    }
  }
}

// The second 2,2,2 line forms at (5,19), (6,19) and (7,19). Each pass erases 3 balls at level 2,
// so the score is 2 * 3 * 2 = 12.
TEST(Matching, ACascadeScoresEveryPass) {
  // Erasing the line of 1s lets the two 2s above drop beside the third 2.
  GameFixture f;
  f.Put(4, 19, 1);
  f.Put(5, 19, 1);
  f.Put(6, 19, 1);
  f.Put(7, 19, 2);
  f.Put(5, 18, 2);
  f.Put(6, 18, 2);
  f.random.reals = {0.9};  // the first falling 2 rolls right
  f.game.GameState.Level = 2;
  f.game.MarkAndErase();
  EXPECT_EQ(f.game.GameState.Balls, 6);
  EXPECT_EQ(f.game.GameState.Score, 12);
  EXPECT_EQ(f.Count(1) + f.Count(2), 0);
  EXPECT_GT(f.host.waits, 0);  // the falls were animated
}

TEST(Matching, WithThePreviewShownALandingKeepsThreeQuarters) {
  struct Case {
    int balls, level, score;
  } cases[] = {{3, 1, 2}, {5, 2, 7}, {3, 4, 9}};
  for (const auto& c : cases) {
    GameFixture f;
    f.host.previewShown = true;
    f.game.GameState.Level = c.level;
    for (int k = 0; k < c.balls; ++k) f.Put(3 + k, 19, 6);
    f.game.MarkAndErase();
    EXPECT_EQ(f.game.GameState.Score, c.score);
  }
}

// A nine must take part for this rule to match: 3,3,3 is refused here although plain matching
// erases three equal balls. One joker needs two equal colours beside it, and two zeros do not
// count as such a pair. Two jokers match whatever the third value is in these cases, even an empty
// cell.
TEST(Matching, JokerMatchRule) {
  struct Case {
    int a, b, c;
    bool match;
  } cases[] = {{3, 9, 3, true}, {9, 3, 3, true},  {3, 9, 5, false},   {9, 9, 0, true}, {9, 9, 4, true},
               {9, 9, 9, true}, {9, 0, 0, false}, {9, 11, 11, false}, {3, 3, 3, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Game::JokerMatch(c.a, c.b, c.c), c.match) << c.a << c.b << c.c;
  }
}

TEST(Settling, SweepsRunUntilNothingMoves) {
  // (5,18) rests on (4,19) alone but cannot roll right while (6,18) sits
  // beside it. The first sweep drops (6,18), which rolls right to (6,19);
  // only a second sweep sees (5,18) free to roll down into (5,19).
  GameFixture f;
  f.Put(4, 19, 1);
  f.Put(5, 18, 2);
  f.Put(6, 18, 3);
  f.random.reals = {0.9};
  f.game.MarkAndErase();
  // Nothing was dropped or erased, so the three balls laid by hand are the whole balance.
  ExpectStableWell(f.game, 3);
  EXPECT_EQ(f.game.Well(5, 19), 2);
  EXPECT_EQ(f.game.Well(6, 19), 3);
}

// A lone ball falls to the floor from every place of a row of either kind,
// the outermost columns included.
TEST(Settling, ABallFallsToTheFloorFromEveryColumn) {
  for (const int j : {6, 7}) {
    for (int i = 1; i <= kColumns; ++i) {
      if (!IsPlayingField(i, j)) continue;
      GameFixture f;
      f.Put(i, j, 5);
      f.game.MarkAndErase();
      ExpectStableWell(f.game, 1);
      if (::testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << "from column " << i << ", row " << j;
        return;
      }
      EXPECT_EQ(f.Count(5), 1);
    }
  }
}

TEST(Settling, LowerBallsMoveFirst) {
  // Two balls hang over the gap (5,19). Swept from the bottom, the lower one
  // fills the gap and the upper one lands on it and rolls into (6,18); swept
  // from the top, the upper one would roll off the hanging lower one first
  // and end on the floor at (7,19).
  GameFixture f;
  f.Put(4, 19, 3);
  f.Put(6, 19, 4);
  f.Put(5, 17, 1);
  f.Put(5, 13, 2);
  f.random.reals = {0.9, 0.9};
  f.game.MarkAndErase();
  ExpectStableWell(f.game, 4);
  EXPECT_EQ(f.game.Well(5, 19), 1);
  EXPECT_EQ(f.game.Well(6, 18), 2);
}

// The entering triple is the one the preview showed.
TEST(FallingTriple, TheEnteringTripleIsTheOneThePreviewShowed) {
  PlayingFixture f;
  for (int landing = 0; landing < 5; ++landing) {
    const std::array<std::int32_t, 3> previewed = f.game.NextTriple;
    f.game.FormKeyDown(vk::kSpace);
    f.TickUntilLanded();
    ASSERT_EQ(f.game.GameState.GameStatus, kPlay);
    EXPECT_EQ(f.game.Triple, previewed) << "landing " << landing;
  }
}

// ---------------------------------------------------------------- levels

TEST(Levels, The34thLandingFromLevel1ReachesLevel2) {
  GameFixture f;
  for (int landing = 1; landing <= 34; ++landing) {
    f.game.GameState.Dropped += 3;
    f.game.ReDrawPanel();
    EXPECT_EQ(f.game.GameState.Level, landing < 34 ? 1 : 2) << landing;
    EXPECT_EQ(f.game.GameState.SpeedUp, landing < 17 ? 0 : 1) << landing;
  }
  EXPECT_EQ(f.host.timerInterval, 162);
  EXPECT_EQ(f.host.sounds, std::vector<Sound>{Sound::LevelUp});
}

// Played through real landings: the level rises as the 34th triple lands,
// with its effect, and the timer takes the new speed for the next triple.
TEST(Levels, RealLandingsRaiseTheLevelAtTheLandingThatCrossesTheThreshold) {
  PlayingFixture f;
  const int moves[] = {vk::kLeft, vk::kRight};
  for (int landing = 1; landing <= 34; ++landing) {
    // Spread the triples over the well so that it does not fill up.
    for (int k = 0; k < landing % 7; ++k) f.game.FormKeyDown(moves[landing % 2]);
    f.game.FormKeyDown(vk::kSpace);
    f.TickUntilLanded();
    ASSERT_EQ(f.game.GameState.GameStatus, kPlay) << "the well filled up at landing " << landing;
    EXPECT_EQ(f.game.GameState.Level, landing < 34 ? 1 : 2) << "landing " << landing;
  }
  EXPECT_EQ(std::count(f.host.sounds.begin(), f.host.sounds.end(), Sound::LevelUp), 1);
  EXPECT_EQ(f.host.timerInterval, TimerInterval(2));
}

TEST(Levels, NothingAboveTenAndOneLevelPerLanding) {
  GameFixture f;
  f.game.GameState.Level = 10;
  f.game.GameState.Dropped = 5000;
  f.game.ReDrawPanel();
  EXPECT_EQ(f.game.GameState.Level, 10);
  EXPECT_EQ(f.game.GameState.SpeedUp, 1);

  f.game.GameState.Level = 2;
  // 5000 balls are far beyond the threshold of several levels, yet one call goes up by a single
  // level.
  f.game.ReDrawPanel();
  EXPECT_EQ(f.game.GameState.Level, 3);
}

TEST(Levels, ThresholdsMustBeExceededNotReached) {
  struct Case {
    int level, speedUp, dropped, levelAfter, speedUpAfter;
  } cases[] = {
      // Speed-up above 50 * (Level + SpeedUp) balls.
      {1, 0, 50, 1, 0},
      {1, 0, 51, 1, 1},
      {2, 0, 100, 2, 0},
      {2, 0, 101, 2, 1},
      // Level-up above 100 * Level balls.
      {1, 1, 100, 1, 1},
      {1, 1, 101, 2, 1},
      {2, 1, 200, 2, 1},
      {2, 1, 201, 3, 1},
  };
  // Each row sets the state directly and calls ReDrawPanel once, so a case shows one decision and
  // does not depend on the landings before it.
  for (const auto& c : cases) {
    GameFixture f;
    f.game.GameState.Level = c.level;
    f.game.GameState.SpeedUp = c.speedUp;
    f.game.GameState.Dropped = c.dropped;
    f.game.ReDrawPanel();
    EXPECT_EQ(f.game.GameState.Level, c.levelAfter) << "level " << c.level << ", " << c.dropped;
    EXPECT_EQ(f.game.GameState.SpeedUp, c.speedUpAfter) << "level " << c.level << ", " << c.dropped;
  }
}

// ------------------------------------------------------------ run states

enum class Event { PlayStop, Pause, SetPause, RemovePause, EscapeOk, EscapeCancel, AskStopOk, AskStopCancel };

TEST(RunStates, TransitionTable) {
  const std::string states[] = {kStop, kPlay, kPaused, kInter};
  struct Row {
    Event event;
    std::string next[4];  // from stop, play, paused, inter
  } rows[] = {
      {Event::PlayStop, {kPlay, kStop, kPaused, kStop}},
      {Event::Pause, {kStop, kPaused, kPlay, kPlay}},
      {Event::SetPause, {kStop, kInter, kPaused, kInter}},
      {Event::RemovePause, {kStop, kPlay, kPaused, kPlay}},
      {Event::EscapeOk, {kStop, kStop, kPaused, kStop}},
      {Event::EscapeCancel, {kStop, kPlay, kPaused, kInter}},
      // A game controller's stop button asks as Escape does.
      {Event::AskStopOk, {kStop, kStop, kPaused, kStop}},
      {Event::AskStopCancel, {kStop, kPlay, kPaused, kInter}},
  };
  for (const Row& row : rows) {
    for (int s = 0; s < 4; ++s) {
      GameFixture f;
      if (s > 0) f.game.StartStop1Click();
      if (s == 2) f.game.Pause1Click();
      if (s == 3) f.game.SetPause();
      ASSERT_EQ(f.game.GameState.GameStatus, states[s]);
      f.host.confirmAnswer = row.event != Event::EscapeCancel && row.event != Event::AskStopCancel;
      switch (row.event) {
        case Event::PlayStop:
          f.game.StartStop1Click();
          break;
        case Event::Pause:
          f.game.Pause1Click();
          break;
        case Event::SetPause:
          f.game.SetPause();
          break;
        case Event::RemovePause:
          f.game.RemovePause();
          break;
        case Event::EscapeOk:
        case Event::EscapeCancel:
          f.game.FormKeyDown(vk::kEscape);
          break;
        case Event::AskStopOk:
        case Event::AskStopCancel:
          f.game.AskStop();
          break;
      }
      const std::string& next = row.next[s];
      EXPECT_EQ(f.game.GameState.GameStatus, next)
          << "from " << states[s] << ", event " << static_cast<int>(row.event);
      EXPECT_EQ(f.host.timerEnabled, next == kPlay) << "from " << states[s];
    }
  }
}

// The play/stop button shows Stop (lit, under the pointer that started it)
// while a game runs and Play while none runs or it waits; a paused game keeps
// its face through Play/Stop, which asks nothing then.
TEST(RunStates, ThePlayFaceFollowsTheRunState) {
  GameFixture f;
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string status;
    PlayFace face;
  } steps[] = {
      {"start", [&] { f.game.StartStop1Click(); }, kPlay, PlayFace::StopLit},
      {"pause", [&] { f.game.Pause1Click(); }, kPaused, PlayFace::Play},
      {"play/stop while paused", [&] { f.game.StartStop1Click(); }, kPaused, PlayFace::Play},
      {"resume", [&] { f.game.Pause1Click(); }, kPlay, PlayFace::Stop},
      {"a dialog", [&] { f.game.SetPause(); }, kInter, PlayFace::Play},
      {"its end", [&] { f.game.RemovePause(); }, kPlay, PlayFace::Stop},
      {"play/stop, OK", [&] { f.game.StartStop1Click(); }, kStop, PlayFace::Play},
  };
  for (const Step& step : steps) {
    const int questions = f.host.confirmQuestions;
    step.act();
    EXPECT_EQ(f.game.GameState.GameStatus, step.status) << step.what;
    ASSERT_FALSE(f.host.playFaces.empty()) << step.what;
    EXPECT_EQ(f.host.playFaces.back(), step.face) << step.what;
    EXPECT_EQ(f.host.confirmQuestions - questions, std::string(step.what) == "play/stop, OK" ? 1 : 0)
        << step.what;
  }
}

TEST(RunStates, PausingTwiceShowsThenHidesTheLabel) {
  PlayingFixture f;
  f.game.Pause1Click();
  EXPECT_TRUE(f.host.pausedLabel);
  EXPECT_FALSE(f.host.timerEnabled);
  EXPECT_EQ(f.host.playFaces.back(), PlayFace::Play);
  f.game.FormKeyDown(vk::kLeft);  // keys are ignored while paused
  EXPECT_EQ(f.game.TripleCol, 10);
  f.game.Pause1Click();
  EXPECT_FALSE(f.host.pausedLabel);
  EXPECT_TRUE(f.host.timerEnabled);
  EXPECT_EQ(f.host.playFaces.back(), PlayFace::Stop);
}

// Pausing does not use up the key. P is also bound to moving left here, so the same press pauses
// the game and still shifts the triple from half-column 10 to 9. UseDefaultKeys has to be off for
// the binding to count.
TEST(RunStates, KeyPPausesAndTheKeyIsStillHandled) {
  PlayingFixture f;
  f.game.GameState.UseDefaultKeys = false;
  f.game.GameState.LeftKey = vk::kLetterP;
  f.game.FormKeyDown(vk::kLetterP);
  EXPECT_EQ(f.game.GameState.GameStatus, kPaused);
  EXPECT_EQ(f.game.TripleCol, 9);
}

// Commands from a game controller act as the default keys do, even when the
// player's own keys have taken those keys over, and only where keys act.
TEST(PlayCommands, ActAsTheDefaultKeysWhateverTheBindings) {
  PlayingFixture f;
  TGameState& s = f.game.GameState;
  s.UseDefaultKeys = false;
  s.LeftKey = vk::kRight;
  s.RightKey = vk::kLeft;
  s.RotateKey = vk::kSpace;
  s.DropKey = vk::kDown;
  f.game.FormKeyDown(vk::kLeft);  // the player's binding: Left Arrow moves right
  ASSERT_EQ(f.game.TripleCol, 11);

  f.game.PlayCommand(kMoveLeft);
  f.game.PlayCommand(kMoveLeft);
  EXPECT_EQ(f.game.TripleCol, 9);
  EXPECT_EQ(f.game.TripleX, HalfColumnToX(9));
  f.game.PlayCommand(kMoveRight);
  EXPECT_EQ(f.game.TripleCol, 10);
  const auto colours = f.game.Triple;
  f.game.PlayCommand(kRotate);
  EXPECT_EQ(f.game.Triple, (std::array<std::int32_t, 3>{colours[2], colours[0], colours[1]}));
  f.game.PlayCommand(kDrop);
  EXPECT_EQ(f.game.TripleY, 440);
  EXPECT_GT(s.Score, 0);
  // The triple is painted where it now is.
  ASSERT_FALSE(f.host.draws.empty());
  EXPECT_TRUE(f.host.draws.back().paint);
  EXPECT_EQ(f.host.draws.back().y, f.game.TripleY + 2 * kBallSize);
}

TEST(PlayCommands, OnlyWhileAGameRunsUnpaused) {
  const std::string states[] = {kStop, kPlay, kPaused, kInter};
  const bool moves[] = {false, true, false, true};
  for (int n = 0; n < 4; ++n) {
    GameFixture f;
    if (n > 0) f.game.StartStop1Click();
    if (n == 2) f.game.Pause1Click();
    if (n == 3) f.game.SetPause();
    ASSERT_EQ(f.game.GameState.GameStatus, states[n]);
    const int before = f.game.TripleCol;
    f.game.PlayCommand(kMoveLeft);
    EXPECT_EQ(f.game.TripleCol, moves[n] ? before - 1 : before) << states[n];
    f.game.AskStop();
    EXPECT_EQ(f.host.confirmQuestions, moves[n] ? 1 : 0) << states[n];
  }
}

TEST(GameOver, PlayGoesOnWhileTheEnteringBottomBallFits) {
  // Rows 5 to 19 full leave the entering triple 16 pixels: the least room
  // that a pile can leave at the entry short of an overlap. One ball more
  // on row 4 under the entry makes the bottom ball overlap it by 8.
  struct Case {
    std::vector<Cell> onTop;
    int room;
    bool over;
  } cases[] = {{{}, 16, false}, {{{7, 4}}, -8, true}, {{{8, 4}}, -8, true}};
  for (const auto& c : cases) {
    PlayingFixture f;
    f.FillRows(5, 19);
    for (const Cell& b : c.onTop) f.Put(b.i, b.j, 1);
    // The triple lands at the left wall, clear of the entry.
    f.game.Triple = {4, 5, 6};
    f.game.TripleCol = 2;
    f.game.TripleY = 16;
    f.game.Timer1Timer();
    ASSERT_EQ(f.game.GameState.Dropped, 3);
    ASSERT_EQ(f.game.GameState.Balls, 0);  // the pile stands as laid
    EXPECT_EQ(f.game.CheckPos(Game::kEntryColumn, 2 * kBallSize), c.room);
    EXPECT_EQ(f.game.GameState.GameStatus, c.over ? kStop : kPlay) << "room " << c.room;
    EXPECT_EQ(f.host.gameOvers, c.over ? 1 : 0) << "room " << c.room;
    EXPECT_EQ(f.host.timerEnabled, !c.over) << "room " << c.room;
  }
}

// ----------------------------------------------------------- whole games

TEST(WholeGame, SeededGamesPlayToGameOverWithAStableWellAfterEveryLanding) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    testing::FakeHost host;
    SeededRandom random(seed);
    Game game(host, random);
    game.GameState.Rows = 3;
    // The third seed plays with nine colours and the joker on, so that joker matches go through
    // the same checks.
    game.GameState.Colors = seed == 3 ? 9 : 5;
    game.GameState.Joker = seed == 3;
    game.StartStop1Click();
    // Counted before the first tick, while the falling triple is not yet in the well, so this is
    // the starting pile alone.
    int piled = 0;
    for (int i = 1; i <= kColumns; ++i)
      for (int j = 1; j <= kRows; ++j) piled += game.Well(i, j) > 0 && game.Well(i, j) < kWall;
    // Key presses have a generator of their own, so choosing them does not use up draws that the
    // game would take for colours and rolls.
    SeededRandom keys(seed * 7);
    const int keyTable[] = {vk::kLeft, vk::kRight, vk::kDown, vk::kSpace, vk::kUp};
    int landings = 0;
    // The tick limit keeps a game that never ends from hanging the test; the check for kStop after
    // the loop then fails instead.
    for (int tick = 0; tick < 200000 && game.GameState.GameStatus == kPlay; ++tick) {
      if (keys.Below(4) == 0) game.FormKeyDown(keyTable[keys.Below(5)]);
      const int dropped = game.GameState.Dropped;
      game.Timer1Timer();
      if (game.GameState.Dropped != dropped) {
        ++landings;
        ExpectStableWell(game, piled);
        // A fatal assertion inside the helper leaves only the helper, so the test has to stop here
        // itself.
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
    EXPECT_EQ(game.GameState.GameStatus, kStop) << "seed " << seed;
    EXPECT_EQ(host.gameOvers, 1) << "seed " << seed;
    EXPECT_FALSE(host.timerEnabled);
    EXPECT_GT(landings, 10);
    EXPECT_GT(game.GameState.Score, 0);
  }
}

}  // namespace
}  // namespace quendrel::game
