// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/score_entry.h"

#include "game/game_state.h"

namespace quendrel::scores {
namespace {

// Maps colour counts to categories and categories to slots, and enters finished results into the
// table. Qualifies compares a result with the fifth entry alone; InsertResult repeats that test
// before it changes anything, so it can be called without asking first. Both depend on a
// category's five slots being in order, best first.
constexpr int kMostPileUpColors = 4;

}  // namespace

// Slot 25 gives 24 / 5 + 1 = 5 and slot 26 gives 25 / 5 + 1 = 6.
int CategoryOf(int slot) { return (slot - 1) / kSlotsPerCategory + 1; }

// The order follows the colour count alone, so category 10 ranks like 9.
bool RanksAbove(std::int32_t score, std::int32_t than, int category) {
  return category <= kMostPileUpColors ? score < than : score > than;
}

// The joker plays only when its colour is among those in play.
int Category(int colors, bool joker) {
  return colors == game::kJokerColour && joker ? kJokerCategory : colors;
}

int FirstSlot(int category) { return LastSlot(category) - kSlotsPerCategory + 1; }

int LastSlot(int category) { return category * kSlotsPerCategory; }

bool Qualifies(const TScoreTable& table, std::int32_t score, int colors, bool joker) {
  const int category = Category(colors, joker);
  return RanksAbove(score, table.Score(LastSlot(category)), category);
}

int InsertResult(TScoreTable& table, std::int32_t score, int colors, bool joker,
                 const TResultDetails& details) {
  if (!Qualifies(table, score, colors, joker)) return 0;
  const int category = Category(colors, joker);
  int place = LastSlot(category);
  // In category 5, a result better than slots 23 to 25 copies 24 to 25, then 23 to 24, and stops
  // at 23.
  while (place > FirstSlot(category) && RanksAbove(score, table.Score(place - 1), category)) {
    table.SetEntry(place, table, place - 1);
    --place;
  }
  table.SetScore(place, score);
  table.SetDetails(place, details);
  // MergeUnsavedResults takes only marked rows from this table.
  table.SetUnsaved(place, true);
  return place;
}

int InsertResult(TScoreTable& table, std::int32_t score, int colors, bool joker, const QString& name) {
  TResultDetails details;
  details.name = name;
  return InsertResult(table, score, colors, joker, details);
}

}  // namespace quendrel::scores
