#include "render/raster.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quendrel::render
