// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game_state.h"

#include <cmath>

namespace quendrel::game {

// Maps well cells, half-columns and pixels to each other; access outside the well gets a scratch
// cell, reset to wall each time.
std::int32_t& TWell::operator()(int i, int j) {
  if (Inside(i, j)) return cells_[i][j];
  outside_ = kWall;
  return outside_;
}

bool IsPlayingField(int i, int j) { return i >= 3 && i <= 12 - Mod2(j) && j >= 1 && j <= kFieldRows; }

Pixel CellToPixel(int i, int j) {
  return {kBallSize * (i - 1) - kHalfBall * (1 - Mod2(j)), kRowPitch * (j - 1)};
}

int HalfColumnToX(int c) { return (FloorDiv(c, 2) + 1) * kBallSize + Mod2(c) * kHalfBall; }

// Half-column 10 at y = 56 gives row 3, column 7; CellToHalfColumn(7, 3) leads back to 10.
Cell RestingCell(int c, int y) {
  const int j = static_cast<int>(std::lround(y / static_cast<double>(kRowPitch))) + 1;
  const int i = FloorDiv(c, 2) + 2 + (1 - Mod2(j));
  return {i, j};
}

int CellToHalfColumn(int i, int j) { return 2 * i - 5 + Mod2(j); }

int TimerInterval(int level) { return 200 - 19 * level; }

// Index 0 means 5 colours with breakUp, otherwise 2.
int ColorsFromGoal(bool breakUp, int listIndex) { return listIndex + 2 + (breakUp ? 3 : 0); }

}  // namespace quendrel::game
