// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pictures of the bitmap store: the built-in defaults, overwritten by a
// skin, then carried over to the game window's working images. Each keeps a
// fixed size; a skin's picture copied in is clipped to it.

#include "render/picture_geometry.h"

#include <QIcon>
#include <QImage>

#include <array>
#include <span>

namespace quendrel::render {

struct BitmapStore {
  // The fixed sizes are those of render/picture_geometry.h.
  QImage Balls256;  // kBallStripSize: ball strip and six joker frames
  QImage fon1;      // kTileSize: board background tile
  QImage digits;    // kDigitStripSize: digit strip 1..9, 0
  QImage BGRight;   // side panel background; no default picture
  // Panel icons, kIconSize, normal (1) and highlighted (2).
  QImage about1, help1, sound1, opti1, exit1;
  QImage about2, help2, sound2, opti2, exit2;
  // Caption pictures of the icons, kButtonSize.
  QImage About_t, help_t, sound_t, opti_t, Exit_t;
  // Play/stop button faces, kButtonSize, normal (1) and highlighted (2).
  QImage play1, play2, stop1, stop2;
};

// The built-in pictures by name, in a fixed order: the names of the embedded
// picture files, and of the store's fields.
struct StorePicture {
  const char* name;
  QImage BitmapStore::*field;
};
inline constexpr std::array<StorePicture, 22> kStorePictures{{
    {"Balls256", &BitmapStore::Balls256}, {"fon1", &BitmapStore::fon1},
    {"digits", &BitmapStore::digits},     {"about1", &BitmapStore::about1},
    {"help1", &BitmapStore::help1},       {"sound1", &BitmapStore::sound1},
    {"opti1", &BitmapStore::opti1},       {"exit1", &BitmapStore::exit1},
    {"about2", &BitmapStore::about2},     {"help2", &BitmapStore::help2},
    {"sound2", &BitmapStore::sound2},     {"opti2", &BitmapStore::opti2},
    {"exit2", &BitmapStore::exit2},       {"About_t", &BitmapStore::About_t},
    {"help_t", &BitmapStore::help_t},     {"sound_t", &BitmapStore::sound_t},
    {"opti_t", &BitmapStore::opti_t},     {"Exit_t", &BitmapStore::Exit_t},
    {"play1", &BitmapStore::play1},       {"play2", &BitmapStore::play2},
    {"stop1", &BitmapStore::stop1},       {"stop2", &BitmapStore::stop2},
}};

// The store as the program starts: the built-in pictures, drawn by the game's
// own code at build time and kept in the program; every picture at `scale`
// (1..kMaxStoreScale): its fixed logical size, scale times as many pixels each way, and a
// device pixel ratio of `scale`.
BitmapStore DefaultBitmapStore(int scale = 1);
inline constexpr int kMaxStoreScale = 3;

// Draws the built-in pictures afresh at `scale`: what the build embeds.
BitmapStore DrawDefaultBitmapStore(int scale = 1);

// The game's icon for the windows, in the sizes up to 64 px.
QIcon AppIcon();

// One ball of the built-in strip, the kBallSize block at x = stripX (see
// BallX), on a transparent background (ARGB32), at `scale`: for pictures
// outside the board.
QImage DefaultBallPicture(int stripX, int scale = 1);

// A ball of `colour` (see BallX) whose top-left corner is at (x, y).
struct PlacedBall {
  int colour, x, y;
};

// A picture of `size` (logical) at `scale`, transparent but for the built-in
// balls, each drawn smoothly into a square of `side`: the small pictures the
// dialogs show.
QImage BallsPicture(QSize size, std::span<const PlacedBall> balls, int side, int scale);

}  // namespace quendrel::render
