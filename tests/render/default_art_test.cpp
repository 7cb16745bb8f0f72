// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/default_art.h"

#include "render/bitmap_store.h"
#include "render/builtin_pictures.h"
#include "render/paint_kit.h"
#include "render/picture_geometry.h"

#include "strip_checks.h"

#include <QIcon>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace quendrel::render {
namespace {

bool Inside(const QImage& mask, int x, int y) { return mask.pixel(x, y) == qRgb(0, 0, 0); }

// The mean difference per channel between a picture at scale s, averaged
// over each s x s block, and the picture at scale 1.
double MeanDifferenceFromScaleOne(const QImage& scaled, const QImage& one) {
  const int s = qRound(scaled.devicePixelRatio());
  double total = 0;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) {
      int r = 0, g = 0, b = 0;
      for (int dy = 0; dy < s; ++dy) {
        for (int dx = 0; dx < s; ++dx) {
          const QRgb p = scaled.pixel(x * s + dx, y * s + dy);
          r += qRed(p), g += qGreen(p), b += qBlue(p);
        }
      }
      const QRgb q = one.pixel(x, y);
      total += std::abs(r / double(s * s) - qRed(q)) + std::abs(g / double(s * s) - qGreen(q)) +
               std::abs(b / double(s * s) - qBlue(q));
    }
  }
  return total / (3.0 * one.width() * one.height());
}

TEST(DefaultArt, PicturesHaveTheirFixedSizes) {
  EXPECT_EQ(DefaultBallStrip().size(), kBallStripSize);
  EXPECT_EQ(DefaultBallMask().size(), kMaskSize);
  EXPECT_EQ(DefaultBackgroundTile().size(), kTileSize);
  EXPECT_EQ(DefaultDigitStrip().size(), kDigitStripSize);
  for (Icon icon : {Icon::About, Icon::Help, Icon::Sound, Icon::Options, Icon::Exit}) {
    EXPECT_EQ(DefaultIcon(icon, false).size(), kIconSize);
    EXPECT_EQ(DefaultIcon(icon, true).size(), kIconSize);
    EXPECT_NE(DefaultIcon(icon, false), DefaultIcon(icon, true));
    EXPECT_EQ(DefaultCaption(icon).size(), kButtonSize);
  }
  for (bool stop : {false, true})
    for (bool lit : {false, true}) EXPECT_EQ(DefaultPlayFace(stop, lit).size(), kButtonSize);
}

TEST(DefaultArt, EveryScaleHasEveryPictureAtItsLogicalSize) {
  const BitmapStore one = DefaultBitmapStore(1);
  for (int scale = 1; scale <= kMaxStoreScale; ++scale) {
    const BitmapStore store = DefaultBitmapStore(scale);
    for (const StorePicture& picture : kStorePictures) {
      const QImage& image = store.*picture.field;
      const QSize logical = (one.*picture.field).size();
      EXPECT_EQ(image.size(), logical * scale) << picture.name << " at " << scale;
      EXPECT_EQ(image.devicePixelRatio(), scale) << picture.name << " at " << scale;
      EXPECT_EQ(image.deviceIndependentSize().toSize(), logical) << picture.name << " at " << scale;
      EXPECT_EQ(image.format(), QImage::Format_RGB32) << picture.name << " at " << scale;
      // The same picture in the same place: seen at scale 1, it is the
      // picture of scale 1 but for the finer edges.
      EXPECT_LT(MeanDifferenceFromScaleOne(image, one.*picture.field), 6.0)
          << picture.name << " at " << scale;
    }
    EXPECT_TRUE(store.BGRight.isNull());
  }
}

TEST(DefaultArt, AtEveryScaleTheMaskIsExactAndTheSpritesBlackOutsideIt) {
  const int area = SilhouetteArea(DefaultBitmapStore(1).Balls256);
  for (int scale = 1; scale <= kMaxStoreScale; ++scale) {
    const QImage strip = DefaultBitmapStore(scale).Balls256;
    EXPECT_TRUE(MaskIsExact(strip)) << "at " << scale;
    // The silhouette keeps its size: the disc, s times finer.
    EXPECT_NEAR(SilhouetteArea(strip), area * scale * scale, area * scale * scale * 0.03) << "at " << scale;
  }
  // Drawn scales draw the mask afresh, pixel by pixel.
  for (int scale = 1; scale <= kDrawnScales; ++scale) {
    const QImage strip = DefaultBitmapStore(scale).Balls256;
    EXPECT_EQ(strip.copy(QRect(QPoint(StripCellX(kMaskCell) * scale, 0), kMaskSize * scale)),
              DefaultBallMask(scale).convertToFormat(QImage::Format_RGB32))
        << "at " << scale;
  }
}

TEST(DefaultArt, EverySpriteIsBlackOutsideTheSharedSilhouette) {
  const QImage mask = DefaultBallMask();
  const QImage strip = DefaultBallStrip();
  std::vector<int> lefts;
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 11}) lefts.push_back(StripCellX(k));
  for (int f = 1; f <= kJokerFrames; ++f) lefts.push_back(JokerX(f));
  for (int left : lefts) {
    for (int y = 0; y < kBallSize; ++y) {
      for (int x = 0; x < kBallSize; ++x) {
        const QRgb m = mask.pixel(x, y);
        ASSERT_TRUE(m == qRgb(0, 0, 0) || m == qRgb(255, 255, 255));
        ASSERT_EQ(strip.pixel(StripCellX(kMaskCell) + x, y), m);
        if (!Inside(mask, x, y)) {
          ASSERT_EQ(strip.pixel(left + x, y), qRgb(0, 0, 0)) << left;
        }
      }
    }
  }
  // The ball colours differ from each other at the centre.
  std::set<QRgb> centres;
  for (int k = 1; k <= kColourCount; ++k) centres.insert(strip.pixel(StripCellX(k) + kBallSize / 2, 18));
  EXPECT_EQ(centres.size(), 8u);
}

TEST(DefaultArt, DigitEdgesSplitTheStripIntoTenGlyphs) {
  const auto edges = DefaultDigitEdges();
  EXPECT_EQ(edges.front(), 0);
  EXPECT_LE(edges.back(), kDigitStripSize.width());
  for (int g = 0; g < 10; ++g) EXPECT_GT(edges[g + 1], edges[g]);
}

// The program carries the pictures the build drew; they must be exactly what
// the drawing code makes now, in the format the game relies on.
TEST(DefaultArt, TheEmbeddedPicturesAreTheDrawnOnes) {
  for (int scale = 1; scale <= kDrawnScales; ++scale) {
    const BitmapStore embedded = DefaultBitmapStore(scale);
    const BitmapStore drawn = DrawDefaultBitmapStore(scale);
    for (std::size_t i = 0; i < kStorePictures.size(); ++i) {
      const StorePicture& picture = kStorePictures[i];
      const QImage& image = embedded.*picture.field;
      EXPECT_EQ(image.format(), QImage::Format_RGB32) << picture.name;
      EXPECT_EQ(image, drawn.*picture.field) << picture.name << " at " << scale;
      // Shown straight from the program's own copy.
      EXPECT_EQ(image.constBits(), reinterpret_cast<const uchar*>(kBuiltinPictures[scale - 1][i].pixels))
          << picture.name << " at " << scale;
    }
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
  for (int scale : {1, 2}) {
    const QImage strip = DefaultBallStrip(scale);
    const QImage mask = DefaultBallMask(scale);
    const int left = StripCellX(4);
    const QImage ball = DefaultBallPicture(left, scale);
    ASSERT_EQ(ball.size(), kMaskSize * scale);
    EXPECT_EQ(ball.devicePixelRatio(), scale);
    for (int y = 0; y < kBallSize * scale; ++y) {
      for (int x = 0; x < kBallSize * scale; ++x) {
        const QRgb expected = Inside(mask, x, y) ? strip.pixel(left * scale + x, y) : qRgba(0, 0, 0, 0);
        ASSERT_EQ(ball.pixel(x, y), expected) << x << "," << y << " at " << scale;
      }
    }
  }
}

// A mask whose silhouette is the square from (2, 0) to (11, 9): it touches
// the block's top border.
QImage SquareMask() {
  QImage mask(kMaskSize, QImage::Format_RGB32);
  mask.fill(Qt::white);
  for (int y = 0; y < 10; ++y)
    for (int x = 2; x < 12; ++x) mask.setPixel(x, y, qRgb(0, 0, 0));
  return mask;
}

QImage Plain(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

TEST(PaintKit, CuttingOutBlackensTheOutsideAndPullsOnlyTheEdgeTowardsTheRim) {
  const QImage sprite = CutOut(Plain(kMaskSize, qRgb(200, 100, 60)), SquareMask(), QColor(0, 0, 20), 0.25);
  const QRgb body = qRgb(200, 100, 60);
  const QRgb edge = qRgb(150, 75, 50);  // a quarter of the way to the rim
  const struct {
    int x, y;
    QRgb expected;
  } cases[] = {
      {6, 5, body},             // deep inside
      {2, 5, edge},             // beside the outside
      {11, 9, edge},            // a corner
      {6, 0, edge},             // on the block's border
      {6, 1, body},             // one in from the border
      {1, 5, qRgb(0, 0, 0)},    // outside
      {20, 20, qRgb(0, 0, 0)},  // far outside
  };
  for (const auto& c : cases) EXPECT_EQ(sprite.pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
  EXPECT_EQ(sprite.format(), QImage::Format_RGB32);
}

TEST(PaintKit, AtScaleTwoTheRimIsTheOutermostLogicalPixel) {
  // The silhouette is the square from (4, 0) to (23, 19): SquareMask at scale 2.
  QImage mask(kMaskSize * 2, QImage::Format_RGB32);
  mask.setDevicePixelRatio(2);
  mask.fill(Qt::white);
  for (int y = 0; y < 20; ++y)
    for (int x = 4; x < 24; ++x) mask.setPixel(x, y, qRgb(0, 0, 0));
  const QImage sprite = CutOut(Plain(kMaskSize * 2, qRgb(200, 100, 60)), mask, QColor(0, 0, 20), 0.25);
  const QRgb body = qRgb(200, 100, 60);
  const QRgb edge = qRgb(150, 75, 50);
  const struct {
    int x, y;
    QRgb expected;
  } cases[] = {
      {4, 10, edge}, {5, 10, edge},  {6, 10, body},  {12, 0, edge},          {12, 1, edge},
      {12, 2, body}, {23, 19, edge}, {21, 17, body}, {3, 10, qRgb(0, 0, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(sprite.pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

// Every sprite of a strip in a colour of its own, so each cell can be read back.
StripSprites NumberedSprites() {
  StripSprites sprites;
  for (int k = 0; k < kColourCount; ++k) sprites.colours[k] = Plain(kMaskSize, qRgb(10 + k, 0, 0));
  sprites.wall = Plain(kMaskSize, qRgb(0, 11, 0));
  for (int f = 0; f < kJokerFrames; ++f) sprites.jokers[f] = Plain(kMaskSize, qRgb(0, 0, 20 + f));
  return sprites;
}

TEST(PaintKit, AStripHoldsEverySpriteInItsPlaceAndBlackBetween) {
  const QImage mask = SquareMask();
  const QImage strip = AssembleBallStrip(NumberedSprites(), mask);
  ASSERT_EQ(strip.size(), kBallStripSize);
  const auto cell = [&](int left) { return strip.copy(QRect(QPoint(left, 0), kMaskSize)); };
  for (int k = 1; k <= kColourCount; ++k)
    EXPECT_EQ(cell(StripCellX(k)), Plain(kMaskSize, qRgb(10 + k - 1, 0, 0))) << k;
  EXPECT_EQ(cell(StripCellX(kMaskCopyCell)), mask);
  EXPECT_EQ(cell(StripCellX(kMaskCell)), mask);
  EXPECT_EQ(cell(StripCellX(kWallCell)), Plain(kMaskSize, qRgb(0, 11, 0)));
  for (int f = 1; f <= kJokerFrames; ++f)
    EXPECT_EQ(cell(JokerX(f)), Plain(kMaskSize, qRgb(0, 0, 20 + f - 1))) << f;
  // The column between the cells and the jokers, the bottom row and the
  // columns after the last joker stay black.
  for (int y = 0; y < kBallStripSize.height(); ++y)
    EXPECT_EQ(strip.pixel(kStripCellsWidth, y), qRgb(0, 0, 0));
  for (int x = 0; x < kBallStripSize.width(); ++x) EXPECT_EQ(strip.pixel(x, kBallSize), qRgb(0, 0, 0)) << x;
  EXPECT_EQ(strip.pixel(JokerX(kJokerFrames) + kBallSize, 5), qRgb(0, 0, 0));
}

TEST(PaintKit, AStampedBallChangesOnlyTheSilhouetteWhereItLandsOnTheTarget) {
  const QImage strip = AssembleBallStrip(NumberedSprites(), SquareMask());
  const QRgb ground = qRgb(90, 90, 90);
  QImage target = Plain(QSize(20, 20), ground);
  StampBall(target, QPoint(-4, 15), strip, BallX(kJokerColour, 3));
  const QRgb joker = qRgb(0, 0, 22);
  for (int y = 0; y < target.height(); ++y) {
    for (int x = 0; x < target.width(); ++x) {
      // The silhouette lands on columns -2..7 and rows 15..24.
      const bool covered = x <= 7 && y >= 15;
      EXPECT_EQ(target.pixel(x, y), covered ? joker : ground) << x << "," << y;
    }
  }
}

// Resampled whole, a strip's cells bleed into each other and its mask blurs;
// resampled cell by cell, the silhouette is exact again, the scaled square,
// and the sprites are cleared around it.
TEST(PaintKit, AResampledStripGetsAnExactMaskBack) {
  const QImage one = AssembleBallStrip(NumberedSprites(), SquareMask());
  ASSERT_FALSE(MaskIsExact(AtScale(one, 3)));
  const QImage strip = StripAtScale(one, 3);
  ASSERT_EQ(strip.size(), kBallStripSize * 3);
  EXPECT_EQ(strip.devicePixelRatio(), 3);
  EXPECT_TRUE(MaskIsExact(strip));
  // The square (2, 0)..(11, 9) becomes (6, 0)..(35, 29), give or take its
  // edge; the corners, beside the dark wall sprite and the black last row,
  // stay outside.
  const int mask = StripCellX(kMaskCell) * 3;
  for (const QPoint inside : {QPoint(7, 0), QPoint(34, 28), QPoint(20, 15)}) {
    EXPECT_TRUE(Inside(strip, mask + inside.x(), inside.y())) << inside.x() << "," << inside.y();
  }
  for (const QPoint outside : {QPoint(4, 5), QPoint(37, 5), QPoint(20, 31), QPoint(95, 95), QPoint(0, 95)}) {
    EXPECT_FALSE(Inside(strip, mask + outside.x(), outside.y())) << outside.x() << "," << outside.y();
  }
  // Inside, the sprites keep their own colour up to their cell's edge.
  EXPECT_EQ(strip.pixel(StripCellX(2) * 3 + 20, 15), qRgb(11, 0, 0));
  EXPECT_EQ(strip.pixel(StripCellX(2) * 3 + 6, 0), qRgb(11, 0, 0));
}

}  // namespace
}  // namespace quendrel::render
