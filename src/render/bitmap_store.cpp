#include "render/bitmap_store.h"

#include "render/builtin_pictures.h"
#include "render/default_art.h"
#include "render/paint_kit.h"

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

QImage DefaultBallPicture(int stripX) { return BallWithAlpha(DefaultBitmapStore().Balls256, stripX); }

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
