// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Checks of a ball strip at any scale, for the tests of the pictures that
// carry one: the built-in art, the skin loader and the shipped skins.

#include "render/picture_geometry.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace quendrel::render {

inline bool InsideStripMask(const QImage& strip, int x, int y) {
  return strip.pixel(StripCellX(kMaskCell) * qRound(strip.devicePixelRatio()) + x, y) == qRgb(0, 0, 0);
}

// The x of every sprite of a strip: colours, wall, joker frames.
inline std::vector<int> SpriteLefts() {
  std::vector<int> lefts;
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 11}) lefts.push_back(StripCellX(k));
  for (int f = 1; f <= kJokerFrames; ++f) lefts.push_back(JokerX(f));
  return lefts;
}

// A strip fit for the drawing through its mask: cells 9 and 10 alike and
// only black and white, every sprite black where the mask is white.
inline ::testing::AssertionResult MaskIsExact(const QImage& strip) {
  const int s = qRound(strip.devicePixelRatio());
  const int mask = StripCellX(kMaskCell) * s;
  for (int y = 0; y < kBallSize * s; ++y) {
    for (int x = 0; x < kBallSize * s; ++x) {
      const QRgb m = strip.pixel(mask + x, y);
      if (m != qRgb(0, 0, 0) && m != qRgb(255, 255, 255)) {
        return ::testing::AssertionFailure() << "mask pixel " << x << "," << y << " is grey";
      }
      if (strip.pixel(StripCellX(kMaskCopyCell) * s + x, y) != m) {
        return ::testing::AssertionFailure() << "mask copy differs at " << x << "," << y;
      }
      for (int left : SpriteLefts()) {
        if (m != qRgb(0, 0, 0) && strip.pixel(left * s + x, y) != qRgb(0, 0, 0)) {
          return ::testing::AssertionFailure() << "sprite " << left << " not black at " << x << "," << y;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The number of black pixels in the mask cell.
inline int SilhouetteArea(const QImage& strip) {
  const int s = qRound(strip.devicePixelRatio());
  int area = 0;
  for (int y = 0; y < kBallSize * s; ++y) {
    for (int x = 0; x < kBallSize * s; ++x) area += InsideStripMask(strip, x, y);
  }
  return area;
}

}  // namespace quendrel::render
