// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/side_panel.h"

#include "render/bitmap_store.h"
#include "render/picture_geometry.h"
#include "render/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace quendrel::render {
namespace {

// Drives the side panel with synthetic pictures whose colours tell where a drawn pixel came from,
// and checks the resulting panel image. The fixture holds the painter, the panel and a store; a
// test adjusts layout or store, loads the skin, draws, and reads painter.Image2 back. Glyph edges
// and the play button's place are taken from the layout as it stood at CopyStartupLayout, so a
// change to them has to come before that call. One text mark per column lets a drawn number be
// compared as a string.
constexpr int kFieldHeight = 23;

// The panel background: every pixel differs and none has a glyph's colour.
QImage PanelBackground() {
  QImage image = NewImage(kPanelSize.width(), kPanelSize.height());
  for (int y = 0; y < image.height(); ++y) {
    // Blue carries the part of x above 255: x = 44 and x = 300 share red 44 but have blue 128 and
    // 188. Blue starts at 128 while GlyphColour ends at 80, so FieldColumns cannot take background
    // for a glyph.
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x & 255, y & 255, 128 + (x >> 8) * 60));
  }
  return image;
}

// Glyph g (1..9 for "1".."9", 10 for "0") is one solid colour.
QRgb GlyphColour(int glyph) { return qRgb(255, 0, 8 * glyph); }

// Glyph edges from the widths of the glyphs "1".."9", "0".
std::array<std::int32_t, 11> EdgesOf(const std::array<int, 10>& widths) {
  std::array<std::int32_t, 11> edges{};
  // Glyph g covers columns edges[g - 1] up to but not including edges[g], with edges[0] staying 0.
  // Widths 10, 16, 16 give the edges 0, 10, 26, 42.
  for (int g = 1; g <= 10; ++g) edges[g] = edges[g - 1] + widths[g - 1];
  return edges;
}

QImage DigitStrip(const std::array<std::int32_t, 11>& edges) {
  QImage strip = NewImage(kDigitStripSize.width(), kDigitStripSize.height());
  for (int g = 1; g <= 10; ++g) {
    for (int x = edges[g - 1]; x < edges[g] && x < strip.width(); ++x) {
      for (int y = 0; y < strip.height(); ++y) strip.setPixel(x, y, GlyphColour(g));
    }
  }
  return strip;
}

// Runs of column marks, e.g. {{'.', 34}, {'0', 16}}.
std::string Runs(const std::vector<std::pair<char, int>>& runs) {
  std::string text;
  for (const auto& [mark, count] : runs) text.append(static_cast<std::size_t>(count), mark);
  return text;
}

class SidePanelTest : public ::testing::Test {
 protected:
  SidePanelTest() {
    store.BGRight = PanelBackground();
    panel.Layout.FieldRects = {Rect{20, 100, 70, 100 + kFieldHeight}, Rect{20, 140, 70, 140 + kFieldHeight},
                               Rect{20, 180, 70, 180 + kFieldHeight}};
    panel.Layout.PreviewArea = {200, 300, 240, 410};
    panel.Layout.PreviewCells = {Point{204, 302}, Point{204, 340}, Point{204, 376}};
    panel.Layout.PlayRect = {100, 450, 234, 504};
    SetGlyphWidths({15, 15, 15, 15, 15, 15, 15, 15, 15, 15});
  }

  void SetGlyphWidths(const std::array<int, 10>& widths) {
    // Layout and strip are built from the same edges, otherwise a glyph would be cut from its
    // neighbour's columns. The panel shows the change after CopyStartupLayout and LoadSkin have
    // run again.
    panel.Layout.DigitEdges = EdgesOf(widths);
    store.digits = DigitStrip(panel.Layout.DigitEdges);
  }

  // One mark per column of a field on the panel: the glyph it shows
  // ('1'..'9', '0'), '.' for the untouched panel background, '?' for anything else.
  std::string FieldColumns(int field) const {
    const Rect& r = panel.Layout.FieldRects[field];
    std::string marks;
    // The string is as long as the part of the field on the panel: a field from 20 to the greatest
    // int gives 293 marks on a panel 313 wide. Without the clipping the loop would read pixels
    // that do not exist.
    for (int x = std::max(r.left, 0); x < std::min(r.right, kPanelSize.width()); ++x) {
      char mark = '?';
      for (int g = 1; g <= 10 && mark == '?'; ++g) {
        // A glyph's mark needs its colour over the field's whole visible height, so a number drawn
        // one row off shows as '?'. Glyph 10 becomes '0' through g % 10.
        if (ColumnIs(x, r, [g](int, int) { return GlyphColour(g); })) mark = static_cast<char>('0' + g % 10);
      }
      if (mark == '?' && ColumnIs(x, r, [this](int cx, int cy) { return store.BGRight.pixel(cx, cy); }))
        mark = '.';
      marks += mark;
    }
    return marks;
  }

  template <typename Expected>
  bool ColumnIs(int x, const Rect& r, Expected expected) const {
    // With no visible row the loop does not run and the answer is true, so FieldColumns would
    // report '1' for a field without height.
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, kPanelSize.height()); ++y) {
      if (painter.Image2.pixel(x, y) != expected(x, y)) return false;
    }
    return true;
  }

  // Whether the panel outside the number fields is still its background.
  bool OutsideFieldsUntouched() const {
    QImage panelImage = painter.Image2;
    for (const Rect& r : panel.Layout.FieldRects) {
      Blit(panelImage, r.left, r.top, r.width(), r.height(), store.BGRight, r.left, r.top, Rop::Copy);
    }
    return panelImage == store.BGRight;
  }

  // Members are constructed in the order of declaration, and panel is built from painter, so
  // painter has to stay first.
  BoardPainter painter;
  SidePanel panel{painter};
  BitmapStore store = DefaultBitmapStore();
};

TEST_F(SidePanelTest, LoadSkinCarriesTheStorePicturesOver) {
  panel.LoadSkin(store);

  EXPECT_EQ(painter.Image2, store.BGRight);
  EXPECT_EQ(painter.Red.copy(0, 0, kStripCellsWidth, kBallSize),
            store.Balls256.copy(0, 0, kStripCellsWidth, kBallSize));
  for (int k = 0; k < kJokerFrames; ++k) {
    EXPECT_EQ(painter.JokerImages[k], store.Balls256.copy(JokerX(k + 1), 0, kBallSize, kBallSize)) << k;
  }
  EXPECT_EQ(painter.les0.copy(QRect(QPoint(0, 0), kTileSize)), store.fon1);
  const QImage BitmapStore::*const icons[] = {
      &BitmapStore::about1, &BitmapStore::about2, &BitmapStore::help1, &BitmapStore::help2,
      &BitmapStore::sound1, &BitmapStore::sound2, &BitmapStore::opti1, &BitmapStore::opti2,
      &BitmapStore::exit1,  &BitmapStore::exit2};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(panel.Pictures.IconPictures[i], store.*icons[i]) << i;
  const QImage BitmapStore::*const captions[] = {&BitmapStore::About_t, &BitmapStore::help_t,
                                                 &BitmapStore::sound_t, &BitmapStore::opti_t,
                                                 &BitmapStore::Exit_t};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(panel.Pictures.CaptionPictures[i], store.*captions[i]) << i;
}

TEST_F(SidePanelTest, NumbersAreRightAlignedOverTheirFieldBackground) {
  const std::array<int, 10> even{15, 15, 15, 15, 15, 15, 15, 15, 15, 15};
  const std::array<int, 10> narrowOne{10, 16, 16, 16, 16, 16, 16, 16, 16, 16};
  const std::array<int, 10> empty{};
  // Numbers end at the field's right edge and lose their leading glyphs when too wide: in 40
  // columns 123456 keeps 6 and 5 with 15 each and 10 columns of 4. With unequal widths 110 takes
  // 10 + 10 + 16 = 36 of 60 columns, leaving 24 of background.
  const struct {
    const char* name;
    std::array<int, 10> widths;
    int field;
    int fieldWidth;
    std::int32_t value;
    std::string expected;
  } cases[] = {
      {"zero", even, 0, 50, 0, Runs({{'.', 35}, {'0', 15}})},
      {"level ten", even, 1, 50, 10, Runs({{'.', 20}, {'1', 15}, {'0', 15}})},
      {"wider than the field", even, 2, 40, 123456, Runs({{'4', 10}, {'5', 15}, {'6', 15}})},
      {"glyphs of different widths", narrowOne, 2, 60, 110,
       Runs({{'.', 24}, {'1', 10}, {'1', 10}, {'0', 16}})},
      {"zero-width glyphs", empty, 2, 60, 987, Runs({{'.', 60}})},
  };
  for (const auto& c : cases) {
    SetGlyphWidths(c.widths);
    // The width is set before CopyStartupLayout and LoadSkin, so the capture behind the field fits
    // the new rectangle. LoadSkin also repaints the panel, which removes the previous case's
    // numbers.
    panel.Layout.FieldRects[c.field].right = panel.Layout.FieldRects[c.field].left + c.fieldWidth;
    panel.CopyStartupLayout();
    panel.LoadSkin(store);
    std::array<std::int32_t, 3> values{};
    values[c.field] = c.value;
    panel.DrawCounters(values[0], values[1], values[2]);

    EXPECT_EQ(FieldColumns(c.field), c.expected) << c.name;
    EXPECT_TRUE(OutsideFieldsUntouched()) << c.name;
  }
}

TEST_F(SidePanelTest, ShorterNumberLeavesNoTraceOfALongerOne) {
  panel.CopyStartupLayout();
  panel.LoadSkin(store);
  panel.DrawCounters(0, 1, 15);
  const QImage direct = painter.Image2;

  panel.LoadSkin(store);
  panel.DrawCounters(0, 1, 1000);
  // Shows that 1000 really draws differently; if it did not, the last comparison would pass
  // without anything having been erased.
  ASSERT_NE(painter.Image2, direct);
  panel.DrawCounters(0, 1, 15);
  EXPECT_EQ(painter.Image2, direct);
}

TEST_F(SidePanelTest, GlyphEdgesAndButtonPlaceComeFromTheStartupLayout) {
  panel.CopyStartupLayout();
  const Rect startupButton = panel.Layout.PlayRect;
  // A later skin moves the button and cuts its glyphs differently.
  panel.Layout.PlayRect = {10, 10, 144, 64};
  // The strip in the store keeps its 15-wide glyphs, so using these edges would cut the 7 from
  // columns 24 to 27, which hold the colour of glyph 2.
  panel.Layout.DigitEdges = EdgesOf({4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
  panel.LoadSkin(store);

  panel.DrawCounters(0, 0, 7);
  EXPECT_EQ(FieldColumns(2), Runs({{'.', 35}, {'7', 15}}));
  const std::pair<game::PlayFace, const QImage BitmapStore::*> faces[] = {
      {game::PlayFace::Play, &BitmapStore::play1},
      {game::PlayFace::Stop, &BitmapStore::stop1},
      {game::PlayFace::PlayLit, &BitmapStore::play2},
      {game::PlayFace::StopLit, &BitmapStore::stop2},
  };
  for (const auto& [face, picture] : faces) {
    panel.DrawPlayFace(face);
    EXPECT_EQ(painter.Image2.copy(QRect(QPoint(startupButton.left, startupButton.top), kButtonSize)),
              store.*picture)
        << static_cast<int>(face);
  }
  const QRect elsewhere(QPoint(10, 10), kButtonSize);
  EXPECT_EQ(painter.Image2.copy(elsewhere), store.BGRight.copy(elsewhere));
}

TEST_F(SidePanelTest, HidingThePreviewRestoresTheCapturedBackground) {
  panel.LoadSkin(store);
  const QImage before = painter.Image2;
  panel.ShowPreviewBalls({1, 2, 3});
  for (int i = 0; i < 3; ++i) {
    const Point cell = panel.Layout.PreviewCells[i];
    EXPECT_EQ(painter.Image2.pixel(cell.x + kBallSize / 2, cell.y + kBallSize / 2),
              painter.Red.pixel(StripCellX(i + 1) + kBallSize / 2, kBallSize / 2))
        << i;
  }
  panel.HidePreview();
  EXPECT_EQ(painter.Image2, before);
}

TEST_F(SidePanelTest, PreviewJokerContinuesTheBoardsFrameSequence) {
  panel.LoadSkin(store);
  // Plain frames replace the loaded ones after LoadSkin, which would overwrite them. Red 40 * k
  // names the frame, so the frame 3 expected below has red 120.
  for (int k = 0; k < 6; ++k) painter.JokerImages[k] = NewImage(kBallSize, kBallSize, qRgb(40 * k, 200, 90));
  painter.PaintBall(kJokerColour, 0, 0);
  painter.PaintBall(kJokerColour, kBallSize, 0);
  // Two jokers painted on the board leave the counter at 2, and the preview's joker then takes
  // frame 3 instead of starting over.
  ASSERT_EQ(painter.JokerFrame, 2);

  panel.ShowPreviewBalls({kJokerColour, 1, 1});
  const Point cell = panel.Layout.PreviewCells[0];
  EXPECT_EQ(painter.Image2.pixel(cell.x + kBallSize / 2, cell.y + kBallSize / 2),
            painter.JokerImages[3].pixel(kBallSize / 2, kBallSize / 2));
}

TEST_F(SidePanelTest, RectanglesFromMissingKeysDrawNothing) {
  // This is the layout with -1 read for each number: a rectangle made from left and width ends at
  // -1 + -1 = -2, while a field's right edge is a number of its own and stays -1.
  const SkinLayout missing{Rect{-1, -1, -2, -2},
                           {Rect{-1, -1, -2, -2}, {}, {}, {}, {}},
                           Rect{-1, -1, -2, -2},
                           {Rect{-1, -1, -1, -2}, Rect{-1, -1, -1, -2}, Rect{-1, -1, -1, -2}},
                           {Point{-1, -1}, Point{-1, -1}, Point{-1, -1}},
                           {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
  SkinLayout inverted = missing;
  // Right before left, bottom above top, and one proper rectangle. That third field still shows
  // nothing, because the falling glyph edges below give each glyph a negative width.
  inverted.FieldRects = {Rect{70, 100, 20, 123}, Rect{20, 140, 70, 120}, Rect{20, 180, 70, 203}};
  inverted.PreviewArea = {240, 300, 200, 410};
  inverted.PlayRect = {234, 450, 100, 504};
  inverted.DigitEdges = {158, 140, 120, 100, 80, 60, 40, 20, 10, 5, 0};
  for (const SkinLayout& layout : {missing, inverted}) {
    panel.Layout = layout;
    panel.CopyStartupLayout();
    panel.LoadSkin(store);
    panel.DrawCounters(5, 10, 123);
    panel.HidePreview();
    // The four faces, and values outside them.
    for (int face = 0; face <= 5; ++face) panel.DrawPlayFace(static_cast<game::PlayFace>(face));
    EXPECT_EQ(painter.Image2, store.BGRight);
  }
}

TEST_F(SidePanelTest, RectanglesReachingFarBeyondThePanelKeepOnlyWhatLiesOnIt) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // A number is placed from the right edge, so a field reaching from -5000 to 60 still shows 10 in
  // columns 30 to 59, while one ending at 5000 has its digits off the panel. From the least to the
  // greatest int the width is 4294967295, more than 32 signed bits hold.
  const struct {
    const char* name;
    Rect field;    // field 0, which also sets the fields' height
    Rect preview;  // holding the preview cells
    std::string expected;
  } cases[] = {
      {"from far left", Rect{-5000, 100, 60, 123}, Rect{-5000, 280, 240, 410},
       Runs({{'.', 30}, {'1', 15}, {'0', 15}})},
      {"from the least int", Rect{kMin + 100, 100, 60, 123}, Rect{kMin + 300, 280, 240, 410},
       Runs({{'.', 30}, {'1', 15}, {'0', 15}})},
      {"right edge far off the panel", Rect{-5000, 100, 5000, 123}, Rect{-5000, -5000, 5000, 5000},
       Runs({{'.', 313}})},
      {"from far above", Rect{20, kMin + 200, 70, 123}, Rect{200, kMin + 500, 240, 410}, Runs({{'.', 50}})},
      {"to the greatest int", Rect{20, 100, kMax, 123}, Rect{200, 300, kMax, kMax}, Runs({{'.', 293}})},
      {"wider than an int", Rect{kMin, 100, kMax, 123}, Rect{kMin + 300, 280, 240, 410}, Runs({{'.', 313}})},
  };
  for (const auto& c : cases) {
    panel.Layout.FieldRects = {c.field, Rect{}, Rect{}};
    panel.Layout.PreviewArea = c.preview;
    panel.CopyStartupLayout();
    panel.LoadSkin(store);
    for (const PanelCapture* capture :
         {&panel.Pictures.FieldBackgrounds[0], &panel.Pictures.PreviewBackground}) {
      EXPECT_LE(capture->pixels.width(), kPanelSize.width()) << c.name;
      EXPECT_LE(capture->pixels.height(), kPanelSize.height()) << c.name;
    }
    panel.ShowPreviewBalls({1, 2, 3});
    // Hiding comes before the counters are drawn: one preview area covers the whole panel, and
    // restoring its background afterwards would wipe the number.
    panel.HidePreview();
    EXPECT_EQ(painter.Image2, store.BGRight) << c.name;

    panel.DrawCounters(10, 0, 0);
    EXPECT_EQ(FieldColumns(0), c.expected) << c.name;
    EXPECT_TRUE(OutsideFieldsUntouched()) << c.name;
  }
}

TEST_F(SidePanelTest, EmptyStorePicturesDrawNothing) {
  BitmapStore empty;
  panel.CopyStartupLayout();
  panel.LoadSkin(store);
  const QImage before = painter.Image2;
  panel.LoadSkin(empty);
  panel.DrawCounters(5, 10, 123);
  panel.DrawPlayFace(game::PlayFace::Play);
  panel.HidePreview();
  EXPECT_EQ(painter.Image2, before);
}

// image with each pixel repeated scale x scale times.
QImage Magnified(const QImage& image, int scale) {
  if (image.isNull()) return image;
  // FastTransformation repeats the nearest pixel and blends nothing, which the exact comparison at
  // scale 2 needs.
  QImage result = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  result.setDevicePixelRatio(scale);
  return result;
}

BitmapStore Magnified(const BitmapStore& store, int scale) {
  BitmapStore result = store;
  // Sources are read from store, not from result, so a picture cannot be enlarged twice; BGRight
  // gets its own line after the loop.
  for (const StorePicture& picture : kStorePictures)
    result.*picture.field = Magnified(store.*picture.field, scale);
  result.BGRight = Magnified(store.BGRight, scale);
  return result;
}

// At scale 2 every drawing of the panel is the 1x drawing, each pixel made
// 2 x 2: numbers, preview, faces and captions, with a field, a preview cell
// and the preview area cut off at the panel's edges.
TEST_F(SidePanelTest, ThePanelAtScaleTwoIsTheOneTimesPanelMagnified) {
  panel.Layout.FieldRects[2] = {280, 560, 330, 560 + kFieldHeight};
  panel.Layout.PreviewArea = {270, 500, 330, 600};
  panel.Layout.PreviewCells[2] = {290, 556};
  panel.CopyStartupLayout();
  BoardPainter twoPainter(2);
  SidePanel two(twoPainter);
  two.Layout = panel.Layout;
  two.CopyStartupLayout();
  const BitmapStore twoStore = Magnified(store, 2);
  // Both panels get the same calls in the same order, because the drawings overlap: the preview
  // area covers the third field, so HidePreview wipes its number and the last DrawCounters puts
  // one back.
  const auto draw = [](SidePanel& p, const BitmapStore& s) {
    p.LoadSkin(s);
    p.DrawCounters(1234, 7, 98765);
    p.ShowPreviewBalls({1, 9, 5});
    p.DrawPlayFace(game::PlayFace::PlayLit);
    p.DrawCaption(2);
    p.HidePreview();
    p.ShowPreviewBalls({2, 3, 4});
    p.DrawCounters(5, 10, 77);
  };
  draw(panel, store);
  draw(two, twoStore);
  EXPECT_EQ(twoPainter.Image2.devicePixelRatio(), 2);
  EXPECT_EQ(twoPainter.Image2, Magnified(painter.Image2, 2));
}

}  // namespace
}  // namespace quendrel::render
