// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/fit_label.h"

#include "render/fonts.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace quendrel::scores {
namespace {

// Checks that FontToFit leaves the font alone when the text fits and otherwise shrinks it just
// enough; InkWidth takes the larger of advance and bounding box, since slanted glyphs can reach
// past their advance.
int InkWidth(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width());
}

TEST(FitLabelTest, TextThatFitsKeepsTheFont) {
  const QFont font = render::SerifFont(40, true, true);
  const int width = InkWidth(font, "anonymous");
  // The limit is exactly the measured width, so equality must count as fitting.
  EXPECT_EQ(FontToFit(font, "anonymous", width), font);
  EXPECT_EQ(FontToFit(font, "", 10), font);
}

TEST(FitLabelTest, WiderTextGetsTheLargestSizeThatFits) {
  const QFont font = render::SerifFont(40, true, true);
  for (const QString text : {"WWWWWWWWWW", "-2147483648"}) {
    // Multiplying first matters in integers: 300 gives 200, while 2 / 3 alone is 0.
    const int width = InkWidth(font, text) * 2 / 3;
    const QFont fitted = FontToFit(font, text, width);
    EXPECT_LT(fitted.pixelSize(), font.pixelSize()) << text.toStdString();
    EXPECT_LE(InkWidth(fitted, text), width) << text.toStdString();
    QFont oneLarger = fitted;
    // One pixel more must overflow, or the fitted size was too small.
    oneLarger.setPixelSize(fitted.pixelSize() + 1);
    EXPECT_GT(InkWidth(oneLarger, text), width) << text.toStdString();
    EXPECT_TRUE(fitted.bold() && fitted.italic());
  }
}

}  // namespace
}  // namespace quendrel::scores
