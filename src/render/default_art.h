// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The built-in pictures of the bitmap store, drawn by code, so the game looks
// finished even without a skin folder. The build draws them once and embeds
// them (render/bitmap_store.h); the program itself does not draw them. Every
// picture is a QImage in QImage::Format_RGB32 of its fixed size; sizes and
// layouts are those of render/picture_geometry.h, which the skin loader
// relies on too. Each is drawn at a `scale` of 1 and up: its fixed size in
// logical pixels, scale times as many pixels each way, a device pixel ratio
// of `scale`, and every line painted afresh at that resolution.

#include "render/picture_geometry.h"

#include <QImage>

#include <array>

namespace quendrel::render {

// The five small panel icons, in the panel's order.
enum class Icon { About, Help, Sound, Options, Exit };

// The round silhouette shared by every ball: pure black (0,0,0) inside,
// pure white (255,255,255) outside, decided pixel by pixel at `scale`. kMaskSize.
QImage DefaultBallMask(int scale = 1);

// Ball strip, kBallStripSize. Cell k (1..11) is the kBallSize block at
// x = StripCellX(k), y = 0..31: cells 1..8 glossy balls red, green, yellow,
// cyan, grey, magenta, blue, brown; cell 9 a copy of the mask; cell 10 the
// mask; cell 11 a dark grey wall ball. Six rainbow joker frames at
// x = JokerX(f), f = 1..6, that read as an animation when shown in turn. Every
// sprite is pure black outside the silhouette of the mask. Everything else is
// black.
QImage DefaultBallStrip(int scale = 1);

// A subtle, seamlessly tiling board background, kTileSize.
QImage DefaultBackgroundTile(int scale = 1);

// Digit strip, kDigitStripSize: glyphs of 1, 2, ... 9, 0 from left to right; glyph g
// covers columns DefaultDigitEdges()[g-1] .. DefaultDigitEdges()[g]-1.
QImage DefaultDigitStrip(int scale = 1);
std::array<int, 11> DefaultDigitEdges();

// Panel icon faces, kIconSize: normal and highlighted (lit while the pointer is on it).
QImage DefaultIcon(Icon icon, bool highlighted, int scale = 1);

// Caption picture of an icon ("About", "Help", "Sound", "Options", "Exit"),
// kButtonSize, shown in the play/stop button's place while the icon is hovered.
QImage DefaultCaption(Icon icon, int scale = 1);

// The play/stop button's faces, kButtonSize: "Play" or "Stop", normal or highlighted.
QImage DefaultPlayFace(bool stop, bool highlighted, int scale = 1);

// The game's icon, `size` x `size` with a transparent ground (ARGB32): three
// balls of the built-in strip, drawn for that size. For the windows and the
// desktop.
QImage DefaultAppIcon(int size);
inline constexpr std::array<int, 6> kAppIconSizes{16, 32, 48, 64, 128, 256};

}  // namespace quendrel::render
