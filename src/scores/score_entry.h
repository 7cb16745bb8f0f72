// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which category a finished game belongs to and how its result enters the
// best-scores table.
//
// Category k holds slots 5k-4 (best) to 5k (fifth). Games with 2 to 4 colours
// ("Pile Up") rank a lower result better; games with 5 to 9 colours ("Break
// Up") a higher one. 9 colours with the joker form category 10.

#include "scores/score_table.h"

#include <QString>

#include <cstdint>

namespace quendrel::scores {

inline constexpr int kSlotsPerCategory = 5;
inline constexpr int kJokerCategory = 10;

// The colour count, except 10 for 9 colours with the joker; the joker does
// not count with fewer colours.
int Category(int colors, bool joker);
// Slots of a category, best first.
int FirstSlot(int category);
int LastSlot(int category);

// The category of a slot.
int CategoryOf(int slot);
// Whether score ranks above than in a category: lower is better in
// categories 1 to 4, higher in 5 to 10.
bool RanksAbove(std::int32_t score, std::int32_t than, int category);

// Whether a result would enter the table: strictly better than the fifth
// entry of its category.
bool Qualifies(const TScoreTable& table, std::int32_t score, int colors, bool joker);

// Enters a qualifying result, moving the worse entries (score, name and
// details; fillers stay with their slots) one slot down so the fifth falls
// out. An equal older result stays above the new one. The slot gets details
// (its name cut to a whole name, the name bytes its ShortName) and is marked
// unsaved.
// Returns the slot the result went into, or 0 (nothing changed) when it does
// not qualify.
int InsertResult(TScoreTable& table, std::int32_t score, int colors, bool joker,
                 const TResultDetails& details);
// The same with nothing known but the name.
int InsertResult(TScoreTable& table, std::int32_t score, int colors, bool joker, const QString& name);

}  // namespace quendrel::scores
