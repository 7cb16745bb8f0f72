#pragma once
// A board painter loaded with the built-in pictures and a freshly tiled board.

#include "render/board_painter.h"
#include "render/default_art.h"
#include "render/raster.h"

namespace quendrel::render::testing {

inline void LoadDefaultPictures(BoardPainter& painter) {
  const QImage strip = DefaultBallStrip();
  Blit(painter.Red, 0, 0, 352, 32, strip, 0, 0, Rop::Copy);
  for (int k = 0; k < 6; ++k) Blit(painter.JokerImages[k], 0, 0, 32, 32, strip, 353 + 32 * k, 0, Rop::Copy);
  painter.les0 = DefaultBackgroundTile();
  painter.TileBackground();
}

inline bool InsideSilhouette(int x, int y) { return qRed(DefaultBallMask().pixel(x, y)) == 0; }

}  // namespace quendrel::render::testing
