#pragma once
// The built-in pictures of the bitmap store, drawn by code, so the game looks
// finished even without a skin folder. The build draws them once and embeds
// them (render/bitmap_store.h); the program itself does not draw them. Every
// picture is a QImage in QImage::Format_RGB32 of a fixed size; the layouts are
// what the drawing code and the skin loader rely on.

#include <QImage>

#include <array>

namespace quendrel::render {

// Side length of a ball sprite and of the mask.
inline constexpr int kBallSize = 32;

// The five small panel icons, in the panel's order.
enum class Icon { About, Help, Sound, Options, Exit };

// The round silhouette shared by every ball: pure black (0,0,0) inside,
// pure white (255,255,255) outside. 32 x 32.
QImage DefaultBallMask();

// Ball strip, 560 x 33. Cell k (1..11) is the 32 x 32 block at x = 32*(k-1),
// y = 0..31: cells 1..8 glossy balls red, green, yellow, cyan, grey, magenta,
// blue, brown; cell 9 a copy of the mask; cell 10 the mask; cell 11 a dark grey
// wall ball. Six rainbow joker frames at x = 353 + 32*(f-1), f = 1..6, that read
// as an animation when shown in turn. Every sprite is pure black outside the
// silhouette of the mask. Everything else is black.
QImage DefaultBallStrip();

// A subtle, seamlessly tiling board background, 128 x 128.
QImage DefaultBackgroundTile();

// Digit strip, 158 x 23: glyphs of 1, 2, ... 9, 0 from left to right; glyph g
// covers columns DefaultDigitEdges()[g-1] .. DefaultDigitEdges()[g]-1.
QImage DefaultDigitStrip();
std::array<int, 11> DefaultDigitEdges();

// Panel icon faces, 32 x 32: normal and highlighted (lit while the pointer is on it).
QImage DefaultIcon(Icon icon, bool highlighted);

// Caption picture of an icon ("About", "Help", "Sound", "Options", "Exit"),
// 134 x 54, shown in the play/stop button's place while the icon is hovered.
QImage DefaultCaption(Icon icon);

// The play/stop button's faces, 134 x 54: "Play" or "Stop", normal or highlighted.
QImage DefaultPlayFace(bool stop, bool highlighted);

// The game's icon, `size` x `size` with a transparent ground (ARGB32): three
// balls of the built-in strip, drawn for that size. For the windows and the
// desktop.
QImage DefaultAppIcon(int size);
inline constexpr std::array<int, 6> kAppIconSizes{16, 32, 48, 64, 128, 256};

}  // namespace quendrel::render
