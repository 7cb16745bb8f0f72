// The skins that ship with the game, loaded from the program folder.
#include <gtest/gtest.h>

#include "render/bitmap_store.h"
#include "render/board_painter.h"
#include "render/side_panel.h"
#include "render/skin_loader.h"

namespace quendrel::render {
namespace {

const QString kSkins = QString(QUENDREL_PROGRAM_DIR) + "skins";

// The part of the side panel the window shows.
bool Visible(const Rect& r) {
  return r.left >= 0 && r.top >= 0 && r.right <= 255 && r.bottom <= 551 && r.width() > 0 &&
         r.height() > 0;
}

bool Inside(const Rect& outer, int x, int y, int w, int h) {
  return x >= outer.left && y >= outer.top && x + w <= outer.right && y + h <= outer.bottom;
}

bool InAny(const std::vector<Rect>& rects, int x, int y) {
  for (const Rect& r : rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

TEST(ShippedSkins, TheListOffersBothSkins) {
  const QStringList list = SkinMemoDblClick(kSkins);
  EXPECT_TRUE(list.contains("Quendrel=main")) << list.join(" | ").toStdString();
  EXPECT_EQ(list.size(), 2);
}

class ShippedSkin : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedSkin, LoadsEverySectionWithinTheVisiblePanel) {
  BitmapStore store = DefaultBitmapStore();
  SkinLayout layout;
  ASSERT_NO_THROW(LoadSkin2(kSkins, GetParam(), store, layout));
  EXPECT_EQ(store.BGRight.size(), QSize(313, 577));
  EXPECT_TRUE(Visible(layout.PlayRect));
  EXPECT_EQ(layout.PlayRect.width(), 134);
  EXPECT_EQ(layout.PlayRect.height(), 54);
  for (const Rect& r : layout.IconRects) {
    EXPECT_TRUE(Visible(r));
    EXPECT_EQ(r.width(), 32);
  }
  for (const Rect& r : layout.FieldRects) {
    EXPECT_TRUE(Visible(r));
    EXPECT_EQ(r.height(), 23);
  }
  EXPECT_TRUE(Visible(layout.PreviewArea));
  for (const Point& p : layout.PreviewCells) EXPECT_TRUE(Inside(layout.PreviewArea, p.x, p.y, 32, 32));
  for (int g = 0; g < 10; ++g) EXPECT_GT(layout.DigitEdges[g + 1], layout.DigitEdges[g]);
  EXPECT_LE(layout.DigitEdges[10], 158);
  // The ball strip carries a proper mask in cell 10 and sprites black outside it.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb m = store.Balls256.pixel(288 + x, y);
      ASSERT_TRUE(m == qRgb(0, 0, 0) || m == qRgb(255, 255, 255));
      if (m == qRgb(0, 0, 0)) continue;
      for (int k : {1, 4, 8, 11}) ASSERT_EQ(store.Balls256.pixel(32 * (k - 1) + x, y), qRgb(0, 0, 0));
    }
  }
}

TEST_P(ShippedSkin, NumbersAndPreviewChangeOnlyTheirPlacesOnThePanel) {
  BitmapStore store = DefaultBitmapStore();
  BoardPainter painter;
  SidePanel panel(painter);
  LoadSkin2(kSkins, GetParam(), store, panel.Layout);
  panel.CopyStartupLayout();
  panel.LoadSkin(store);
  const QImage background = painter.Image2;
  panel.DrawCounters(12, 3, 4567);
  panel.ShowPreviewBalls({1, 5, 9});

  std::vector<Rect> places(panel.Layout.FieldRects.begin(), panel.Layout.FieldRects.end());
  places.push_back(panel.Layout.PreviewArea);
  int changedInside = 0;
  for (int y = 0; y < 577; ++y) {
    for (int x = 0; x < 313; ++x) {
      const bool changed = painter.Image2.pixel(x, y) != background.pixel(x, y);
      if (InAny(places, x, y)) {
        changedInside += changed;
      } else {
        ASSERT_FALSE(changed) << x << "," << y;
      }
    }
  }
  EXPECT_GT(changedInside, 500);
  // Hiding the preview and going back to zero restores the captured panel.
  panel.HidePreview();
  panel.DrawCounters(0, 0, 0);
  BoardPainter fresh;
  SidePanel freshPanel(fresh);
  freshPanel.Layout = panel.Layout;
  freshPanel.CopyStartupLayout();
  freshPanel.LoadSkin(store);
  freshPanel.DrawCounters(0, 0, 0);
  EXPECT_EQ(painter.Image2, fresh.Image2);
}

INSTANTIATE_TEST_SUITE_P(Skins, ShippedSkin, ::testing::Values("main", "amber"));

}  // namespace
}  // namespace quendrel::render
