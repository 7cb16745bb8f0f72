#include "render/bitmap_store.h"

#include "render/builtin_pictures.h"
#include "render/default_art.h"

#include <QPixmap>

namespace quendrel::render {

namespace {

// The pictures use the program's own copy of the pixels until one is
// written to; nothing is decoded or copied.
BitmapStore BuiltinPictures() {
  BitmapStore s;
  for (std::size_t i = 0; i < kStorePictures.size(); ++i) {
    const BuiltinPicture& p = kBuiltinPictures[i];
    s.*kStorePictures[i].field = QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height,
                                        p.width * 4, QImage::Format_RGB32);
  }
  return s;
}

}  // namespace

BitmapStore DefaultBitmapStore() {
  static const BitmapStore store = BuiltinPictures();
  return store;
}

QImage DefaultBallPicture(int stripX) {
  // Cell 10 of the strip is the silhouette: black inside, white outside.
  constexpr int kMaskX = kBallSize * 9;
  const QImage strip = DefaultBitmapStore().Balls256;
  QImage ball(kBallSize, kBallSize, QImage::Format_ARGB32);
  for (int y = 0; y < kBallSize; ++y) {
    for (int x = 0; x < kBallSize; ++x) {
      const bool inside = qRed(strip.pixel(kMaskX + x, y)) == 0;
      ball.setPixel(x, y, inside ? strip.pixel(stripX + x, y) : qRgba(0, 0, 0, 0));
    }
  }
  return ball;
}

QIcon AppIcon() {
  // Every size goes to the window system with each window made: the largest
  // ones would add some 4 ms to the first window, for sizes no title bar or
  // task bar shows.
  constexpr int kLargestWindowIcon = 64;
  QIcon icon;
  for (const BuiltinPicture& p : kAppIcons) {
    if (p.width > kLargestWindowIcon) continue;
    icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height,
                                             p.width * 4, QImage::Format_ARGB32)));
  }
  return icon;
}

}  // namespace quendrel::render
