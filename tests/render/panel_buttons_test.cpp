// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/panel_buttons.h"

#include <gtest/gtest.h>

#include "render/picture_geometry.h"
#include "render/raster.h"

namespace quendrel::render {
namespace {

// A panel whose every face is one plain colour, so what is drawn can be read back.
struct PanelButtonsTest : ::testing::Test {
  // Every face gets its own colour, so one pixel tells which face was drawn: the captions differ
  // in green, the play faces in blue, and the icons in red by number and in green by lit state.
  PanelButtonsTest() {
    // Faces come in pairs, normal then lit: k = 3 gives icon 3 / 2 + 1 = 2, lit.
    for (int k = 0; k < 10; ++k)
      panel.Pictures.IconPictures[k] =
          NewImage(kIconSize.width(), kIconSize.height(), IconColour(k / 2 + 1, k % 2 == 1));
    const auto face = [](QRgb colour) { return NewImage(kButtonSize.width(), kButtonSize.height(), colour); };
    for (int k = 0; k < 5; ++k) panel.Pictures.CaptionPictures[k] = face(qRgb(200, k, 0));
    for (int k = 0; k < 4; ++k) panel.Pictures.PlayFaces[k] = face(qRgb(0, 200, k + 1));
    // Icons are 32 pixels wide with 8 free columns between them: the first spans x 20 to 52, the
    // second starts at 60.
    for (int k = 0; k < 5; ++k) panel.Startup.IconRects[k] = {20 + 40 * k, 10, 52 + 40 * k, 42};
    panel.Startup.PlayRect = {60, 100, 194, 154};
  }
  static QRgb IconColour(int icon, bool lit) { return qRgb(10 * icon, lit ? 255 : 100, 0); }
  // Reads the middle of the icon's rectangle: icon 2 starts at x 60, so its sample is at 36 + 40 =
  // 76.
  QRgb IconShown(int icon) const { return painter.Image2.pixel(36 + 40 * (icon - 1), 26); }
  QRgb PlayShown() const { return painter.Image2.pixel(100, 120); }

  // Members are constructed in declaration order, and the panel and the buttons are each built
  // from the one before, so this order must stay.
  BoardPainter painter;
  SidePanel panel{painter};
  PanelButtons buttons{panel};
};

// The cases sit on the borders: x 20 misses the first icon and 21 hits it, while 51 is its last
// column and 52 is already outside.
TEST_F(PanelButtonsTest, HitTestIgnoresTheLeftColumnAndTopRowAndPrefersLowerIcons) {
  struct Case {
    int x, y, button;
  } cases[] = {{20, 20, kNoButton},     {21, 11, kAboutButton}, {30, 10, kNoButton},
               {51, 41, kAboutButton},  {52, 30, kNoButton},    {61, 30, kHelpButton},
               {100, 120, kPlayButton}, {60, 120, kNoButton},   {5, 5, kNoButton}};
  for (const auto& c : cases)
    EXPECT_EQ(PanelButtons::HitTest(panel.Startup, c.x, c.y), c.button) << c.x << "," << c.y;

  // Overlaps: an icon wins over the play button, a lower icon over a higher one.
  panel.Startup.PlayRect = {0, 0, 300, 300};
  panel.Startup.IconRects[1] = panel.Startup.IconRects[0];
  EXPECT_EQ(PanelButtons::HitTest(panel.Startup, 30, 20), kAboutButton);
  // This point lies below the icons, which end at y 42, so only the enlarged play rectangle holds
  // it.
  EXPECT_EQ(PanelButtons::HitTest(panel.Startup, 150, 200), kPlayButton);
}

TEST_F(PanelButtonsTest, MovingWithinAButtonDrawsAndSoundsOnlyOnce) {
  EXPECT_EQ(buttons.Image2MouseMove(30, 20, game::kStop), PanelButtons::Move::Entered);
  const QImage afterFirst = painter.Image2;
  EXPECT_EQ(buttons.Image2MouseMove(31, 21, game::kStop), PanelButtons::Move::Same);
  EXPECT_EQ(buttons.Image2MouseMove(40, 30, game::kStop), PanelButtons::Move::Same);
  EXPECT_EQ(painter.Image2, afterFirst);
  EXPECT_EQ(buttons.HotButton, kAboutButton);
}

// The pointer jumps from x 30 to x 70 with no move reported in the gap, so entering the second
// icon must also restore the first.
TEST_F(PanelButtonsTest, FromOneIconStraightOntoAnother) {
  buttons.Image2MouseMove(30, 20, game::kPlay);
  EXPECT_EQ(IconShown(1), IconColour(1, true));
  EXPECT_EQ(PlayShown(), qRgb(200, 0, 0));  // the about caption
  EXPECT_EQ(buttons.Image2MouseMove(70, 20, game::kPlay), PanelButtons::Move::Entered);
  EXPECT_EQ(IconShown(1), IconColour(1, false));
  EXPECT_EQ(IconShown(2), IconColour(2, true));
  EXPECT_EQ(PlayShown(), qRgb(200, 1, 0));  // the help caption
  // Off the buttons: the icon's normal face and the running game's stop face.
  EXPECT_EQ(buttons.Image2MouseMove(5, 300, game::kPlay), PanelButtons::Move::Left);
  EXPECT_EQ(IconShown(2), IconColour(2, false));
  EXPECT_EQ(PlayShown(), qRgb(0, 200, 2));
  EXPECT_EQ(buttons.HotButton, kNoButton);
}

// Paused shares the stopped faces, and in the kInter state neither entering nor leaving paints the
// sampled pixel.
TEST_F(PanelButtonsTest, ThePlayButtonLightsWithTheFaceOfTheRunState) {
  struct Case {
    std::string status;
    QRgb lit, unlit;
  } cases[] = {{game::kStop, qRgb(0, 200, 3), qRgb(0, 200, 1)},
               {game::kPaused, qRgb(0, 200, 3), qRgb(0, 200, 1)},
               {game::kPlay, qRgb(0, 200, 4), qRgb(0, 200, 2)},
               {game::kInter, qRgb(0, 0, 0), qRgb(0, 0, 0)}};
  for (const auto& c : cases) {
    // Black is no face's colour, so a pixel still black afterwards shows that nothing was drawn
    // there.
    painter.Image2.fill(qRgb(0, 0, 0));
    buttons.HotButton = kNoButton;
    buttons.Image2MouseMove(100, 120, c.status);
    EXPECT_EQ(PlayShown(), c.lit) << c.status;
    buttons.Image2MouseMove(5, 300, c.status);
    EXPECT_EQ(PlayShown(), c.unlit) << c.status;
  }
}

}  // namespace
}  // namespace quendrel::render
