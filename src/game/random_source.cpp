// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/random_source.h"

namespace quendrel::game {

// Rejection sampling on 32-bit words: a word at or above the largest
// multiple of bound that is at most 2^32 is drawn again, so the remainder
// of an accepted word is uniform. A bound of 1 or less draws nothing.
int SeededRandom::Below(int bound) {
  if (bound <= 1) return 0;
  const std::uint64_t n = static_cast<std::uint32_t>(bound);
  const std::uint64_t limit = (std::uint64_t{1} << 32) - (std::uint64_t{1} << 32) % n;
  std::uint64_t word = Word();
  while (word >= limit) word = Word();
  return static_cast<int>(word % n);
}

// 53 random bits from two words (the top 27 of the first, the top 26 of the
// second) divided by 2^53: every double of that grid in [0, 1) equally likely.
double SeededRandom::Real() {
  const std::uint64_t high = Word() >> 5;
  const std::uint64_t low = Word() >> 6;
  return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

std::optional<RandomPosition> SeededRandom::StartOfGame() {
  // A replay skips the words drawn before its game: kept short.
  if (drawn_ >= kMaxDrawnWords / 2) Seed(Word());
  return Position();
}

bool SeededRandom::MoveTo(const RandomPosition& position) {
  if (position.drawn > kMaxDrawnWords) return false;
  Seed(position.seed);
  engine_.discard(position.drawn);
  drawn_ = position.drawn;
  return true;
}

}  // namespace quendrel::game
