// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the player has played, per colour category: games played to their
// end, the time in play, the balls erased, the largest cascade (the most
// erasing passes one landing set off) and the best score. Kept in the
// companion file; copies of the game that save in turn add up their counts
// and keep the larger maxima (the better score).

#include <array>
#include <cstdint>
#include <optional>

namespace quendrel::scores {

struct TCategoryStatistics {
  std::int64_t games = 0;
  std::int64_t secondsPlayed = 0;
  std::int64_t balls = 0;
  std::int32_t largestCascade = 0;
  std::optional<std::int32_t> bestScore;
  bool operator==(const TCategoryStatistics&) const = default;
};

// The largest count read from a file: far beyond any life of play, well
// inside a double's exact integers.
inline constexpr std::int64_t kMaxStatisticsCount = std::int64_t{1} << 50;

struct TPlayStatistics {
  // Indexed by category, 1 .. 10 (0 and 1 are never used).
  std::array<TCategoryStatistics, 11> categories{};

  void AddGame(int category, std::int64_t seconds, std::int64_t balls, std::int32_t cascade,
               std::int32_t score);
  // This plus additions: counts added (to the cap), maxima and best scores
  // taken from either.
  TPlayStatistics Plus(const TPlayStatistics& additions) const;
  bool Empty() const { return *this == TPlayStatistics{}; }
  bool operator==(const TPlayStatistics&) const = default;
};

}  // namespace quendrel::scores
