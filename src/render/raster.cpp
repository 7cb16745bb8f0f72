// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/raster.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quendrel::render {

namespace {

constexpr QRgb kOpaque = 0xff000000u;

// The size a Windows bitmap's header declares; invalid when the bytes hold no
// such header. Qt's reader tells no size for a header it finds implausible
// (tens of thousands of pixels each way), though that is just the size the
// player needs to hear about.
QSize DeclaredBitmapSize(const QByteArray& bytes) {
  if (bytes.size() < 26 || !bytes.startsWith("BM")) return {};
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const quint32 headerSize = qFromLittleEndian<quint32>(data + 14);
  if (headerSize == 12)
    return QSize(qFromLittleEndian<quint16>(data + 18), qFromLittleEndian<quint16>(data + 20));
  if (headerSize < 40) return {};
  const qint64 width = qFromLittleEndian<qint32>(data + 18);
  const qint64 height = qFromLittleEndian<qint32>(data + 22);  // negative for a picture stored top down
  if (width <= 0 || height == 0) return {};
  const auto side = [](qint64 v) { return static_cast<int>(std::min<qint64>(std::abs(v), 1 << 30)); };
  return QSize(side(width), side(height));
}

// A block inside both images: where it starts in each, and its size.
struct ClippedBlock {
  int dx, dy, sx, sy, width, height;
};

// One row of an operation, `width` pixels, the rows distinct: several
// pixels a step, at -O2 as at -O3 (see the build's -fopenmp-simd).
template <typename Combine>
void CombineRow(QRgb* __restrict d, const QRgb* __restrict s, int width, Combine combine) {
#pragma omp simd
  for (int col = 0; col < width; ++col) d[col] = combine(d[col], s[col]);
}

// The same for rows that may overlap (a block moved within one image).
template <typename Combine>
void CombineOverlappingRow(QRgb* d, const QRgb* s, int width, Combine combine) {
  for (int col = 0; col < width; ++col) d[col] = combine(d[col], s[col]);
}

// One row loop per operation, so the compiler can vectorise each.
template <typename Combine>
void BlitRows(QImage& dst, const QImage& src, const ClippedBlock& b, Combine combine) {
  // Row addresses taken once: scanLine() on a writable image checks for
  // sharing every time it is called. The destination's first: it may stop
  // sharing its pixels with the source then.
  uchar* dstBits = dst.bits();
  const uchar* srcBits = src.constBits();
  const qsizetype dstStride = dst.bytesPerLine();
  const qsizetype srcStride = src.bytesPerLine();
  const bool oneImage = dstBits == srcBits;
  for (int row = 0; row < b.height; ++row) {
    const auto* s = reinterpret_cast<const QRgb*>(srcBits + (b.sy + row) * srcStride) + b.sx;
    auto* d = reinterpret_cast<QRgb*>(dstBits + (b.dy + row) * dstStride) + b.dx;
    if (oneImage) {
      CombineOverlappingRow(d, s, b.width, combine);
    } else {
      CombineRow(d, s, b.width, combine);
    }
  }
}

}  // namespace

void Blit(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy, Rop rop) {
  Q_ASSERT(src.isNull() || dst.isNull() || ScaleOf(src) == ScaleOf(dst));
  // Clip the block so both the source and the destination stay inside, in
  // the destination's pixels. In 64 bits: offsets from a skin may be anything
  // an int holds, and -INT_MIN, width - INT_MIN or INT_MAX * scale do not fit
  // an int.
  using Wide = std::int64_t;
  const Wide s = ScaleOf(dst);
  const Wide pdx = s * dx, pdy = s * dy, psx = s * sx, psy = s * sy;
  const Wide left = std::max<Wide>({0, -pdx, -psx});
  const Wide top = std::max<Wide>({0, -pdy, -psy});
  const Wide right = std::min<Wide>({s * w, Wide{dst.width()} - pdx, Wide{src.width()} - psx});
  const Wide bottom = std::min<Wide>({s * h, Wide{dst.height()} - pdy, Wide{src.height()} - psy});
  if (left >= right || top >= bottom) return;
  // Now inside both images, so every coordinate fits an int again.
  const ClippedBlock b{static_cast<int>(pdx + left),   static_cast<int>(pdy + top),
                       static_cast<int>(psx + left),   static_cast<int>(psy + top),
                       static_cast<int>(right - left), static_cast<int>(bottom - top)};
  switch (rop) {
    case Rop::Copy:
      BlitRows(dst, src, b, [](QRgb, QRgb s) { return s; });
      break;
    case Rop::And:
      BlitRows(dst, src, b, [](QRgb d, QRgb s) { return (d & s) | kOpaque; });
      break;
    case Rop::Or:
      BlitRows(dst, src, b, [](QRgb d, QRgb s) { return d | s | kOpaque; });
      break;
    case Rop::SrcAndNotDst:
      BlitRows(dst, src, b, [](QRgb d, QRgb s) { return (s & ~d) | kOpaque; });
      break;
  }
}

QImage NewImage(int width, int height, QRgb fill, int scale) {
  QImage image(width * scale, height * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(fill);
  return image;
}

int WorkingScale(qreal devicePixelRatio) {
  if (!(devicePixelRatio > 1)) return 1;  // NaN too
  if (devicePixelRatio >= kMaxWorkingScale) return kMaxWorkingScale;
  // A ratio a rounding error above a whole factor is that factor.
  const int scale = static_cast<int>(std::ceil(devicePixelRatio - 1e-3));
  return std::clamp(scale, 1, kMaxWorkingScale);
}

int StartScreenScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return WorkingScale(screen ? screen->devicePixelRatio() : 1.0);
}

DecodedPicture DecodePicture(const QByteArray& bytes, const QByteArray& format, bool detectFormat,
                             std::int64_t maxPixels) {
  const auto fits = [maxPixels](QSize size) {
    return size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide &&
           std::int64_t{size.width()} * size.height() <= maxPixels;
  };
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(detectFormat);
  DecodedPicture picture;
  // The header's size first, so a picture declaring a huge size is refused
  // before its pixels are allocated.
  picture.size = reader.size();
  if (!picture.size.isValid() && (format == "BMP" || detectFormat)) picture.size = DeclaredBitmapSize(bytes);
  picture.tooLarge = picture.size.isValid() && !fits(picture.size);
  if (picture.tooLarge) return picture;
  picture.image = reader.read();
  if (picture.image.isNull()) {
    picture.error = reader.errorString();
    return picture;
  }
  picture.size = picture.image.size();
  if (!fits(picture.size)) {
    // Decoded by a reader that could not tell the size beforehand (Qt's own
    // allocation limit bounded it meanwhile).
    picture.tooLarge = true;
    picture.image = QImage();
  }
  return picture;
}

}  // namespace quendrel::render
