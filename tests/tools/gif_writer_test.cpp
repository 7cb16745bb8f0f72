// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The GIF writer of the skin generator, checked through Qt's GIF reader as
// the game reads a skin's pictures.
#include "gif_writer.h"

#include "files/data_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace quendrel::tools {
namespace {

QImage Decoded(const QByteArray& bytes) {
  return QImage::fromData(bytes, "GIF").convertToFormat(QImage::Format_RGB32);
}

int ChannelError(QRgb a, QRgb b) {
  return std::max(
      {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// `count` distinct colours scattered over a width x height picture, every
// colour used at least once.
QImage Scattered(int width, int height, int count) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int i = (y * width + x) % count;
      image.setPixel(x, y, qRgb((i * 37) & 255, (i * 91) & 255, i));
    }
  }
  return image;
}

// A picture of at most 256 colours comes back pixel for pixel, whatever its
// size; odd widths catch a wrong row stride, 256 colours the full table.
TEST(GifWriter, AtMost256ColoursComeBackExactly) {
  struct Case {
    int width, height, colours;
  };
  for (const Case& c :
       {Case{1, 1, 1}, Case{3, 2, 2}, Case{37, 23, 200}, Case{16, 16, 256}, Case{41, 30, 256}}) {
    const QImage picture = Scattered(c.width, c.height, c.colours);
    const QImage back = Decoded(EncodeGif(picture));
    ASSERT_EQ(back.size(), picture.size()) << c.colours << " colours";
    EXPECT_EQ(back, picture) << c.width << " x " << c.height << ", " << c.colours << " colours";
  }
}

// A smooth gradient of some 50,000 colours with a flat field in a colour of
// its own, near the gradient's, and two small dots of saturated colours far
// from everything else.
QImage Panel() {
  QImage image(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 199, 90));
  }
  for (int y = 50; y < 80; ++y) {
    for (int x = 100; x < 160; ++x) image.setPixel(x, y, qRgb(101, 99, 93));
  }
  // Two dots the size of the panel's small balls.
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      image.setPixel(20 + x, 180 + y, qRgb(250, 0, 250));
      image.setPixel(280 + x, 10 + y, qRgb(0, 250, 0));
    }
  }
  return image;
}

TEST(GifWriter, ManyColoursStayCloseAndExactColoursStayExact) {
  const QImage picture = Panel();
  const QRgb field = qRgb(101, 99, 93);
  const QImage back = Decoded(EncodeGif(picture, {field}));
  ASSERT_EQ(back.size(), picture.size());
  long long total_error = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb want = picture.pixel(x, y);
      const QRgb got = back.pixel(x, y);
      if (want == field) ASSERT_EQ(got, field) << x << "," << y;
      // The saturated specks keep their hue; 256 colours over a 2-D gradient
      // leave steps of about 16 levels, so no pixel moves by more.
      ASSERT_LE(ChannelError(want, got), 16) << x << "," << y;
      total_error += ChannelError(want, got);
    }
  }
  // Cells 16 levels wide on both axes leave a mean error of 16/3 = 5.3 steps.
  EXPECT_LT(double(total_error) / (picture.width() * picture.height()), 6.0);
}

TEST(GifWriter, WritesTheFileOrSaysItCannot) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QImage picture = Scattered(20, 10, 50);
  const QString path = dir.filePath("panel.gif");
  ASSERT_TRUE(WriteGif(picture, path));
  const auto bytes = files::ReadDataFile(path, files::kPictureFileCap);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(Decoded(*bytes), picture);

  // A regular file where the folder should be: nothing can be written.
  EXPECT_FALSE(WriteGif(picture, path + "/inside.gif"));
}

}  // namespace
}  // namespace quendrel::tools
