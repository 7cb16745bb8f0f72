// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/bitmap_store.h"

#include "render/builtin_pictures.h"
#include "render/default_art.h"
#include "render/paint_kit.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <optional>

namespace quendrel::render {

namespace {

// The pictures use the program's own copy of the pixels until one is
// written to; nothing is decoded or copied.
BitmapStore BuiltinPictures(int scale) {
  BitmapStore s;
  for (std::size_t i = 0; i < kStorePictures.size(); ++i) {
    const BuiltinPicture& p = kBuiltinPictures[scale - 1][i];
    QImage& picture = s.*kStorePictures[i].field;
    picture = QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height, p.width * 4,
                     QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
  }
  return s;
}

// The largest drawn pictures resampled to `scale`, the strip's mask restored.
BitmapStore ResampledStore(const BitmapStore& drawn, int scale) {
  BitmapStore s;
  for (const StorePicture& picture : kStorePictures) s.*picture.field = AtScale(drawn.*picture.field, scale);
  s.Balls256 = StripAtScale(drawn.Balls256, scale);
  return s;
}

const BitmapStore& StoreAt(int scale) {
  static std::array<std::optional<BitmapStore>, kMaxStoreScale> stores;
  std::optional<BitmapStore>& store = stores[scale - 1];
  if (!store) {
    store = scale <= kDrawnScales ? BuiltinPictures(scale) : ResampledStore(StoreAt(kDrawnScales), scale);
  }
  return *store;
}

}  // namespace

BitmapStore DefaultBitmapStore(int scale) { return StoreAt(std::clamp(scale, 1, kMaxStoreScale)); }

QImage DefaultBallPicture(int stripX, int scale) {
  return BallWithAlpha(DefaultBitmapStore(scale).Balls256, stripX);
}

QImage BallsPicture(QSize size, std::span<const PlacedBall> balls, int side, int scale) {
  QImage picture(size * scale, QImage::Format_ARGB32);
  picture.setDevicePixelRatio(scale);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const PlacedBall& b : balls) {
    p.drawImage(QRect(b.x, b.y, side, side), DefaultBallPicture(BallX(b.colour), scale));
  }
  return picture;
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
