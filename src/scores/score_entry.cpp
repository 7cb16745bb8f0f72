/*
 * Ranks a finished game within its category: Qualifies compares it with the fifth entry, then
 * InsertResult shifts worse entries down until its place is free.
 */
#include "scores/score_entry.h"

namespace quendrel::scores {
namespace {

constexpr int kJokerColors = 9;
constexpr int kMostPileUpColors = 4;

// The order follows the colour count alone, so category 10 ranks like 9.
bool IsBetter(std::int32_t score, std::int32_t than, int colors) {
  return colors <= kMostPileUpColors ? score < than : score > than;
}

void MoveEntryDown(TScoreTable& table, int slot) {
  table.SetScore(slot + 1, table.Score(slot));
  table.SetName(slot + 1, table.Name(slot));
}

}  // namespace

int Category(int colors, bool joker) { return colors == kJokerColors && joker ? kJokerCategory : colors; }

// Category 3 ends at slot 15, so it starts at 15 - 5 + 1 = 11.
int FirstSlot(int category) { return LastSlot(category) - kSlotsPerCategory + 1; }

int LastSlot(int category) { return category * kSlotsPerCategory; }

bool Qualifies(const TScoreTable& table, std::int32_t score, int colors, bool joker) {
  return IsBetter(score, table.Score(LastSlot(Category(colors, joker))), colors);
}

int InsertResult(TScoreTable& table, std::int32_t score, int colors, bool joker, const QString& name) {
  if (!Qualifies(table, score, colors, joker)) return 0;
  const int category = Category(colors, joker);
  int place = LastSlot(category);
  // Going upwards, each copy overwrites only the dropped fifth entry or one already moved. With
  // 90, 70, 50, 30, 10 in a Break Up category, 60 moves 30 and 50 down and takes the third slot.
  while (place > FirstSlot(category) && IsBetter(score, table.Score(place - 1), colors)) {
    MoveEntryDown(table, place - 1);
    --place;
  }
  table.SetScore(place, score);
  table.SetNameText(place, name);
  return place;
}

}  // namespace quendrel::scores
