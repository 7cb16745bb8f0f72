// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>

namespace quendrel::render {
namespace {

TEST(Raster, OperationsCombineColourBits) {
  struct Case {
    Rop rop;
    QRgb dst, src, result;
  } cases[] = {
      {Rop::Copy, qRgb(1, 2, 3), qRgb(200, 100, 50), qRgb(200, 100, 50)},
      {Rop::And, qRgb(0xF0, 0x0F, 0xFF), qRgb(0x3C, 0x3C, 0x00), qRgb(0x30, 0x0C, 0x00)},
      {Rop::Or, qRgb(0xF0, 0x0F, 0x00), qRgb(0x0C, 0x30, 0x01), qRgb(0xFC, 0x3F, 0x01)},
      {Rop::SrcAndNotDst, qRgb(0xFF, 0x00, 0x0F), qRgb(0x12, 0x34, 0xFF), qRgb(0x00, 0x34, 0xF0)},
  };
  for (const auto& c : cases) {
    QImage dst = NewImage(1, 1, c.dst);
    const QImage src = NewImage(1, 1, c.src);
    Blit(dst, 0, 0, 1, 1, src, 0, 0, c.rop);
    EXPECT_EQ(dst.pixel(0, 0), c.result) << static_cast<int>(c.rop);
  }
}

TEST(Raster, BlocksAreClippedAtEveryEdgeOfBothImages) {
  QImage dst = NewImage(4, 4, qRgb(0, 0, 0));
  QImage src = NewImage(3, 3, qRgb(9, 9, 9));
  src.setPixel(0, 0, qRgb(1, 1, 1));
  // Destination partly off the top-left: only src (1..2, 1..2) lands at (0..1, 0..1).
  Blit(dst, -1, -1, 3, 3, src, 0, 0, Rop::Copy);
  // Source partly outside: only its real pixels are copied, to (3, 3).
  Blit(dst, 3, 3, 3, 3, src, 2, 2, Rop::Copy);
  int changed = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) changed += dst.pixel(x, y) != qRgb(0, 0, 0);
  EXPECT_EQ(changed, 5);
  EXPECT_EQ(dst.pixel(0, 0), qRgb(9, 9, 9));
  EXPECT_EQ(dst.pixel(3, 3), qRgb(9, 9, 9));
  EXPECT_EQ(dst.pixel(2, 2), qRgb(0, 0, 0));
  // Wholly outside: nothing happens and nothing breaks.
  Blit(dst, 10, 10, 3, 3, src, 0, 0, Rop::Copy);
  Blit(dst, 0, 0, 3, 3, src, -5, 0, Rop::Copy);
  EXPECT_EQ(dst.pixel(2, 2), qRgb(0, 0, 0));
}

// Whether the block copy puts src's pixel at (x - dx + sx, y - dy + sy) into
// (x, y) of dst, worked out pixel by pixel in 64 bits.
bool Copies(const QImage& dst, const QImage& src, std::int64_t x, std::int64_t y, std::int64_t dx,
            std::int64_t dy, std::int64_t w, std::int64_t h, std::int64_t sx, std::int64_t sy) {
  const std::int64_t bx = x - dx, by = y - dy;  // within the block
  const std::int64_t srcX = bx + sx, srcY = by + sy;
  return x < dst.width() && y < dst.height() && bx >= 0 && bx < w && by >= 0 && by < h && srcX >= 0 &&
         srcX < src.width() && srcY >= 0 && srcY < src.height();
}

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// Blocks far off, half off and inside a 5 x 4 destination and a 4 x 3 source.
struct BlitCase {
  int dx, dy, w, h, sx, sy;
};
constexpr BlitCase kExtremeCases[] = {
    {kMin, kMin, kMax, kMax, 0, 0},
    {kMax, kMax, kMax, kMax, 0, 0},
    {0, 0, kMax, kMax, 0, 0},
    {-1, -2, kMax, kMax, 0, 0},
    {1, 1, kMax, kMax, kMin, 0},
    {1, 0, kMin, kMin, 0, 0},
    {0, 0, 3, 3, kMax, kMax},
    {0, 0, 3, 3, kMin, kMin},
    {kMin, 0, kMax, 3, kMin, 0},
    {kMin + 2, 0, kMax, 3, kMin + 2, 0},
    {2, 1, kMax, kMax, -1, -1},
    {kMax, 0, kMin, 3, kMax, 0},
    {1 - kMax, 0, kMax, 3, 2 - kMax, 1},  // far off both images, yet one column lands
};

// A 4 x 3 picture whose pixels all differ.
QImage Pattern() {
  QImage src(4, 3, QImage::Format_RGB32);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) src.setPixel(x, y, qRgb(10 * x, 10 * y, 99));
  return src;
}

TEST(Raster, ExtremeOffsetsAndSizesClipExactly) {
  const auto& cases = kExtremeCases;
  const QImage src = Pattern();
  const QRgb background = qRgb(1, 2, 3);
  for (const auto& c : cases) {
    QImage dst = NewImage(5, 4, background);
    Blit(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, Rop::Copy);
    for (int y = 0; y < dst.height(); ++y) {
      for (int x = 0; x < dst.width(); ++x) {
        const QRgb expected = Copies(dst, src, x, y, c.dx, c.dy, c.w, c.h, c.sx, c.sy)
                                  ? src.pixel(static_cast<int>(std::int64_t{x} - c.dx + c.sx),
                                              static_cast<int>(std::int64_t{y} - c.dy + c.sy))
                                  : background;
        ASSERT_EQ(dst.pixel(x, y), expected) << c.dx << " " << c.dy << " " << c.w << " " << c.h << " " << c.sx
                                             << " " << c.sy << " at " << x << "," << y;
      }
    }
  }
}

// image at the given scale with each pixel repeated scale x scale times.
QImage Magnified(const QImage& image, int scale) {
  QImage result = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  result.setDevicePixelRatio(scale);
  return result;
}

TEST(Raster, WorkingScaleRoundsTheDevicePixelRatioUpWithinOneToThree) {
  const struct {
    qreal ratio;
    int scale;
  } cases[] = {{1, 1}, {1.25, 2}, {1.5, 2}, {2, 2}, {2 + 1e-9, 2}, {2.5, 3}, {3, 3}, {4, 3}, {0.5, 1}};
  for (const auto& c : cases) EXPECT_EQ(WorkingScale(c.ratio), c.scale) << c.ratio;
}

TEST(Raster, AnImageAtAScaleHoldsScaleTimesThePixelsEachWay) {
  for (int scale : {1, 2, 3}) {
    const QImage image = NewImage(7, 5, qRgb(4, 5, 6), scale);
    EXPECT_EQ(image.size(), QSize(7 * scale, 5 * scale)) << scale;
    EXPECT_EQ(image.devicePixelRatio(), scale);
    EXPECT_EQ(ScaleOf(image), scale);
    EXPECT_EQ(LogicalSize(image), QSize(7, 5));
    EXPECT_EQ(image.pixel(7 * scale - 1, 5 * scale - 1), qRgb(4, 5, 6));
  }
}

// A block copied at a scale lands where its logical place says, clipped
// where it leaves either image: exactly the 1x result, magnified.
TEST(Raster, BlocksAtAScaleAreTheOneTimesBlocksMagnified) {
  const BlitCase inside[] = {{1, 1, 2, 2, 0, 1}, {-1, 2, 4, 4, 1, 0}, {3, -1, 5, 3, 0, 0}};
  for (int scale : {2, 3}) {
    for (const auto& cases : {std::span<const BlitCase>(kExtremeCases), std::span<const BlitCase>(inside)}) {
      for (const BlitCase& c : cases) {
        QImage dst = NewImage(5, 4, qRgb(1, 2, 3));
        QImage scaled = NewImage(5, 4, qRgb(1, 2, 3), scale);
        Blit(dst, c.dx, c.dy, c.w, c.h, Pattern(), c.sx, c.sy, Rop::Copy);
        Blit(scaled, c.dx, c.dy, c.w, c.h, Magnified(Pattern(), scale), c.sx, c.sy, Rop::Copy);
        ASSERT_EQ(scaled, Magnified(dst, scale))
            << scale << ": " << c.dx << " " << c.dy << " " << c.w << " " << c.h << " " << c.sx << " " << c.sy;
      }
    }
  }
}

}  // namespace
}  // namespace quendrel::render
