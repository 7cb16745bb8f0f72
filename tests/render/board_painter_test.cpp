// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/board_painter.h"

#include "render/bitmap_store.h"
#include "render/raster.h"
#include "render/side_panel.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>

#include "painter_fixture.h"

namespace quendrel::render {
namespace {

using testing::InsideSilhouette;
using testing::LoadDefaultPictures;

struct BoardPainterTest : ::testing::Test {
  BoardPainterTest() { LoadDefaultPictures(painter); }
  BoardPainter painter;
};

// At every scale, with the built-in pictures of that scale; blocks wholly
// on the board and blocks cut off at each of its edges.
TEST(BoardPainterScales, PaintThenEraseRestoresTheBoardExactly) {
  const struct {
    int colour, x, y;
  } cases[] = {{1, 0, 0},     {11, 48, 28}, {9, 192, 440}, {5, 130, 3},   {8, 353, 545}, {3, 127, 255},
               {4, -20, 100}, {6, 370, 50}, {2, 100, -25}, {7, 200, 560}, {9, -9, -9},   {1, 380, 570}};
  for (int scale : {1, 2}) {
    BoardPainter painter(scale);
    LoadDefaultPictures(painter);
    const QImage before = painter.les1;
    ASSERT_EQ(before.size(), QSize(BoardPainter::kBoardWidth, BoardPainter::kBoardHeight) * scale);
    for (const auto& c : cases) {
      painter.PaintBall(c.colour, c.x, c.y);
      EXPECT_NE(painter.les1, before) << scale << ": " << c.x << "," << c.y;
      painter.EraseBall(c.colour, c.x, c.y);
      ASSERT_EQ(painter.les1, before) << scale << ": " << c.x << "," << c.y;
    }
  }
}

TEST_F(BoardPainterTest, PaintingOverABallChangesOnlyTheSilhouette) {
  painter.PaintBall(1, 100, 100);
  const QImage withRed = painter.les1;
  painter.PaintBall(7, 100, 100);
  for (int y = 0; y < kBallSize; ++y) {
    for (int x = 0; x < kBallSize; ++x) {
      const QRgb expected =
          InsideSilhouette(x, y) ? painter.Red.pixel(StripCellX(7) + x, y) : withRed.pixel(100 + x, 100 + y);
      ASSERT_EQ(painter.les1.pixel(100 + x, 100 + y), expected) << x << "," << y;
    }
  }
}

TEST_F(BoardPainterTest, EraseIgnoresTheColourAndKeepsNeighbours) {
  painter.PaintBall(2, 64, 0);
  painter.PaintBall(3, 80, 28);  // overlaps the first ball's block
  BoardPainter other = painter;
  painter.EraseBall(3, 80, 28);
  other.EraseBall(-6, 80, 28);
  EXPECT_EQ(painter.les1, other.les1);
  // The first ball keeps its pixels where the erased block overlapped it.
  EXPECT_EQ(painter.les1.pixel(64 + 16, 20), painter.Red.pixel(StripCellX(2) + 16, 20));
}

// Random bits in every pixel, the alpha byte too, so any deviation in any
// bit of the raster operations shows.
void Scramble(QImage& image, std::mt19937& random) {
  auto* bits = reinterpret_cast<quint32*>(image.bits());
  for (qsizetype k = 0; k < image.sizeInBytes() / 4; ++k) bits[k] = static_cast<quint32>(random());
}

// Every bit, where QImage's == would ignore the alpha byte of RGB32.
QByteArray Bytes(const QImage& image) {
  return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// image with each pixel repeated scale x scale times.
QImage Magnified(const QImage& image, int scale) {
  QImage result = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  result.setDevicePixelRatio(scale);
  return result;
}

// A ball as the block operations define it, composed in a ball-sized scratch
// block; each operation clips where a block leaves its image.
void BlockPaint(QImage& surface, int x, int y, const QImage& strip, const QImage& sprite, int spriteX) {
  QImage block = NewImage(kBallSize, kBallSize, qRgb(0, 0, 0), ScaleOf(surface));
  Blit(block, 0, 0, kBallSize, kBallSize, strip, StripCellX(kMaskCell), 0, Rop::Copy);
  Blit(block, 0, 0, kBallSize, kBallSize, surface, x, y, Rop::And);
  Blit(block, 0, 0, kBallSize, kBallSize, sprite, spriteX, 0, Rop::Or);
  Blit(surface, x, y, kBallSize, kBallSize, block, 0, 0, Rop::Copy);
}

void BlockErase(QImage& surface, int x, int y, const QImage& strip, const QImage& tile, int u, int v) {
  QImage block = NewImage(kBallSize, kBallSize, qRgb(0, 0, 0), ScaleOf(surface));
  QImage background = NewImage(kBallSize, kBallSize, qRgb(0, 0, 0), ScaleOf(surface));
  Blit(block, 0, 0, kBallSize, kBallSize, strip, StripCellX(kMaskCell), 0, Rop::Copy);
  Blit(block, 0, 0, kBallSize, kBallSize, surface, x, y, Rop::And);
  Blit(background, 0, 0, kBallSize, kBallSize, strip, StripCellX(kMaskCell), 0, Rop::Copy);
  Blit(background, 0, 0, kBallSize, kBallSize, tile, u, v, Rop::SrcAndNotDst);
  Blit(block, 0, 0, kBallSize, kBallSize, background, 0, 0, Rop::Or);
  Blit(surface, x, y, kBallSize, kBallSize, block, 0, 0, Rop::Copy);
}

// Every pixel of a ball drawn or erased, wholly on the board or partly off
// it, equals what the block operations leave, whatever the pictures hold, at
// every scale.
class BoardPainterBits : public ::testing::TestWithParam<int> {};

TEST_P(BoardPainterBits, BallsComeOutAsTheBlockOperationsLeaveThem) {
  const int scale = GetParam();
  std::mt19937 random(7);
  BoardPainter painter(scale);
  for (QImage* image : {&painter.les1, &painter.Image2, &painter.Red, &painter.les0})
    Scramble(*image, random);
  for (QImage& frame : painter.JokerImages) Scramble(frame, random);
  painter.TileBackground();
  const struct {
    int colour, x, y;
  } cases[] = {{1, 0, 0},    {8, 353, 545}, {11, 192, 280}, {9, 96, 4},   {9, 97, 5},
               {4, -5, 100}, {5, 370, 560}, {6, 100, -31},  {2, 500, 10}, {0, 64, 64},
               {12, 64, 64}, {-3, 64, 64},  {3, 3, 570},    {7, 281, 0}};
  for (const auto& c : cases) {
    for (QImage* surface : {&painter.les1, &painter.Image2}) {
      // The joker takes the next frame.
      const QImage& sprite =
          c.colour == kJokerColour ? painter.JokerImages[(painter.JokerFrame + 1) % 6] : painter.Red;
      QImage expected = *surface;
      BlockPaint(expected, c.x, c.y, painter.Red, sprite,
                 c.colour == kJokerColour ? 0 : StripCellX(c.colour));
      if (surface == &painter.les1) {
        painter.PaintBall(c.colour, c.x, c.y);
      } else {
        painter.PaintPreviewBall(c.colour, c.x, c.y);
      }
      ASSERT_EQ(Bytes(*surface), Bytes(expected)) << c.colour << " at " << c.x << "," << c.y;
    }
    QImage expected = painter.les1;
    const QSize tile = LogicalSize(painter.les0);
    BlockErase(expected, c.x, c.y, painter.Red, painter.Les, c.x % tile.width(), c.y % tile.height());
    painter.EraseBall(c.colour, c.x, c.y);
    ASSERT_EQ(Bytes(painter.les1), Bytes(expected)) << "erased at " << c.x << "," << c.y;
  }
  // A repeated tile too small for the block (as between a skin's new tile and
  // the next tiling) is clipped like any block.
  painter.Les = painter.Les.copy(0, 0, 40 * scale, 40 * scale);
  QImage expected = painter.les1;
  BlockErase(expected, 30, 30, painter.Red, painter.Les, 30, 30);
  painter.EraseBall(1, 30, 30);
  EXPECT_EQ(Bytes(painter.les1), Bytes(expected));
}

INSTANTIATE_TEST_SUITE_P(Scales, BoardPainterBits, ::testing::Values(1, 2, 3));

// Every picture of the store with each pixel repeated scale x scale times.
BitmapStore Magnified(const BitmapStore& store, int scale) {
  BitmapStore result = store;
  for (const StorePicture& picture : kStorePictures) {
    QImage& image = result.*picture.field;
    image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    image.setDevicePixelRatio(scale);
  }
  return result;
}

// Drawing at scale 2 is drawing at 1x, each pixel made 2 x 2: the same block
// operations on the same logical places, clipped at the same edges.
TEST(BoardPainterScales, TheBoardAtScaleTwoIsTheOneTimesBoardMagnified) {
  const BitmapStore store = DefaultBitmapStore();
  BoardPainter one;
  BoardPainter two(2);
  SidePanel(one).LoadSkin(store);
  SidePanel(two).LoadSkin(Magnified(store, 2));
  const struct {
    bool paint;
    int colour, x, y;
  } steps[] = {{true, 1, 0, 0},     {true, 9, 16, 28},   {true, 11, -12, 300}, {true, 4, 370, 560},
               {false, 0, 16, 28},  {true, 5, 100, -20}, {false, 0, -12, 300}, {false, 0, 371, 561},
               {true, 8, 200, 200}, {true, 3, 216, 228}, {false, 0, 200, 200}};
  for (BoardPainter* painter : {&one, &two}) {
    painter->TileBackground();
    for (const auto& step : steps) {
      if (step.paint) {
        painter->PaintBall(step.colour, step.x, step.y);
      } else {
        painter->EraseBall(step.colour, step.x, step.y);
      }
    }
  }
  EXPECT_EQ(two.les1.devicePixelRatio(), 2);
  EXPECT_EQ(Bytes(two.les1), Bytes(Magnified(one.les1, 2)));
}

TEST_F(BoardPainterTest, JokersCycleThroughTheSixFramesStartingWithTheSecond) {
  // Give each frame a plain colour so the frame drawn can be read back.
  for (int k = 0; k < 6; ++k) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        painter.JokerImages[k].setPixel(x, y, InsideSilhouette(x, y) ? qRgb(10 * (k + 1), 0, 0) : 0);
  }
  painter.JokerFrame = 0;
  const int expectedFrames[] = {1, 2, 3, 4, 5, 0, 1};
  for (int n = 0; n < 7; ++n) {
    if (n % 2 == 0) {
      painter.PaintBall(kJokerColour, 100, 100);
      EXPECT_EQ(painter.les1.pixel(116, 116), qRgb(10 * (expectedFrames[n] + 1), 0, 0)) << n;
    } else {
      painter.PaintPreviewBall(9, 10, 10);  // the panel shares the sequence
      EXPECT_EQ(painter.Image2.pixel(26, 26), qRgb(10 * (expectedFrames[n] + 1), 0, 0)) << n;
    }
  }
}

TEST_F(BoardPainterTest, TheRepeatedTileCoversEveryBlockOfOnePeriod) {
  struct Case {
    int w, h, lesW, lesH;
  } cases[] = {{128, 128, 256, 256}, {20, 20, 64, 64}, {100, 40, 200, 80}, {33, 31, 66, 64}};
  for (const auto& c : cases) {
    BoardPainter p;
    p.les0 = QImage(c.w, c.h, QImage::Format_RGB32);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) p.les0.setPixel(x, y, qRgb(x, y, 7));
    p.TileBackground();
    EXPECT_EQ(p.Les.size(), QSize(c.lesW, c.lesH));
    for (int y = 0; y < p.Les.height(); y += 3)
      for (int x = 0; x < p.Les.width(); x += 3)
        ASSERT_EQ(p.Les.pixel(x, y), qRgb(x % c.w, y % c.h, 7)) << x << "," << y;
    for (int y = 0; y < BoardPainter::kBoardHeight; y += 7)
      for (int x = 0; x < BoardPainter::kBoardWidth; x += 7)
        ASSERT_EQ(p.les1.pixel(x, y), qRgb(x % c.w, y % c.h, 7)) << x << "," << y;
  }
}

TEST_F(BoardPainterTest, ABackgroundPictureThatFailsToLoadKeepsTheTile) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("pipe.bmp");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  QDir(dir.path()).mkpath("folder.bmp");
  // A bitmap header declaring 5000 x 5000, with hardly any pixels after it.
  QByteArray huge;
  QBuffer buffer(&huge);
  buffer.open(QIODevice::WriteOnly);
  NewImage(2, 2).save(&buffer, "BMP");
  qToLittleEndian<qint32>(5000, huge.data() + 18);
  qToLittleEndian<qint32>(5000, huge.data() + 22);
  QFile file(dir.filePath("huge.bmp"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(huge) == huge.size());
  file.close();

  const QImage tile = painter.les0;
  for (const QString& path :
       {QString("/nonexistent/picture.bmp"), pipe, dir.filePath("folder.bmp"), dir.filePath("huge.bmp")}) {
    painter.BackgroundPicture = path;
    painter.TileBackground();
    EXPECT_EQ(painter.les0, tile) << path.toStdString();
  }
}

TEST_F(BoardPainterTest, ABackgroundPictureLargerThanTheBoardIsCutToIt) {
  QTemporaryDir dir;
  QImage picture(600, 700, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y, qRgb(x & 255, y & 255, (x >> 8) * 16 + (y >> 8)));
  ASSERT_TRUE(picture.save(dir.filePath("big.bmp"), "BMP"));
  painter.BackgroundPicture = dir.filePath("big.bmp");
  painter.TileBackground();

  EXPECT_EQ(painter.les0.size(), QSize(BoardPainter::kBoardWidth, BoardPainter::kBoardHeight));
  EXPECT_EQ(painter.les1, picture.copy(0, 0, BoardPainter::kBoardWidth, BoardPainter::kBoardHeight));
  EXPECT_EQ(painter.Les.size(), QSize(2 * BoardPainter::kBoardWidth, 2 * BoardPainter::kBoardHeight));
}

// A player's background picture is read at 1x, cut to the board and scaled
// to the painter's scale: its plain areas stay plain, its edges stay put.
TEST(BoardPainterScales, ABackgroundPictureIsScaledToTheWorkingScale) {
  QTemporaryDir dir;
  QImage picture = NewImage(100, 60, qRgb(200, 0, 0));
  for (int y = 0; y < 60; ++y)
    for (int x = 50; x < 100; ++x) picture.setPixel(x, y, qRgb(0, 0, 200));
  ASSERT_TRUE(picture.save(dir.filePath("halves.bmp"), "BMP"));
  BoardPainter painter(2);
  painter.BackgroundPicture = dir.filePath("halves.bmp");
  painter.TileBackground();

  EXPECT_EQ(painter.les0.size(), QSize(200, 120));
  EXPECT_EQ(ScaleOf(painter.les0), 2);
  // Logical (x, y) of the board shows the picture's pixel (x % 100, y % 60).
  const struct {
    int x, y;
    QRgb colour;
  } samples[] = {{10, 10, qRgb(200, 0, 0)},
                 {80, 30, qRgb(0, 0, 200)},
                 {110, 70, qRgb(200, 0, 0)},
                 {190, 130, qRgb(0, 0, 200)},
                 {360, 570, qRgb(0, 0, 200)}};
  for (const auto& p : samples) {
    EXPECT_EQ(painter.les1.pixel(2 * p.x, 2 * p.y), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(painter.les1.pixel(2 * p.x + 1, 2 * p.y + 1), p.colour) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace quendrel::render
