// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The geometry of the game's pictures: the fixed size of every picture of the
// bitmap store (what a skin must supply and the built-in art draws) and where
// each sprite lies in the ball strip. The game window, the skin loader and the
// tools that draw pictures all take these numbers from here; the ball's size
// and the joker's colour are the game core's (game/game_state.h).

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

#include "game/game_state.h"

namespace quendrel::render {

// Side length of a ball sprite and of the mask: the board's ball.
using game::kBallSize;

// The ball strip. Cells 1..11 lie side by side from x = 0: cells 1..8 the
// colours, 9 a copy of the mask, 10 the mask (black inside the silhouette,
// white outside), 11 the wall ball. One column after cell 11 follow the six
// frames of the joker's animation.
inline constexpr int kColourCount = 8;
inline constexpr int kMaskCopyCell = 9;
inline constexpr int kMaskCell = 10;
inline constexpr int kWallCell = 11;
inline constexpr int kJokerFrames = 6;

// The game's number of the joker among the ball colours (1..8, 9, 11).
using game::kJokerColour;

// x of strip cell `cell` (1..11).
constexpr int StripCellX(int cell) { return kBallSize * (cell - 1); }

// Width of cells 1..11 together.
inline constexpr int kStripCellsWidth = StripCellX(kWallCell + 1);

// x of the first joker frame: one column after cell 11.
inline constexpr int kFirstJokerX = 353;
static_assert(kFirstJokerX > kStripCellsWidth);

// x of joker frame `frame` (1..6).
constexpr int JokerX(int frame) { return kFirstJokerX + kBallSize * (frame - 1); }

// x of the sprite of a ball of `colour`: 1..8 and 11 (the wall) their cells,
// 9 (the joker) the frame `joker_frame`.
constexpr int BallX(int colour, int joker_frame = 1) {
  return colour == kJokerColour ? JokerX(joker_frame) : StripCellX(colour);
}

// The fixed sizes of the bitmap store's pictures.
inline constexpr QSize kBallStripSize(560, 33);
inline constexpr QSize kMaskSize(kBallSize, kBallSize);
inline constexpr QSize kTileSize(128, 128);       // board background tile
inline constexpr QSize kDigitStripSize(158, 23);  // glyphs 1..9, 0
inline constexpr QSize kIconSize(kBallSize, kBallSize);
inline constexpr QSize kButtonSize(134, 54);  // icon captions and play/stop faces

// The side panel picture, of which the window shows the left part.
inline constexpr QSize kPanelSize(313, 577);

// Where the built-in look puts the parts of the side panel. The shipped skins
// put them there too, since the game keeps the button places of the skin it
// starts with. Icon slot 0..4: about, help, sound, options, exit.
inline constexpr QPoint BuiltinIconCorner(int slot) { return QPoint(24 + 44 * slot, 94); }
inline constexpr QPoint kBuiltinPlayCorner(60, 476);
// The top-left of the first of the preview's three stacked cells.
inline constexpr QPoint kBuiltinPreviewCorner(112, 184);
// The wells of the number fields (balls, level, score): their left and right
// edge, and the top of each.
inline constexpr int kBuiltinWellLeft = 112;
inline constexpr int kBuiltinWellRight = 224;
inline constexpr int BuiltinWellTop(int field) { return 320 + 48 * field; }
// A number field lies four pixels in from its well's left, top and right
// edge, as high as the digit strip (defined below).
constexpr QRect BuiltinField(int field, int digitHeight) {
  return QRect(QPoint(kBuiltinWellLeft + 4, BuiltinWellTop(field) + 4),
               QPoint(kBuiltinWellRight - 5, BuiltinWellTop(field) + 4 + digitHeight - 1));
}

// A picture "at scale s" has s times its logical size in pixels and a device
// pixel ratio of s. Its whole scale: the ratio rounded, at least 1.
inline int ScaleOf(const QImage& picture) { return std::max(1, qRound(picture.devicePixelRatio())); }

// The logical size of a picture: its pixel size divided by its scale.
inline QSize LogicalSize(const QImage& picture) {
  const int scale = ScaleOf(picture);
  return {picture.width() / scale, picture.height() / scale};
}

static_assert(JokerX(kJokerFrames) + kBallSize <= kBallStripSize.width());
static_assert(kBallSize <= kBallStripSize.height());

}  // namespace quendrel::render
