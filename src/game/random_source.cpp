#include "game/random_source.h"

namespace quendrel::game {

int SeededRandom::Below(int bound) {
  if (bound <= 1) return 0;
  return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
}

double SeededRandom::Real() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

}  // namespace quendrel::game
