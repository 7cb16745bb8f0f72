// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/board_painter.h"

#include "files/data_file.h"
#include "render/raster.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace quendrel::render {
namespace {

// The picture at path as a background tile at the given scale; null when it
// cannot be read. The picture is taken at 1x and scaled smoothly. The board
// shows at most its own size of the tile (erasing a ball may read past it,
// but only for pixels that fall off the board), so the rest of a larger
// picture is cut off: the board looks the same and the doubled tile stays
// small.
QImage ReadTile(const QString& path, int scale) {
  const std::optional<QByteArray> bytes = files::ReadDataFile(path, files::kPictureFileCap);
  if (!bytes) return {};
  // The extension is a hint; the bytes decide.
  const QImage picture = DecodePicture(*bytes, QFileInfo(path).suffix().toLatin1(), true).image;
  if (picture.isNull()) return {};
  QImage tile = picture
                    .copy(0, 0, std::min(picture.width(), BoardPainter::kBoardWidth),
                          std::min(picture.height(), BoardPainter::kBoardHeight))
                    .convertToFormat(QImage::Format_RGB32);
  if (scale > 1) tile = tile.scaled(tile.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  tile.setDevicePixelRatio(scale);
  return tile;
}

// Whether the block of size x size pixels at (x, y), in pixels, lies wholly
// inside image.
bool HoldsBlock(const QImage& image, std::int64_t x, std::int64_t y, std::int64_t size) {
  return x >= 0 && y >= 0 && x <= image.width() - size && y <= image.height() - size;
}

// The rows of a square block: the first row's address and the step between
// rows, taken once (scanLine() on a writable image checks for sharing on
// every call).
template <typename Pixel>
struct Rows {
  Pixel* first;
  qsizetype stride;  // in pixels
  Pixel* operator[](int row) const { return first + row * stride; }
};

Rows<QRgb> BlockRows(QImage& image, int x, int y) {
  const qsizetype stride = image.bytesPerLine() / sizeof(QRgb);
  return {reinterpret_cast<QRgb*>(image.bits()) + y * stride + x, stride};
}

Rows<const QRgb> BlockRows(const QImage& image, int x, int y) {
  const qsizetype stride = image.bytesPerLine() / sizeof(QRgb);
  return {reinterpret_cast<const QRgb*>(image.constBits()) + y * stride + x, stride};
}

// A ball's block in pixels: where it lies on the surface, where its mask, its
// sprite and (for erasing) its background lie, and its side.
struct Block {
  int x, y;     // on the surface
  int maskX;    // in the strip, row 0
  int spriteX;  // in the sprite, row 0
  int u, v;     // in the repeated tile
  int size;
};

constexpr QRgb kOpaque = 0xff000000u;

// The ball's block operations fused into one pass, for a block wholly inside
// every image involved (always so on the board); the pixels come out as the
// block operations leave them. Per pixel, with the mask m (black inside the
// silhouette) and the surface pixel d: painting leaves
// (m AND d) OR sprite OR opaque.
// The surface is never the strip or the sprite, so its rows are distinct
// from theirs: several pixels a step (see the build's -fopenmp-simd).
void PaintRow(QRgb* __restrict d, const QRgb* __restrict m, const QRgb* __restrict s, int size) {
#pragma omp simd
  for (int col = 0; col < size; ++col) d[col] = (m[col] & d[col]) | s[col] | kOpaque;
}

void PaintBlock(QImage& surface, const QImage& strip, const QImage& sprite, const Block& b) {
  const Rows<QRgb> d = BlockRows(surface, b.x, b.y);
  const Rows<const QRgb> m = BlockRows(strip, b.maskX, 0);
  const Rows<const QRgb> s = BlockRows(sprite, b.spriteX, 0);
  for (int row = 0; row < b.size; ++row) PaintRow(d[row], m[row], s[row], b.size);
}

void EraseRow(QRgb* __restrict d, const QRgb* __restrict m, const QRgb* __restrict t, int size) {
#pragma omp simd
  for (int col = 0; col < size; ++col) d[col] = (m[col] & d[col]) | (t[col] & ~m[col]) | kOpaque;
}

// Erasing leaves (m AND d) OR (tile AND NOT m) OR opaque.
void EraseBlock(QImage& surface, const QImage& strip, const QImage& tile, const Block& b) {
  const Rows<QRgb> d = BlockRows(surface, b.x, b.y);
  const Rows<const QRgb> m = BlockRows(strip, b.maskX, 0);
  const Rows<const QRgb> t = BlockRows(tile, b.u, b.v);
  for (int row = 0; row < b.size; ++row) EraseRow(d[row], m[row], t[row], b.size);
}

}  // namespace

BoardPainter::BoardPainter(int scale) { SetScale(scale); }

void BoardPainter::SetScale(int scale) {
  scale_ = scale;
  les1 = NewImage(kBoardWidth, kBoardHeight, qRgb(0, 0, 0), scale);
  Image2 = NewImage(kPanelSize.width(), kPanelSize.height(), qRgb(0, 0, 0), scale);
  Red = NewImage(358, 33, qRgb(0, 0, 0), scale);
  blackb = NewImage(80, 80, qRgb(0, 0, 0), scale);
  Image1 = NewImage(105, 105, qRgb(0, 0, 0), scale);
  les0 = NewImage(kTileSize.width(), kTileSize.height(), qRgb(0, 0, 0), scale);
  Les = NewImage(256, 256, qRgb(0, 0, 0), scale);
  for (QImage& frame : JokerImages) frame = NewImage(kBallSize, kBallSize, qRgb(0, 0, 0), scale);
}

void BoardPainter::PaintOn(QImage& surface, int colour, int x, int y) {
  if (colour == kJokerColour) JokerFrame = (JokerFrame + 1) % kJokerFrames;
  const QImage& sprite = colour == kJokerColour ? JokerImages[JokerFrame] : Red;
  const int spriteX = colour == kJokerColour ? 0 : StripCellX(colour);
  const int maskX = StripCellX(kMaskCell);
  const std::int64_t s = scale_;
  const std::int64_t size = s * kBallSize;
  if (HoldsBlock(surface, s * x, s * y, size) && HoldsBlock(sprite, s * spriteX, 0, size) &&
      HoldsBlock(Red, s * maskX, 0, size)) {
    const Block block{scale_ * x, scale_ * y, scale_ * maskX, scale_ * spriteX, 0, 0, scale_ * kBallSize};
    PaintBlock(surface, Red, sprite, block);
    return;
  }
  // Partly off the surface, or an odd colour: the block operations clip.
  // Board outside the silhouette, black inside.
  Blit(blackb, 0, 0, kBallSize, kBallSize, Red, maskX, 0, Rop::Copy);
  Blit(blackb, 0, 0, kBallSize, kBallSize, surface, x, y, Rop::And);
  // The sprite is black outside the silhouette, so OR puts it in the hole.
  Blit(blackb, 0, 0, kBallSize, kBallSize, sprite, spriteX, 0, Rop::Or);
  Blit(surface, x, y, kBallSize, kBallSize, blackb, 0, 0, Rop::Copy);
}

void BoardPainter::EraseBall(int /*colour*/, int x, int y) {
  const QSize tile = LogicalSize(les0);
  const int u = x % tile.width();
  const int v = y % tile.height();
  const int maskX = StripCellX(kMaskCell);
  const std::int64_t s = scale_;
  const std::int64_t size = s * kBallSize;
  if (HoldsBlock(les1, s * x, s * y, size) && HoldsBlock(Les, s * u, s * v, size) &&
      HoldsBlock(Red, s * maskX, 0, size)) {
    const Block block{scale_ * x, scale_ * y, scale_ * maskX, 0, scale_ * u, scale_ * v, scale_ * kBallSize};
    EraseBlock(les1, Red, Les, block);
    return;
  }
  Blit(blackb, 0, 0, kBallSize, kBallSize, Red, maskX, 0, Rop::Copy);
  Blit(blackb, 0, 0, kBallSize, kBallSize, les1, x, y, Rop::And);
  // Background inside the silhouette, black outside.
  Blit(Image1, 0, 0, kBallSize, kBallSize, Red, maskX, 0, Rop::Copy);
  Blit(Image1, 0, 0, kBallSize, kBallSize, Les, u, v, Rop::SrcAndNotDst);
  Blit(blackb, 0, 0, kBallSize, kBallSize, Image1, 0, 0, Rop::Or);
  Blit(les1, x, y, kBallSize, kBallSize, blackb, 0, 0, Rop::Copy);
}

void BoardPainter::TileBackground() {
  if (!BackgroundPicture.isEmpty()) {
    const QImage picture = ReadTile(BackgroundPicture, scale_);
    if (!picture.isNull()) les0 = picture;
  }
  const QSize tile = LogicalSize(les0);
  const int w = tile.width();
  const int h = tile.height();
  Les = NewImage(w >= kBallSize ? 2 * w : 2 * kBallSize, h >= kBallSize ? 2 * h : 2 * kBallSize,
                 qRgb(0, 0, 0), scale_);
  const QSize period = LogicalSize(Les);
  for (int i = 0; i <= period.width() / w; ++i) {
    for (int j = 0; j <= period.height() / h; ++j) Blit(Les, i * w, j * h, w, h, les0, 0, 0, Rop::Copy);
  }
  for (int i = 0; i <= kBoardWidth / w; ++i) {
    for (int j = 0; j <= kBoardHeight / h; ++j) Blit(les1, i * w, j * h, w, h, Les, 0, 0, Rop::Copy);
  }
}

}  // namespace quendrel::render
