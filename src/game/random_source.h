#pragma once
// The game's source of chance, behind an interface so tests can seed or script it.

#include <cstdint>
#include <random>

namespace quendrel::game {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer in 0 .. bound-1 (bound >= 1).
  virtual int Below(int bound) = 0;
  // A uniform real in [0, 1).
  virtual double Real() = 0;
};

// A Mersenne Twister seeded once; the same seed gives the same game on every
// platform. The standard fixes the engine's output but not the algorithms of
// its distributions, so both draws are made here from the raw 32-bit words.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  int Below(int bound) override;
  double Real() override;

 private:
  std::mt19937 engine_;
};

}  // namespace quendrel::game
