// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/score_entry.h"

#include "game/random_source.h"
#include "scores/score_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace quendrel::scores {
namespace {

using Column = std::array<std::int32_t, kSlotsPerCategory>;
using Names = std::array<const char*, kSlotsPerCategory>;

// The fixed seed makes every call return an equal table, fillers included, so a test can build a
// fresh one for each case.
TScoreTable DefaultTable() {
  game::SeededRandom random(3);
  return DefaultScoreTable(random);
}

// Writes the rows through the setters and not through InsertResult, so nothing ranks them: the
// caller must pass them best first. The fillers of the category stay as they were.
void FillCategory(TScoreTable& table, int category, const Column& scores, const Names& names) {
  for (int row = 0; row < kSlotsPerCategory; ++row) {
    table.SetScore(FirstSlot(category) + row, scores[row]);
    table.SetName(FirstSlot(category) + row, names[row]);
  }
}

// Returns the rows as a std::array, so that a test can compare the whole category with one
// EXPECT_EQ.
Column ScoresOf(const TScoreTable& table, int category) {
  Column scores;
  for (int row = 0; row < kSlotsPerCategory; ++row) {
    scores[row] = table.Score(FirstSlot(category) + row);
  }
  return scores;
}

TEST(ScoreEntryTest, CategoryIsTheColourCountExceptNineWithTheJoker) {
  const struct {
    int colors;
    bool joker;
    int category;
  } cases[] = {{2, false, 2}, {2, true, 2},  {4, true, 4}, {5, false, 5},
               {6, true, 6},  {9, false, 9}, {9, true, 10}};
  // The joker counts only with nine colours: 6+joker stays in category 6, while 9+joker moves from
  // 9 to 10.
  for (const auto& c : cases) {
    EXPECT_EQ(Category(c.colors, c.joker), c.category) << c.colors << (c.joker ? "+joker" : "");
  }
}

// Categories hold five slots each, best first: category k is 5k-4 .. 5k.
TEST(ScoreEntryTest, CategorySlots) {
  // Over the ten categories the ranges join without a gap: category 1 is slots 1 to 5, category 10
  // is slots 46 to 50.
  for (int category = 1; category <= 10; ++category) {
    EXPECT_EQ(FirstSlot(category), 5 * category - 4);
    EXPECT_EQ(LastSlot(category), 5 * category);
  }
}

struct InsertCase {
  int colors;
  std::int32_t score;
  int slot;  // 0: does not qualify
  Column after;
  Names namesAfter;
};

// Descending (5 colours) holds 500 .. 100, ascending (3 colours) 100 .. 500,
// named a .. e; the new result is "new".
TEST(ScoreEntryTest, ResultsEnterInOrderBelowEqualOlderOnesAndTheFifthFallsOut) {
  const Column descending = {500, 400, 300, 200, 100};
  const Column ascending = {100, 200, 300, 400, 500};
  const Names before = {"a", "b", "c", "d", "e"};
  // Equal results show the order: category 5 is slots 21 to 25, so its old 300 is in slot 23. A
  // new 300 goes below it into 24, the 200 moves to 25 and the 100 falls out. A result equal to
  // the fifth entry has no row left below it and gets 0.
  const InsertCase cases[] = {
      {5, 100, 0, descending, before},
      {5, 99, 0, descending, before},
      {5, 101, 25, {500, 400, 300, 200, 101}, {"a", "b", "c", "d", "new"}},
      {5, 300, 24, {500, 400, 300, 300, 200}, {"a", "b", "c", "new", "d"}},
      {5, 600, 21, {600, 500, 400, 300, 200}, {"new", "a", "b", "c", "d"}},
      {3, 500, 0, ascending, before},
      {3, 501, 0, ascending, before},
      {3, 300, 14, {100, 200, 300, 300, 400}, {"a", "b", "c", "new", "d"}},
      {3, -7, 11, {-7, 100, 200, 300, 400}, {"new", "a", "b", "c", "d"}},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colors << " colours, result " << c.score);
    TScoreTable table = DefaultTable();
    FillCategory(table, c.colors, c.colors <= 4 ? ascending : descending, before);
    // Copied before the insertion, which changes the table in place.
    const TScoreTable old = table;

    // Must be asked before inserting: once 101 has pushed out the 100, the fifth entry is 101
    // itself and a second 101 would no longer qualify.
    EXPECT_EQ(Qualifies(table, c.score, c.colors, false), c.slot != 0);
    EXPECT_EQ(InsertResult(table, c.score, c.colors, false, "new"), c.slot);
    EXPECT_EQ(ScoresOf(table, c.colors), c.after);
    for (int row = 0; row < kSlotsPerCategory; ++row) {
      EXPECT_EQ(table.Name(FirstSlot(c.colors) + row), c.namesAfter[row]) << "row " << row;
    }
    // Fillers belong to the slot and not to the result: names and scores move down a row, fillers
    // stay where they are, in every category.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      EXPECT_EQ(table.Filler(slot), old.Filler(slot)) << "filler of slot " << slot;
    }
  }
}

// A result better than every default goes to the top of its own category
// and nowhere else.
TEST(ScoreEntryTest, EachGameEntersItsOwnCategoryOnly) {
  const struct {
    int colors;
    bool joker;
    int slot;
  } cases[] = {{2, false, 6}, {3, true, 11}, {6, true, 26}, {9, false, 41}, {9, true, 46}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colors << (c.joker ? "+joker" : ""));
    TScoreTable table = DefaultTable();
    const TScoreTable old = table;
    // Up to four colours lower is better, so 0 beats defaults in the twenty millions; above that
    // 1000 beats defaults of 30 and less.
    const std::int32_t best = c.colors <= 4 ? 0 : 1000;
    ASSERT_EQ(InsertResult(table, best, c.colors, c.joker, "x"), c.slot);
    // Works as the start of the category only because a best result lands in its first slot. With
    // 20-byte slots, slot 26 gives offset 500, and only bytes 500 to 599 may differ.
    const int first = (c.slot - 1) * kSlotSize;
    const int length = kSlotsPerCategory * kSlotSize;
    EXPECT_EQ(table.Bytes().left(first), old.Bytes().left(first));
    EXPECT_EQ(table.Bytes().mid(first + length), old.Bytes().mid(first + length));
    EXPECT_EQ(table.Score(c.slot), best);
  }
}

TEST(ScoreEntryTest, DefaultTableTakesAnyResultBetterThanItsFifthEntry) {
  const TScoreTable table = DefaultTable();
  const struct {
    int colors;
    bool joker;
    // Four steps on from the category's best default: 21474842 + 4 for two colours, 30 - 4 for
    // five.
    std::int32_t fifth;
  } cases[] = {{2, false, 21474846}, {3, false, 21474851}, {4, false, 21474856},
               {5, false, 26},       {6, false, 21},       {9, true, 1}};
  for (const auto& c : cases) {
    // One step in the better direction; matching the fifth entry is not enough.
    const int better = c.colors <= 4 ? -1 : 1;
    EXPECT_FALSE(Qualifies(table, c.fifth, c.colors, c.joker)) << c.colors;
    EXPECT_TRUE(Qualifies(table, c.fifth + better, c.colors, c.joker)) << c.colors;
  }
}

TEST(ScoreEntryTest, NameIsCutToWholeCharactersThatFitTheTenNameBytes) {
  const struct {
    QString typed;
    QByteArray stored;
  } cases[] = {{"", ""},
               {"Tenletters", "Tenletters"},
               {"Elevenchars", "Elevenchar"},
               {QString::fromUtf8("Łukasz Müller"), "\xC5\x81ukasz M"}};
  // The name with "Ł" needs two bytes for that letter, so "Łukasz M" already takes nine. "ü" would
  // need bytes 10 and 11 and is dropped whole, leaving the tenth byte unused.
  for (const auto& c : cases) {
    TScoreTable table = DefaultTable();
    // 1000 beats the best five-colour default of 30, so the slot is a real one and holds the typed
    // name.
    const int slot = InsertResult(table, 1000, 5, false, c.typed);
    EXPECT_EQ(table.Name(slot), c.stored) << c.typed.toStdString();
  }
}

}  // namespace
}  // namespace quendrel::scores
