// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/play_statistics.h"

#include "scores/score_entry.h"

#include <algorithm>

namespace quendrel::scores {
namespace {

// Adds up play counts per category, either one finished game at a time or two whole sets; both
// ways use the same capped sum and the same choice of best score.
std::int64_t Sum(std::int64_t a, std::int64_t b) { return std::min(a + b, kMaxStatisticsCount); }

// An absent score yields to the other, so the result is empty only when both are.
std::optional<std::int32_t> Better(int category, std::optional<std::int32_t> a,
                                   std::optional<std::int32_t> b) {
  if (!a) return b;
  if (!b) return a;
  return RanksAbove(*b, *a, category) ? b : a;
}

}  // namespace

void TPlayStatistics::AddGame(int category, std::int64_t seconds, std::int64_t balls, std::int32_t cascade,
                              std::int32_t score) {
  // Refuses categories 0 and 1 and keeps the index inside the array.
  if (category < 2 || category >= static_cast<int>(categories.size())) return;
  TCategoryStatistics& c = categories[category];
  c.games = Sum(c.games, 1);
  // A negative time adds nothing instead of lowering the total.
  c.secondsPlayed = Sum(c.secondsPlayed, std::max<std::int64_t>(seconds, 0));
  c.balls = Sum(c.balls, std::max<std::int64_t>(balls, 0));
  c.largestCascade = std::max(c.largestCascade, cascade);
  c.bestScore = Better(category, c.bestScore, score);
}

TPlayStatistics TPlayStatistics::Plus(const TPlayStatistics& additions) const {
  // Works on a copy: 5 games plus 3 give 8, cascades of 4 and 6 give 6.
  TPlayStatistics sum = *this;
  for (std::size_t k = 0; k < categories.size(); ++k) {
    TCategoryStatistics& c = sum.categories[k];
    const TCategoryStatistics& a = additions.categories[k];
    c.games = Sum(c.games, a.games);
    c.secondsPlayed = Sum(c.secondsPlayed, a.secondsPlayed);
    c.balls = Sum(c.balls, a.balls);
    c.largestCascade = std::max(c.largestCascade, a.largestCascade);
    c.bestScore = Better(static_cast<int>(k), c.bestScore, a.bestScore);
  }
  return sum;
}

}  // namespace quendrel::scores
