#include "render/raster.h"

#include <algorithm>

namespace quendrel::render {

void Blit(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy, Rop rop) {
  // Clip the block so both the source and the destination stay inside.
  const int left = std::max({0, -dx, -sx});
  const int top = std::max({0, -dy, -sy});
  const int right = std::min({w, dst.width() - dx, src.width() - sx});
  const int bottom = std::min({h, dst.height() - dy, src.height() - sy});
  if (left >= right || top >= bottom) return;
  constexpr QRgb kOpaque = 0xff000000u;
  for (int row = top; row < bottom; ++row) {
    const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(sy + row)) + sx;
    auto* d = reinterpret_cast<QRgb*>(dst.scanLine(dy + row)) + dx;
    for (int col = left; col < right; ++col) {
      switch (rop) {
        case Rop::Copy: d[col] = s[col]; break;
        case Rop::And: d[col] = (d[col] & s[col]) | kOpaque; break;
        case Rop::Or: d[col] = (d[col] | s[col]) | kOpaque; break;
        case Rop::SrcAndNotDst: d[col] = (s[col] & ~d[col]) | kOpaque; break;
      }
    }
  }
}

QImage NewImage(int width, int height, QRgb fill) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

}  // namespace quendrel::render
