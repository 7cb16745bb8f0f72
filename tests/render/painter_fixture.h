// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A board painter loaded with the built-in pictures and a freshly tiled board.

#include "render/bitmap_store.h"
#include "render/board_painter.h"
#include "render/default_art.h"
#include "render/side_panel.h"

namespace quendrel::render::testing {

// At the painter's scale.
inline void LoadDefaultPictures(BoardPainter& painter) {
  SidePanel(painter).LoadSkin(DefaultBitmapStore(painter.Scale()));
  painter.TileBackground();
}

inline bool InsideSilhouette(int x, int y) { return qRed(DefaultBallMask().pixel(x, y)) == 0; }

}  // namespace quendrel::render::testing
