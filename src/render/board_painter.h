// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The board picture and the working images balls are drawn with. A ball is a
// kBallSize square sprite put down through one shared round mask, so only the pixels
// inside the silhouette change; erasing puts the background tile back there.
// The images are kept at one working scale (see render/raster.h); positions
// and sizes stay logical.

#include "render/picture_geometry.h"

#include <QImage>
#include <QString>

#include <array>

namespace quendrel::render {

class BoardPainter {
 public:
  explicit BoardPainter(int scale = 1);

  // Makes every image anew, black, at the given scale; the pictures must then
  // be loaded again (SidePanel::LoadSkin) and the board tiled.
  void SetScale(int scale);
  int Scale() const { return scale_; }

  QImage les1;                        // the board, 385 x 577
  QImage Image2;                      // the side panel, kPanelSize
  QImage Red;                         // ball strip: cells 1..8 colours, 10 the mask, 11 the wall ball
  std::array<QImage, 6> JokerImages;  // BI1 .. BI6, the joker's animation frames
  QImage blackb;                      // scratch block where a ball is composed (its top-left ball used)
  QImage Image1;                      // second scratch block, for erasing (its top-left ball used)
  QImage les0;                        // the background tile
  QImage Les;                         // the tile repeated, so any ball-sized block of one period lies inside
  int JokerFrame = 0;                 // shared by the board and the preview
  QString BackgroundPicture;          // a picture file (at 1x) to tile instead of les0, if set

  // Draws a ball of colour 1..8, 9 (joker, next frame) or 11 (wall) on the board.
  void PaintBall(int colour, int x, int y) { PaintOn(les1, colour, x, y); }
  // Draws a ball on the side panel, the same way.
  void PaintPreviewBall(int colour, int x, int y) { PaintOn(Image2, colour, x, y); }
  // Restores the background inside the ball's silhouette; the colour does not matter.
  void EraseBall(int colour, int x, int y);
  // Covers the whole board with the background tile and rebuilds Les.
  void TileBackground();

  static constexpr int kBoardWidth = 385;
  static constexpr int kBoardHeight = 577;

 private:
  void PaintOn(QImage& surface, int colour, int x, int y);

  int scale_ = 1;
};

}  // namespace quendrel::render
