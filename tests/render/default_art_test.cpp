#include "render/default_art.h"

#include "render/bitmap_store.h"
#include "render/paint_kit.h"
#include "render/picture_geometry.h"

#include <QIcon>
#include <QPixmap>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace quendrel::render {
namespace {

bool Inside(const QImage& mask, int x, int y) { return mask.pixel(x, y) == qRgb(0, 0, 0); }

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

TEST(DefaultArt, EverySpriteIsBlackOutsideTheSharedSilhouette) {
  const QImage mask = DefaultBallMask();
  const QImage strip = DefaultBallStrip();
  std::vector<int> lefts;
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 11}) lefts.push_back(StripCellX(k));
  for (int f = 1; f <= kJokerFrames; ++f) lefts.push_back(JokerX(f));
  for (int left : lefts) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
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
  for (int k = 1; k <= kColourCount; ++k) centres.insert(strip.pixel(StripCellX(k) + 16, 18));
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
  const int left = StripCellX(4);
  const QImage ball = DefaultBallPicture(left);
  ASSERT_EQ(ball.size(), kMaskSize);
  for (int y = 0; y < kBallSize; ++y) {
    for (int x = 0; x < kBallSize; ++x) {
      const QRgb expected = Inside(mask, x, y) ? strip.pixel(left + x, y) : qRgba(0, 0, 0, 0);
      ASSERT_EQ(ball.pixel(x, y), expected) << x << "," << y;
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

}  // namespace
}  // namespace quendrel::render
