#pragma once
// The pictures of the bitmap store: the built-in defaults, overwritten by a
// skin, then carried over to the game window's working images. Each keeps a
// fixed size; a skin's picture copied in is clipped to it.

#include <QImage>

namespace quendrel::render {

struct BitmapStore {
  QImage Balls256;  // 560 x 33: ball strip and six joker frames
  QImage fon1;      // 128 x 128: board background tile
  QImage digits;    // 158 x 23: digit strip 1..9, 0
  QImage BGRight;   // side panel background; no default picture
  // Panel icons, 32 x 32, normal (1) and highlighted (2).
  QImage about1, help1, sound1, opti1, exit1;
  QImage about2, help2, sound2, opti2, exit2;
  // Caption pictures of the icons, 134 x 54.
  QImage About_t, help_t, sound_t, opti_t, Exit_t;
  // Play/stop button faces, 134 x 54, normal (1) and highlighted (2).
  QImage play1, play2, stop1, stop2;
};

// The store as the program starts: every picture drawn by the game's own code.
BitmapStore DefaultBitmapStore();

}  // namespace quendrel::render
