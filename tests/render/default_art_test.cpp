#include "render/default_art.h"

#include "render/bitmap_store.h"

#include <QIcon>
#include <QPixmap>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace quendrel::render {
namespace {

bool Inside(const QImage& mask, int x, int y) { return mask.pixel(x, y) == qRgb(0, 0, 0); }

TEST(DefaultArt, PicturesHaveTheirFixedSizes) {
  EXPECT_EQ(DefaultBallStrip().size(), QSize(560, 33));
  EXPECT_EQ(DefaultBallMask().size(), QSize(32, 32));
  EXPECT_EQ(DefaultBackgroundTile().size(), QSize(128, 128));
  EXPECT_EQ(DefaultDigitStrip().size(), QSize(158, 23));
  for (Icon icon : {Icon::About, Icon::Help, Icon::Sound, Icon::Options, Icon::Exit}) {
    EXPECT_EQ(DefaultIcon(icon, false).size(), QSize(32, 32));
    EXPECT_EQ(DefaultIcon(icon, true).size(), QSize(32, 32));
    EXPECT_NE(DefaultIcon(icon, false), DefaultIcon(icon, true));
    EXPECT_EQ(DefaultCaption(icon).size(), QSize(134, 54));
  }
  for (bool stop : {false, true})
    for (bool lit : {false, true}) EXPECT_EQ(DefaultPlayFace(stop, lit).size(), QSize(134, 54));
}

TEST(DefaultArt, EverySpriteIsBlackOutsideTheSharedSilhouette) {
  const QImage mask = DefaultBallMask();
  const QImage strip = DefaultBallStrip();
  std::vector<int> lefts;
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 11}) lefts.push_back(32 * (k - 1));
  for (int f = 0; f < 6; ++f) lefts.push_back(353 + 32 * f);
  for (int left : lefts) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const QRgb m = mask.pixel(x, y);
        ASSERT_TRUE(m == qRgb(0, 0, 0) || m == qRgb(255, 255, 255));
        ASSERT_EQ(strip.pixel(288 + x, y), m);  // cell 10 is the mask
        if (!Inside(mask, x, y)) {
          ASSERT_EQ(strip.pixel(left + x, y), qRgb(0, 0, 0)) << left;
        }
      }
    }
  }
  // The ball colours differ from each other at the centre.
  std::set<QRgb> centres;
  for (int k = 1; k <= 8; ++k) centres.insert(strip.pixel(32 * (k - 1) + 16, 18));
  EXPECT_EQ(centres.size(), 8u);
}

TEST(DefaultArt, DigitEdgesSplitTheStripIntoTenGlyphs) {
  const auto edges = DefaultDigitEdges();
  EXPECT_EQ(edges.front(), 0);
  EXPECT_LE(edges.back(), 158);
  for (int g = 0; g < 10; ++g) EXPECT_GT(edges[g + 1], edges[g]);
}

// The program carries the pictures the build drew; they must be exactly what
// the drawing code makes now, in the format the game relies on.
TEST(DefaultArt, TheEmbeddedPicturesAreTheDrawnOnes) {
  const BitmapStore embedded = DefaultBitmapStore();
  const BitmapStore drawn = DrawDefaultBitmapStore();
  for (const StorePicture& picture : kStorePictures) {
    const QImage& image = embedded.*picture.field;
    EXPECT_EQ(image.format(), QImage::Format_RGB32) << picture.name;
    EXPECT_EQ(image, drawn.*picture.field) << picture.name;
  }
}

// The window icon is the desktop icon (up to 64 px): drawn for each size,
// with a clear ground around the balls.
TEST(DefaultArt, TheIconIsDrawnForEverySize) {
  const QIcon icon = AppIcon();
  for (int size : kAppIconSizes) {
    const QImage drawn = DefaultAppIcon(size);
    ASSERT_EQ(drawn.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0) << size;
    EXPECT_EQ(qAlpha(drawn.pixel(size / 4, size * 7 / 10)), 255) << size;  // a ball's centre
    if (size <= 64) {
      EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32), drawn) << size;
    }
  }
}

TEST(DefaultArt, ABallPictureIsTheSpriteOnATransparentGround) {
  const QImage strip = DefaultBallStrip();
  const QImage mask = DefaultBallMask();
  const QImage ball = DefaultBallPicture(96);
  ASSERT_EQ(ball.size(), QSize(32, 32));
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb expected = Inside(mask, x, y) ? strip.pixel(96 + x, y) : qRgba(0, 0, 0, 0);
      ASSERT_EQ(ball.pixel(x, y), expected) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace quendrel::render
