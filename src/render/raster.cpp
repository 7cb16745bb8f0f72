#include "render/raster.h"

#include <algorithm>

namespace quendrel::render {

namespace {

constexpr QRgb kOpaque = 0xff000000u;

// One row loop per operation, so the compiler can vectorise each.
template <typename Combine>
void BlitRows(QImage& dst, int dx, int dy, const QImage& src, int sx, int sy, int left, int top,
              int right, int bottom, Combine combine) {
  // Row addresses taken once: scanLine() on a writable image checks for
  // sharing every time it is called.
  uchar* dstBits = dst.bits();
  const uchar* srcBits = src.constBits();
  const qsizetype dstStride = dst.bytesPerLine();
  const qsizetype srcStride = src.bytesPerLine();
  for (int row = top; row < bottom; ++row) {
    const auto* s = reinterpret_cast<const QRgb*>(srcBits + (sy + row) * srcStride) + sx;
    auto* d = reinterpret_cast<QRgb*>(dstBits + (dy + row) * dstStride) + dx;
    for (int col = left; col < right; ++col) d[col] = combine(d[col], s[col]);
  }
}

}  // namespace

void Blit(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy, Rop rop) {
  // Clip the block so both the source and the destination stay inside.
  const int left = std::max({0, -dx, -sx});
  const int top = std::max({0, -dy, -sy});
  const int right = std::min({w, dst.width() - dx, src.width() - sx});
  const int bottom = std::min({h, dst.height() - dy, src.height() - sy});
  if (left >= right || top >= bottom) return;
  switch (rop) {
    case Rop::Copy:
      BlitRows(dst, dx, dy, src, sx, sy, left, top, right, bottom, [](QRgb, QRgb s) { return s; });
      break;
    case Rop::And:
      BlitRows(dst, dx, dy, src, sx, sy, left, top, right, bottom,
               [](QRgb d, QRgb s) { return (d & s) | kOpaque; });
      break;
    case Rop::Or:
      BlitRows(dst, dx, dy, src, sx, sy, left, top, right, bottom,
               [](QRgb d, QRgb s) { return d | s | kOpaque; });
      break;
    case Rop::SrcAndNotDst:
      BlitRows(dst, dx, dy, src, sx, sy, left, top, right, bottom,
               [](QRgb d, QRgb s) { return (s & ~d) | kOpaque; });
      break;
  }
}

QImage NewImage(int width, int height, QRgb fill) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

}  // namespace quendrel::render
