#include "render/board_painter.h"

#include "render/raster.h"
#include "settings/data_file.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace quendrel::render {
namespace {

// The picture at path as a background tile; null when it cannot be read. The
// board shows at most its own size of the tile (erasing a ball may read past
// it, but only for pixels that fall off the board), so the rest of a larger
// picture is cut off: the board looks the same and the doubled tile stays small.
QImage ReadTile(const QString& path) {
  const std::optional<QByteArray> bytes = settings::ReadDataFile(path, settings::kPictureFileCap);
  if (!bytes) return {};
  // The extension is a hint; the bytes decide.
  const QImage picture = DecodePicture(*bytes, QFileInfo(path).suffix().toLatin1(), true).image;
  if (picture.isNull()) return {};
  return picture
      .copy(0, 0, std::min(picture.width(), BoardPainter::kBoardWidth),
            std::min(picture.height(), BoardPainter::kBoardHeight))
      .convertToFormat(QImage::Format_RGB32);
}

// Whether the 32 x 32 block at (x, y) lies wholly inside image.
bool HoldsBlock(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x <= image.width() - kBallSize && y <= image.height() - kBallSize;
}

// The rows of a 32 x 32 block: the first row's address and the step between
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

constexpr QRgb kOpaque = 0xff000000u;

// The ball's block operations fused into one pass, for a block wholly inside
// every image involved (always so on the board); the pixels come out as the
// block operations leave them. Per pixel, with the mask m (black inside the
// silhouette) and the surface pixel d: painting leaves
// (m AND d) OR sprite OR opaque.
void PaintBlock(QImage& surface, int x, int y, const QImage& strip, int maskX, const QImage& sprite, int spriteX) {
  const Rows<QRgb> d = BlockRows(surface, x, y);
  const Rows<const QRgb> m = BlockRows(strip, maskX, 0);
  const Rows<const QRgb> s = BlockRows(sprite, spriteX, 0);
  for (int row = 0; row < kBallSize; ++row) {
    for (int col = 0; col < kBallSize; ++col)
      d[row][col] = (m[row][col] & d[row][col]) | s[row][col] | kOpaque;
  }
}

// Erasing leaves (m AND d) OR (tile AND NOT m) OR opaque.
void EraseBlock(QImage& surface, int x, int y, const QImage& strip, int maskX, const QImage& tile, int u, int v) {
  const Rows<QRgb> d = BlockRows(surface, x, y);
  const Rows<const QRgb> m = BlockRows(strip, maskX, 0);
  const Rows<const QRgb> t = BlockRows(tile, u, v);
  for (int row = 0; row < kBallSize; ++row) {
    for (int col = 0; col < kBallSize; ++col) {
      d[row][col] = (m[row][col] & d[row][col]) | (t[row][col] & ~m[row][col]) | kOpaque;
    }
  }
}

}  // namespace

BoardPainter::BoardPainter()
    : les1(NewImage(kBoardWidth, kBoardHeight)),
      Image2(NewImage(kPanelSize.width(), kPanelSize.height())),
      Red(NewImage(358, 33)),
      blackb(NewImage(80, 80)),
      Image1(NewImage(105, 105)),
      les0(NewImage(kTileSize.width(), kTileSize.height())),
      Les(NewImage(256, 256)) {
  for (QImage& frame : JokerImages) frame = NewImage(kBallSize, kBallSize);
}

void BoardPainter::PaintOn(QImage& surface, int colour, int x, int y) {
  if (colour == kJokerColour) JokerFrame = (JokerFrame + 1) % kJokerFrames;
  const QImage& sprite = colour == kJokerColour ? JokerImages[JokerFrame] : Red;
  const int spriteX = colour == kJokerColour ? 0 : StripCellX(colour);
  const int maskX = StripCellX(kMaskCell);
  if (HoldsBlock(surface, x, y) && HoldsBlock(sprite, spriteX, 0) && HoldsBlock(Red, maskX, 0)) {
    PaintBlock(surface, x, y, Red, maskX, sprite, spriteX);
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
  const int u = x % les0.width();
  const int v = y % les0.height();
  const int maskX = StripCellX(kMaskCell);
  if (HoldsBlock(les1, x, y) && HoldsBlock(Les, u, v) && HoldsBlock(Red, maskX, 0)) {
    EraseBlock(les1, x, y, Red, maskX, Les, u, v);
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
    const QImage picture = ReadTile(BackgroundPicture);
    if (!picture.isNull()) les0 = picture;
  }
  const int w = les0.width();
  const int h = les0.height();
  Les = NewImage(w >= kBallSize ? 2 * w : 64, h >= kBallSize ? 2 * h : 64);
  for (int i = 0; i <= Les.width() / w; ++i) {
    for (int j = 0; j <= Les.height() / h; ++j) Blit(Les, i * w, j * h, w, h, les0, 0, 0, Rop::Copy);
  }
  for (int i = 0; i <= kBoardWidth / w; ++i) {
    for (int j = 0; j <= kBoardHeight / h; ++j) Blit(les1, i * w, j * h, w, h, Les, 0, 0, Rop::Copy);
  }
}

}  // namespace quendrel::render
