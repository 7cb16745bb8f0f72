// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The skins that ship with the game, loaded from the program folder.
#include <gtest/gtest.h>

#include "files/ini_file.h"
#include "render/bitmap_store.h"
#include "render/board_painter.h"
#include "render/picture_geometry.h"
#include "render/raster.h"
#include "render/side_panel.h"
#include "render/skin_loader.h"

#include "strip_checks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quendrel::render {
namespace {

const QString kSkins = QString(QUENDREL_PROGRAM_DIR) + "skins";

// The part of the side panel the window shows.
bool Visible(const Rect& r) {
  return r.left >= 0 && r.top >= 0 && r.right <= 255 && r.bottom <= 551 && r.width() > 0 && r.height() > 0;
}

bool Inside(const Rect& outer, int x, int y, int w, int h) {
  return x >= outer.left && y >= outer.top && x + w <= outer.right && y + h <= outer.bottom;
}

bool InAny(const std::vector<Rect>& rects, int x, int y) {
  for (const Rect& r : rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

TEST(ShippedSkins, TheListOffersEverySkin) {
  const QStringList list = SkinMemoDblClick(kSkins);
  EXPECT_EQ(list, QStringList({"Amber=amber", "High contrast=contrast", "Quendrel=main"}));
}

class ShippedSkin : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedSkin, LoadsEverySectionWithinTheVisiblePanel) {
  BitmapStore store = DefaultBitmapStore();
  SkinLayout layout;
  ASSERT_NO_THROW(LoadSkin2(kSkins, GetParam(), store, layout));
  EXPECT_EQ(store.BGRight.size(), kPanelSize);
  EXPECT_TRUE(Visible(layout.PlayRect));
  EXPECT_EQ(layout.PlayRect.width(), kButtonSize.width());
  EXPECT_EQ(layout.PlayRect.height(), kButtonSize.height());
  for (const Rect& r : layout.IconRects) {
    EXPECT_TRUE(Visible(r));
    EXPECT_EQ(r.width(), kIconSize.width());
  }
  for (const Rect& r : layout.FieldRects) {
    EXPECT_TRUE(Visible(r));
    EXPECT_EQ(r.height(), kDigitStripSize.height());
  }
  EXPECT_TRUE(Visible(layout.PreviewArea));
  for (const Point& p : layout.PreviewCells)
    EXPECT_TRUE(Inside(layout.PreviewArea, p.x, p.y, kBallSize, kBallSize));
  for (int g = 0; g < 10; ++g) EXPECT_GT(layout.DigitEdges[g + 1], layout.DigitEdges[g]);
  EXPECT_LE(layout.DigitEdges[10], kDigitStripSize.width());
  // The ball strip carries a proper mask in cell 10 and sprites black outside it.
  for (int y = 0; y < kBallSize; ++y) {
    for (int x = 0; x < kBallSize; ++x) {
      const QRgb m = store.Balls256.pixel(StripCellX(kMaskCell) + x, y);
      ASSERT_TRUE(m == qRgb(0, 0, 0) || m == qRgb(255, 255, 255));
      if (m == qRgb(0, 0, 0)) continue;
      for (int k : {1, 4, 8, 11}) ASSERT_EQ(store.Balls256.pixel(StripCellX(k) + x, y), qRgb(0, 0, 0));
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
  for (int y = 0; y < kPanelSize.height(); ++y) {
    for (int x = 0; x < kPanelSize.width(); ++x) {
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

// Beside every picture "x.ext" the skin names lies "x@2x.ext", exactly twice
// its size; at scale 2 the game takes the ball strip from it as it is.
TEST_P(ShippedSkin, EveryPictureHasItsDrawingAtTwiceTheSize) {
  const QDir dir(kSkins + '/' + GetParam());
  const files::IniFile ini(dir.filePath("skin.ini"));
  const QStringList keys = ini.ReadSection("files");
  ASSERT_GE(keys.size(), 2);
  QImage balls2x;
  for (const QString& key : keys.mid(1)) {
    const QString name = ini.ReadString("files", key, {});
    const QFileInfo file(dir.filePath(name));
    const QString doubled = file.completeBaseName() + "@2x." + file.suffix();
    const QImage one(file.filePath());
    const QImage two(dir.filePath(doubled));
    ASSERT_FALSE(one.isNull()) << name.toStdString();
    ASSERT_FALSE(two.isNull()) << doubled.toStdString();
    EXPECT_EQ(two.size(), one.size() * 2) << doubled.toStdString();
    if (key == "balls") balls2x = two.convertToFormat(QImage::Format_RGB32);
  }
  ASSERT_FALSE(balls2x.isNull());
  BitmapStore store = DefaultBitmapStore(2);
  SkinLayout layout;
  ASSERT_NO_THROW(LoadSkin2(kSkins, GetParam(), store, layout, 2));
  EXPECT_EQ(store.Balls256.size(), kBallStripSize * 2);
  balls2x.setDevicePixelRatio(2);
  EXPECT_EQ(store.Balls256, balls2x);
  EXPECT_TRUE(MaskIsExact(store.Balls256));
}

INSTANTIATE_TEST_SUITE_P(Skins, ShippedSkin, ::testing::Values("main", "amber", "contrast"));

// --- The high-contrast skin -------------------------------------------------

// What an eye lacking one kind of cone makes of a colour: the matrices of
// Machado, Oliveira and Fernandes (2009) at severity 1.0, on linear sRGB.
using Matrix = std::array<std::array<double, 3>, 3>;
struct Vision {
  const char* name;
  Matrix matrix;
};
constexpr Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protan",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deutan",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritan",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

struct Lab {
  double L, a, b;
};

double Linear(int channel) {
  const double v = channel / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// CIELAB under D65 of a colour as the vision sees it.
Lab Seen(QRgb colour, const Matrix& m) {
  const std::array<double, 3> in = {Linear(qRed(colour)), Linear(qGreen(colour)), Linear(qBlue(colour))};
  std::array<double, 3> rgb{};
  for (int i = 0; i < 3; ++i)
    rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
  const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
  const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
  const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(const Lab& p, const Lab& q) { return std::hypot(p.L - q.L, p.a - q.a, p.b - q.b); }

bool InSilhouette(const QImage& strip, int x, int y) {
  return strip.pixel(StripCellX(kMaskCell) + x, y) == qRgb(0, 0, 0);
}

// A ball's body colour: the one most of its pixels have (rim, highlight and
// symbol are details), and how many of the silhouette's pixels have it.
std::pair<QRgb, double> BodyColour(const QImage& strip, int cell) {
  std::map<QRgb, int> counts;
  int inside = 0;
  for (int y = 0; y < kBallSize; ++y) {
    for (int x = 0; x < kBallSize; ++x) {
      if (!InSilhouette(strip, x, y)) continue;
      ++inside;
      ++counts[strip.pixel(StripCellX(cell) + x, y) | 0xff000000u];
    }
  }
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return {most->first, double(most->second) / inside};
}

class ContrastSkin : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_THROW(LoadSkin2(kSkins, "contrast", store, layout)); }
  BitmapStore store = DefaultBitmapStore();
  SkinLayout layout;
};

// 20 CIELAB units is some eight times the least difference an eye notices
// (about 2.3): two balls read as two colours at a glance, not as shades of
// one. The skin keeps at least 25 under every vision.
TEST_F(ContrastSkin, BallColoursStayApartForColourBlindEyes) {
  std::array<QRgb, 8> bodies{};
  for (int cell = 1; cell <= 8; ++cell) {
    const auto [colour, share] = BodyColour(store.Balls256, cell);
    EXPECT_GT(share, 0.4) << "ball " << cell;
    bodies[cell - 1] = colour;
  }
  for (const Vision& vision : kVisions) {
    for (int i = 0; i < 8; ++i) {
      for (int j = i + 1; j < 8; ++j) {
        EXPECT_GE(DeltaE(Seen(bodies[i], vision.matrix), Seen(bodies[j], vision.matrix)), 20.0)
            << vision.name << ": balls " << i + 1 << " and " << j + 1;
      }
    }
  }
}

// Every ball carries a symbol, each of another shape: the pixels near the
// centre that are far from the body colour differ between any two balls. One
// symbol on two colours differs in fewer than 10 pixels (the highlight and
// the smoothed edges); the skin's two closest symbols differ in some 50.
TEST_F(ContrastSkin, EveryBallCarriesASymbolOfItsOwn) {
  std::array<std::array<bool, kBallSize * kBallSize>, 8> symbols{};
  for (int cell = 1; cell <= 8; ++cell) {
    const Lab body = Seen(BodyColour(store.Balls256, cell).first, kVisions[0].matrix);
    int ink = 0;
    for (int y = 0; y < kBallSize; ++y) {
      for (int x = 0; x < kBallSize; ++x) {
        const bool nearCentre = std::hypot(x - 15.5, y - 15.5) < 11.0;
        const QRgb pixel = store.Balls256.pixel(StripCellX(cell) + x, y);
        const bool isInk = nearCentre && DeltaE(Seen(pixel, kVisions[0].matrix), body) > 40.0;
        symbols[cell - 1][kBallSize * y + x] = isInk;
        ink += isInk;
      }
    }
    EXPECT_GT(ink, 40) << "ball " << cell;
  }
  for (int i = 0; i < 8; ++i) {
    for (int j = i + 1; j < 8; ++j) {
      int differing = 0;
      for (int k = 0; k < kBallSize * kBallSize; ++k) differing += symbols[i][k] != symbols[j][k];
      EXPECT_GT(differing, 30) << "balls " << i + 1 << " and " << j + 1;
    }
  }
}

// ------------------------------------------------ the shipped main, as known

// The store's pictures and the layout, compared picture by picture.
void ExpectSameStore(const BitmapStore& a, const BitmapStore& b, const std::string& what) {
  for (const StorePicture& picture : kStorePictures) {
    EXPECT_TRUE(a.*picture.field == b.*picture.field) << what << ": " << picture.name;
    EXPECT_EQ((a.*picture.field).devicePixelRatio(), (b.*picture.field).devicePixelRatio()) << picture.name;
  }
  EXPECT_TRUE(a.BGRight == b.BGRight) << what << ": BGRight";
}

// A store of the built-in sizes in another colour: a skin's pictures must
// not depend on what the store held before.
BitmapStore OtherStore(int scale) {
  BitmapStore store = DefaultBitmapStore(scale);
  for (const StorePicture& picture : kStorePictures) {
    const QSize size = LogicalSize(store.*picture.field);
    store.*picture.field = NewImage(size.width(), size.height(), qRgb(90, 20, 160), scale);
  }
  return store;
}

// A scratch copy of the shipped main skin, to change.
struct MainCopy {
  MainCopy() {
    QDir(dir.path()).mkpath("main");
    for (const QString& name : QDir(kSkins + "/main").entryList(QDir::Files)) {
      QFile::copy(kSkins + "/main/" + name, dir.filePath("main/" + name));
    }
  }
  QString Path(const QString& name) const { return dir.filePath("main/" + name); }
  QTemporaryDir dir;
};

// Taking the built-in pictures for the shipped files gives what decoding
// them gives, at every scale and over any store.
TEST(ShippedMainSkin, KnownFilesGiveWhatDecodingGives) {
  for (int scale = 1; scale <= 3; ++scale) {
    for (const bool overBuiltin : {true, false}) {
      const BitmapStore start = overBuiltin ? DefaultBitmapStore(scale) : OtherStore(scale);
      BitmapStore decoded = start, known = start;
      SkinLayout decodedLayout, knownLayout;
      LoadSkin2(kSkins, kStartupSkin, decoded, decodedLayout, scale);
      LoadSkin2(kSkins, kStartupSkin, known, knownLayout, scale, &ShippedMainSkin());
      ExpectSameStore(decoded, known, "scale " + std::to_string(scale));
      EXPECT_EQ(decodedLayout, knownLayout);
    }
  }
}

// The pictures the build found equal to the built-in ones are the built-in
// pixels themselves, shared, not decoded copies; the digit strip, whose
// colour the skin shifts, is its own.
TEST(ShippedMainSkin, BuiltinPicturesAreTakenNotDecoded) {
  for (int scale = 1; scale <= 2; ++scale) {
    BitmapStore store = OtherStore(scale);
    SkinLayout layout;
    LoadSkin2(kSkins, kStartupSkin, store, layout, scale, &ShippedMainSkin());
    const BitmapStore builtin = DefaultBitmapStore(scale);
    EXPECT_EQ(store.Balls256.constBits(), builtin.Balls256.constBits()) << scale;
    EXPECT_EQ(store.about2.constBits(), builtin.about2.constBits()) << scale;
    EXPECT_EQ(store.fon1.constBits(), builtin.fon1.constBits()) << scale;
    EXPECT_NE(store.digits.constBits(), builtin.digits.constBits()) << scale;
  }
}

// A file that is not the shipped one, though its pixels are the same, and a
// description changed by one comment are read and decoded as any skin's.
TEST(ShippedMainSkin, ChangedFilesAreDecoded) {
  {
    MainCopy copy;
    QImage balls(copy.Path("balls.png"));
    ASSERT_FALSE(balls.isNull());
    QFile::remove(copy.Path("balls.png"));
    ASSERT_TRUE(balls.save(copy.Path("balls.png"), "PNG", 100));  // other bytes, same pixels
    BitmapStore store = DefaultBitmapStore();
    SkinLayout layout;
    LoadSkin2(copy.dir.path(), kStartupSkin, store, layout, 1, &ShippedMainSkin());
    EXPECT_NE(store.Balls256.constBits(), DefaultBitmapStore().Balls256.constBits());
    EXPECT_TRUE(store.Balls256 == DefaultBitmapStore().Balls256);
    EXPECT_EQ(store.about1.constBits(), DefaultBitmapStore().about1.constBits());
  }
  {
    MainCopy copy;
    QFile description(copy.Path("skin.ini"));
    ASSERT_TRUE(description.open(QIODevice::Append));
    description.write("; changed\n");
    description.close();
    BitmapStore store = DefaultBitmapStore();
    SkinLayout layout;
    LoadSkin2(copy.dir.path(), kStartupSkin, store, layout, 1, &ShippedMainSkin());
    EXPECT_NE(store.about1.constBits(), DefaultBitmapStore().about1.constBits());
    EXPECT_TRUE(store.about1 == DefaultBitmapStore().about1);
  }
}

// At scale 2 a picture with an @2x beside it is only measured: a picture
// whose pixels are cut off after its header still serves there, and is an
// error at scale 1, where its own pixels are needed.
TEST(SkinAt2x, OnlyThe2xPictureIsDecoded) {
  MainCopy copy;
  QFile balls(copy.Path("balls.png"));
  ASSERT_TRUE(balls.open(QIODevice::ReadWrite));
  ASSERT_TRUE(balls.resize(64));  // the signature and the header chunk
  balls.close();
  BitmapStore at2 = DefaultBitmapStore(2);
  SkinLayout layout;
  EXPECT_NO_THROW(LoadSkin2(copy.dir.path(), kStartupSkin, at2, layout, 2));
  BitmapStore expected = DefaultBitmapStore(2);
  LoadSkin2(kSkins, kStartupSkin, expected, layout, 2);
  EXPECT_TRUE(at2.Balls256 == expected.Balls256);
  BitmapStore at1 = DefaultBitmapStore(1);
  EXPECT_THROW(LoadSkin2(copy.dir.path(), kStartupSkin, at1, layout, 1), SkinError);
}

// Each shipped skin's panel background is its panel picture as painting it
// over black gives it, at scales 1 and 2, whichever way the store takes it.
TEST(ShippedSkins, PanelBackgroundIsThePanelPicturePainted) {
  for (const QString& folder : QDir(kSkins).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const files::IniFile ini(kSkins + "/" + folder + "/skin.ini");
    const QString panel = ini.ReadString("files", "panel", {});
    ASSERT_FALSE(panel.isEmpty()) << folder.toStdString();
    for (int scale = 1; scale <= 2; ++scale) {
      BitmapStore store = DefaultBitmapStore(scale);
      SkinLayout layout;
      LoadSkin2(kSkins, folder, store, layout, scale);
      const qsizetype dot = panel.lastIndexOf('.');
      QImage picture(kSkins + "/" + folder + "/" +
                     (scale == 1 ? panel : panel.left(dot) + "@2x" + panel.mid(dot)));
      ASSERT_FALSE(picture.isNull());
      picture.setDevicePixelRatio(scale);
      QImage painted = NewImage(kPanelSize.width(), kPanelSize.height(), qRgb(0, 0, 0), scale);
      {
        QPainter p(&painted);
        p.drawImage(0, 0, picture);
      }
      EXPECT_TRUE(store.BGRight == painted) << folder.toStdString() << " at " << scale;
      EXPECT_EQ(store.BGRight.devicePixelRatio(), scale);
    }
  }
}

}  // namespace
}  // namespace quendrel::render
