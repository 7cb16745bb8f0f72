// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's source of chance, behind an interface so tests can seed or script it.

#include <cstdint>
#include <optional>
#include <random>

namespace quendrel::game {

// Where a game's chance starts: the seed of the generator and the words it
// had drawn since, when the game began.
struct RandomPosition {
  std::uint32_t seed = 0;
  std::uint64_t drawn = 0;
  bool operator==(const RandomPosition&) const = default;
};
// The most words a position may skip: a recording cannot make a replay spin
// through more than this. A generator that has drawn half of it starts the
// next game from a fresh seed.
inline constexpr std::uint64_t kMaxDrawnWords = std::uint64_t{1} << 28;

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer in 0 .. bound-1 (bound >= 1).
  virtual int Below(int bound) = 0;
  // A uniform real in [0, 1).
  virtual double Real() = 0;
  // Where a new game's chance starts, for its recording; nullopt for a source
  // that cannot be put back there (a script).
  virtual std::optional<RandomPosition> StartOfGame() { return std::nullopt; }
  // Goes to a position (the start of a recorded game); false when it cannot.
  virtual bool MoveTo(const RandomPosition&) { return false; }
};

// A Mersenne Twister seeded once; the same seed gives the same game on every
// platform. The standard fixes the engine's output but not the algorithms of
// its distributions, so both draws are made here from the raw 32-bit words.
// It counts the words drawn since its seed, so any point of its sequence is
// a seed and a count.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed), seed_(seed) {}
  void Seed(std::uint32_t seed) {
    engine_.seed(seed);
    seed_ = seed;
    drawn_ = 0;
  }
  int Below(int bound) override;
  double Real() override;
  std::optional<RandomPosition> StartOfGame() override;
  bool MoveTo(const RandomPosition& position) override;
  RandomPosition Position() const { return {seed_, drawn_}; }

 private:
  std::uint32_t Word() {
    ++drawn_;
    return static_cast<std::uint32_t>(engine_());
  }
  std::mt19937 engine_;
  std::uint32_t seed_;
  std::uint64_t drawn_ = 0;
};

}  // namespace quendrel::game
