// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the skins that ship with the game into a "skins" folder:
//
//   make_skins <skins folder> [<mock folder>]
//
//   main/   the game's own look: the built-in balls, tile, digits and buttons
//           on a deep indigo panel served from a JPEG picture;
//   amber/  a warm honeycomb look with flat, candy-like balls, its panel
//           served from a GIF picture.
//   contrast/  for colour-blind players: flat balls whose colours stay apart
//           for colour-blind eyes, each with a symbol of its own, on a dark
//           neutral board; its panel served from a GIF picture.
//
// Every picture the game copies blocks from is a 24-bit Windows bitmap. Beside
// each picture "x.ext" lies "x@2x.ext": the same layout drawn afresh at twice
// the size, for screens of two or more pixels per pixel. After writing, each
// skin is read back as the game reads it (description, then pictures by
// number) and checked, at both sizes; with a mock folder, a picture of the
// game window as each skin makes it look is written there too.
//
// Runs without a display: QT_QPA_PLATFORM=offscreen make_skins skins/

#include "files/data_file.h"
#include "files/ini_file.h"
#include "game/game_state.h"
#include "gif_writer.h"
#include "render/default_art.h"
#include "render/paint_kit.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// The paint kit and the picture geometry the game relies on.
using namespace quendrel::render;
namespace art = quendrel::render;
using quendrel::files::IniFile;

constexpr QSize kVisiblePanel(255, 551);                // the part of the panel inside the window
constexpr int kDigitHeight = kDigitStripSize.height();  // digit strip and number fields
constexpr int kJpegQuality = 95;

// The scales every picture is drawn at: the pictures themselves and their @2x.
constexpr std::array<int, 2> kShippedScales = {1, 2};

// The file of a picture at `scale`: "balls.png" at 1, "balls@2x.png" at 2.
QString FileAtScale(const QString& name, int scale) {
  if (scale == 1) return name;
  const qsizetype dot = name.lastIndexOf(u'.');
  return name.left(dot) + QStringLiteral("@%1x").arg(scale) + name.mid(dot);
}

// ---------------------------------------------------------------------------
// Panel layout, shared by every shipped skin
// ---------------------------------------------------------------------------
//
// The game keeps the button rectangles and the digit edges of the skin
// "main" for the whole run, whatever skin is chosen later. Every skin made
// here therefore puts its buttons exactly where "main" has them and ships a
// digit strip with main's edges; sharing one layout makes that automatic.

// The five icons in the game's numbering (1 about ... 5 exit), which is also
// their order on the panel from left to right. `name` gives the description's
// sections: name + "icn" for the icon, name + "btn" for its caption.
struct IconSlot {
  art::Icon icon;
  const char* name;
};
constexpr std::array<IconSlot, 5> kIconSlots = {{
    {art::Icon::About, "about"},
    {art::Icon::Help, "help"},
    {art::Icon::Sound, "sound"},
    {art::Icon::Options, "opti"},
    {art::Icon::Exit, "exit"},
}};

struct Layout {
  std::array<QPoint, 5> icons;  // top-left corners, in kIconSlots order
  QPoint play;                  // top-left of the play/stop button
  std::array<QRect, 3> fields;  // balls, level, score; each kDigitHeight high
  QPoint preview;               // top-left of the first of three stacked cells
  int title_centre_y;
  int divider_y;  // centre line of the row of small balls
  QRect icon_tray;
  QRect next_plate;
  QRect score_plate;
};

// Number fields lie in wells aligned to the 16-pixel blocks of JPEG
// compression (see FieldWell); the places are those of the built-in look.
const Layout kLayout = [] {
  Layout l;
  for (int k = 0; k < 5; ++k) l.icons[k] = art::BuiltinIconCorner(k);
  l.play = art::kBuiltinPlayCorner;
  for (int k = 0; k < 3; ++k) l.fields[k] = art::BuiltinField(k, kDigitHeight);
  l.preview = art::kBuiltinPreviewCorner;
  l.title_centre_y = 38;
  l.divider_y = 72;
  l.icon_tray = QRect(QPoint(14, 86), QPoint(240, 133));
  l.next_plate = QRect(QPoint(72, 146), QPoint(183, 297));
  l.score_plate = QRect(QPoint(14, 308), QPoint(240, 459));
  return l;
}();

QRect IconRect(int slot) { return QRect(kLayout.icons[slot], kIconSize); }
QRect PlayRect() { return QRect(kLayout.play, kButtonSize); }
QRect PreviewArea() { return QRect(kLayout.preview, QSize(kBallSize, 3 * kBallSize)); }
QPoint PreviewCell(int k) { return kLayout.preview + QPoint(0, kBallSize * k); }

// The flat well around a number field: the field grown by at least three
// pixels and out to whole 16 x 16 blocks. A JPEG block that holds one colour
// decodes to one colour, and the pixels next to the well's edge, which pick
// up a little of the colours beyond it, lie outside the field; so the whole
// field comes back as one colour, which the digits' background is matched to
// (FitDigitsToPanel).
QRect FieldWell(const QRect& field) {
  const auto down = [](int v) { return (v / 16) * 16; };
  const auto up = [](int v) { return ((v + 15) / 16) * 16; };
  const int left = down(field.left() - 3);
  const int top = down(field.top() - 3);
  const int right = up(field.right() + 1 + 3);
  const int bottom = up(field.bottom() + 1 + 3);
  return QRect(left, top, right - left, bottom - top);
}

// ---------------------------------------------------------------------------
// The button sheet: icons, captions and play/stop faces in one bitmap
// ---------------------------------------------------------------------------
//
//   y 0..31    normal icon faces side by side, in kIconSlots order
//   y 32..63   highlighted icon faces below them
//   y 64..333  captions at x 0 and faces play1, play2, stop1, stop2 at x 134,
//              one below the other

constexpr int kSheetButtonsTop = 2 * kIconSize.height();
constexpr QSize kSheetSize(2 * kButtonSize.width(), kSheetButtonsTop + 5 * kButtonSize.height());
QPoint SheetIcon(int slot, bool lit) {
  return QPoint(kIconSize.width() * slot, lit ? kIconSize.height() : 0);
}
QPoint SheetCaption(int slot) { return QPoint(0, kSheetButtonsTop + kButtonSize.height() * slot); }
QPoint SheetFace(bool stop, bool lit) {
  return QPoint(kButtonSize.width(),
                kSheetButtonsTop + kButtonSize.height() * ((stop ? 2 : 0) + (lit ? 1 : 0)));
}

// ---------------------------------------------------------------------------
// Small colour helpers
// ---------------------------------------------------------------------------

QColor Scaled(const QColor& c, double factor) {
  const auto scale = [factor](int v) {
    return std::clamp(static_cast<int>(std::lround(v * factor)), 0, 255);
  };
  return QColor(scale(c.red()), scale(c.green()), scale(c.blue()), c.alpha());
}

// The picture in RGB32 with the colour of every pixel passed through `recolour`.
template <typename Recolour>
QImage Recoloured(const QImage& image, Recolour recolour) {
  QImage out = ToRgb32(image);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) line[x] = recolour(QColor(line[x])).rgb();
  }
  return out;
}

// ---------------------------------------------------------------------------
// A skin's pictures
// ---------------------------------------------------------------------------

struct SkinArt {
  QImage balls;                                // the ball strip
  QImage tile;                                 // the board's background tile
  QImage digits;                               // the digit strip, with main's digit edges
  std::array<std::array<QImage, 2>, 5> icons;  // [slot][lit]
  std::array<QImage, 5> captions;              // [slot]
  std::array<std::array<QImage, 2>, 2> faces;  // [stop][lit]
};

// The plain background of the digit strip, which the number fields must
// share: the columns right of the last glyph hold nothing else.
QRgb FieldColour(const SkinArt& skin) { return skin.digits.pixel(skin.digits.width() - 1, 0) | 0xff000000u; }

QImage ButtonSheet(const SkinArt& skin) {
  // Unused corners of the sheet take the colour around the icons.
  QImage sheet = Canvas(kSheetSize, QColor(skin.icons[0][0].pixel(0, 0)), ScaleOf(skin.icons[0][0]));
  for (int slot = 0; slot < 5; ++slot) {
    CopyInto(sheet, SheetIcon(slot, false), skin.icons[slot][0]);
    CopyInto(sheet, SheetIcon(slot, true), skin.icons[slot][1]);
    CopyInto(sheet, SheetCaption(slot), skin.captions[slot]);
  }
  for (const bool stop : {false, true}) {
    for (const bool lit : {false, true}) CopyInto(sheet, SheetFace(stop, lit), skin.faces[stop][lit]);
  }
  return ToRgb32(sheet);
}

// A skin with the built-in digits, icons, captions and play/stop faces, each
// passed through `look`; its balls and tile are left to the skin.
template <typename Look>
SkinArt BuiltinPanelArt(Look look, int scale) {
  SkinArt skin;
  skin.digits = look(art::DefaultDigitStrip(scale));
  for (int slot = 0; slot < 5; ++slot) {
    skin.icons[slot] = {look(art::DefaultIcon(kIconSlots[slot].icon, false, scale)),
                        look(art::DefaultIcon(kIconSlots[slot].icon, true, scale))};
    skin.captions[slot] = look(art::DefaultCaption(kIconSlots[slot].icon, scale));
  }
  for (const bool stop : {false, true}) {
    for (const bool lit : {false, true}) skin.faces[stop][lit] = look(art::DefaultPlayFace(stop, lit, scale));
  }
  return skin;
}

// --- main: the built-in pictures -------------------------------------------

SkinArt MainArt(int scale) {
  SkinArt skin = BuiltinPanelArt([](const QImage& image) { return image; }, scale);
  skin.balls = art::DefaultBallStrip(scale);
  skin.tile = art::DefaultBackgroundTile(scale);
  return skin;
}

// --- amber: warm recolouring, flat balls, honeycomb ------------------------

// Moves the blues of the built-in art to amber and leaves other hues (the
// green play and red stop plates, white text) alone. The shift fades out at
// the edges of the blue band so no hue jumps; warm colours look brighter
// than blue ones at the same value, so the value is lowered a little, and
// they turn muddy unless a little more saturated.
QColor Warm(const QColor& c) {
  float h = 0, s = 0, v = 0, a = 0;
  c.getHsvF(&h, &s, &v, &a);
  if (h < 0) return c;  // grey
  const double hue = h * 360.0;
  const double off_centre = std::abs(hue - 225.0);
  const double weight = std::clamp(1.0 - (off_centre - 40.0) / 25.0, 0.0, 1.0);
  if (weight <= 0) return c;
  const double amber = 34.0 + (hue - 225.0) * 0.2;
  double new_hue = hue + weight * (amber - hue);
  new_hue = std::fmod(new_hue + 360.0, 360.0);
  const double new_value = v * (1.0 - 0.04 * weight);
  const double new_saturation = std::min(1.0, s * (1.0 + 0.30 * weight));
  return QColor::fromHsvF(float(new_hue / 360.0), float(new_saturation), float(new_value), a);
}

// How far the flat balls' edge pixels are pulled towards the rim's colour, so
// the unsmoothed edge reads as the ball's outline on any background.
constexpr double kFlatRimPull = 0.6;

// The amber balls are flat and bright like boiled sweets: an even colour with
// a gentle vertical shade, a darker rim and one crisp white highlight.
QImage FlatBall(const QColor& base, const QImage& mask, bool dull = false) {
  QImage canvas = Canvas(kMaskSize, Qt::black, ScaleOf(mask));
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre(16.0, 16.0);
    QLinearGradient body(0, 0, 0, 32);
    body.setColorAt(0.0, Mix(base, Qt::white, dull ? 0.06 : 0.22));
    body.setColorAt(0.55, base);
    body.setColorAt(1.0, Scaled(base, 0.72));
    p.setBrush(body);
    p.drawEllipse(centre, 16.6, 16.6);

    // A lighter band just inside the rim gives the flat disc a little depth.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(WithAlpha(Mix(base, Qt::white, 0.45), dull ? 40 : 90), 1.6));
    p.drawEllipse(centre, 12.6, 12.6);
    p.setPen(QPen(Scaled(base, 0.55), 2.2));
    p.drawEllipse(centre, 15.2, 15.2);

    // The highlight: a tilted, sharp-edged oval.
    p.setPen(Qt::NoPen);
    p.save();
    p.translate(11.0, 9.5);
    p.rotate(-38.0);
    p.setBrush(QColor(255, 255, 255, dull ? 70 : 215));
    p.drawEllipse(QPointF(0, 0), 6.2, 3.1);
    p.restore();
    p.setBrush(QColor(255, 255, 255, dull ? 50 : 190));
    p.drawEllipse(QPointF(21.5, 24.5), 1.6, 1.6);
  }
  return CutOut(canvas, mask, Scaled(base, 0.38), kFlatRimPull);
}

// A flat joker: six coloured sectors that turn by one sector a frame, so the
// frames shown in turn make the pinwheel spin.
QImage FlatJoker(int frame, const QImage& mask) {
  static const std::array<QColor, 6> kSectors = {
      QColor(232, 56, 48), QColor(250, 160, 40), QColor(248, 222, 60),
      QColor(70, 186, 80), QColor(50, 140, 230), QColor(160, 80, 210),
  };
  QImage canvas = Canvas(kMaskSize, Qt::black, ScaleOf(mask));
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF disc(-0.6, -0.6, 33.2, 33.2);
    for (int k = 0; k < 6; ++k) {
      p.setBrush(kSectors[(k + frame - 1) % 6]);
      p.drawPie(disc, (90 - 60 * k) * 16, -60 * 16);
    }
    p.setBrush(QColor(255, 250, 235));
    p.drawEllipse(QPointF(16, 16), 4.2, 4.2);
    QLinearGradient shade(0, 0, 0, 32);
    shade.setColorAt(0.0, QColor(255, 255, 255, 50));
    shade.setColorAt(0.5, QColor(255, 255, 255, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, 80));
    p.setBrush(shade);
    p.drawEllipse(QPointF(16, 16), 16.6, 16.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 30, 16), 2.2));
    p.drawEllipse(QPointF(16, 16), 15.2, 15.2);
    p.setPen(Qt::NoPen);
    p.save();
    p.translate(11.0, 9.5);
    p.rotate(-38.0);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(0, 0), 6.2, 3.1);
    p.restore();
  }
  return CutOut(canvas, mask, Qt::black, 0.0);  // its own rim is drawn
}

QImage AmberBallStrip(int scale) {
  // Eight hues that stay apart at a glance on the brown board; the default
  // strip's brown would vanish here, so colour 8 is a rose pink.
  const std::array<QColor, kColourCount> colours = {
      QColor(222, 46, 40),    // red
      QColor(64, 178, 66),    // green
      QColor(250, 210, 46),   // yellow
      QColor(40, 190, 206),   // cyan
      QColor(236, 230, 214),  // ivory
      QColor(164, 84, 214),   // violet
      QColor(56, 108, 232),   // blue
      QColor(240, 120, 168),  // rose
  };
  const QImage mask = art::DefaultBallMask(scale);
  StripSprites sprites;
  for (int i = 0; i < kColourCount; ++i) sprites.colours[i] = FlatBall(colours[i], mask);
  sprites.wall = FlatBall(QColor(84, 58, 38), mask, true);
  for (int frame = 1; frame <= kJokerFrames; ++frame) sprites.jokers[frame - 1] = FlatJoker(frame, mask);
  return AssembleBallStrip(sprites, mask);
}

// Dark honeycomb. Five cells across and six rows down fit the 128-pixel tile
// exactly (pitch 25.6 x 21.3, within 4% of regular hexagons; the row count
// must be even for the shifted rows to wrap), so the pattern has no seam.
QImage HoneycombTile(int scale) {
  constexpr int kColumns = 5;
  constexpr int kRows = 6;
  constexpr double kSide = kTileSize.width();  // the tile is square
  constexpr double kPitchX = kSide / kColumns;
  constexpr double kPitchY = kSide / kRows;
  const QColor wax(46, 28, 13);
  const QColor centre_glow(70, 43, 18);
  const QColor seam(18, 10, 5);
  const QColor edge_light(96, 62, 26);

  QImage tile(kTileSize * scale, QImage::Format_RGB32);
  tile.setDevicePixelRatio(scale);
  for (int y = 0; y < tile.height(); ++y) {
    for (int x = 0; x < tile.width(); ++x) {
      // The pixel's centre, in logical pixels.
      const double px = (x + 0.5) / scale;
      const double py = (y + 0.5) / scale;
      // Nearest and second nearest cell centre, measured across the wrap.
      double best = 1e9, second = 1e9;
      double best_dx = 0, best_dy = 0;
      int best_cell = 0;
      for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
          const double cx = kPitchX * (column + 0.5 * (row % 2));
          const double cy = kPitchY * row;
          double dx = std::remainder(px - cx, kSide);
          double dy = std::remainder(py - cy, kSide);
          const double d = std::hypot(dx, dy);
          if (d < best) {
            second = best;
            best = d;
            best_dx = dx;
            best_dy = dy;
            best_cell = row * kColumns + column;
          } else if (d < second) {
            second = d;
          }
        }
      }
      // Distance to the cell wall, in pixels (half the difference of the
      // two distances is exact on the wall and close to it nearby).
      const double wall = (second - best) / 2.0;
      const double shade = 0.92 + 0.16 * LatticeValue(best_cell, 7, 91u);
      QColor c = Mix(centre_glow, wax, std::clamp(best / 12.0, 0.0, 1.0));
      c = Scaled(c, shade);
      // Each cell is a low dome lit from the upper left: its rim brightens
      // where it faces the light and darkens where it faces away, and a dark
      // seam runs between cells. Smooth steps keep the edges free of jags.
      const auto smooth = [](double edge0, double edge1, double v) {
        const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
        return t * t * (3.0 - 2.0 * t);
      };
      const double facing =
          std::clamp(-(best_dx + best_dy) / (std::sqrt(2.0) * std::max(best, 1e-6)), -1.0, 1.0);
      const QColor rim = facing > 0 ? Mix(c, edge_light, 0.85 * facing) : Mix(c, seam, -0.6 * facing);
      c = Mix(c, rim, 1.0 - smooth(0.8, 3.0, wall));
      c = Mix(c, seam, 1.0 - smooth(0.2, 1.2, wall));
      // Fine grain, periodic over the tile like everything else.
      c = Scaled(c, 0.97 + 0.06 * LatticeValue(x, y, 5u));
      tile.setPixel(x, y, c.rgb());
    }
  }
  return tile;
}

SkinArt AmberArt(int scale) {
  SkinArt skin = BuiltinPanelArt([](const QImage& image) { return Recoloured(image, Warm); }, scale);
  skin.balls = AmberBallStrip(scale);
  skin.tile = HoneycombTile(scale);
  return skin;
}

// --- contrast: colours and symbols for colour-blind players ----------------

// Every ball carries a symbol of its own, so no two colours need to be told
// apart by colour alone; the colours themselves are those of the Okabe-Ito
// palette (made to stay apart for colour-blind eyes), each channel moved by
// at most 30 so that they also differ in lightness. Simulated protan, deutan
// and tritan vision keeps every pair at least 25 CIELAB units apart (the
// unchanged palette gets as close as 16 under tritan vision). White stands in
// for the palette's black, which would vanish on the dark board.
enum class Symbol { Cross, Triangle, Ring, Square, Diamond, Star, Dot, Bar };

struct ContrastBall {
  QColor colour;
  Symbol symbol;
};
constexpr std::array<ContrastBall, 8> kContrastBalls = {{
    {QColor(183, 64, 5), Symbol::Cross},       // vermillion
    {QColor(23, 153, 90), Symbol::Triangle},   // bluish green
    {QColor(255, 222, 36), Symbol::Ring},      // yellow
    {QColor(73, 206, 255), Symbol::Square},    // sky blue
    {QColor(255, 255, 255), Symbol::Diamond},  // white
    {QColor(196, 137, 166), Symbol::Star},     // reddish purple
    {QColor(30, 84, 151), Symbol::Dot},        // blue
    {QColor(225, 135, 0), Symbol::Bar},        // orange
}};

// Black or white, whichever stands out more on the colour (by WCAG contrast).
QColor Ink(const QColor& colour) {
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double luminance =
      0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
  // Contrast with black (L + 0.05) / 0.05 against white 1.05 / (L + 0.05).
  return (luminance + 0.05) * (luminance + 0.05) > 0.05 * 1.05 ? QColor(16, 16, 16) : Qt::white;
}

// The symbol, about 16 pixels across, centred on the ball.
void PaintSymbol(QPainter& p, Symbol symbol, const QColor& ink) {
  p.save();
  p.translate(16.0, 16.0);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  const auto polygon = [&](std::initializer_list<QPointF> points) { p.drawPolygon(QPolygonF(points)); };
  switch (symbol) {
    case Symbol::Cross:
      p.setPen(QPen(ink, 3.6, Qt::SolidLine, Qt::SquareCap));
      p.drawLine(QPointF(-5.5, -5.5), QPointF(5.5, 5.5));
      p.drawLine(QPointF(-5.5, 5.5), QPointF(5.5, -5.5));
      break;
    case Symbol::Triangle:
      polygon({{0, -8.0}, {8.0, 6.0}, {-8.0, 6.0}});
      break;
    case Symbol::Ring:
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(ink, 3.0));
      p.drawEllipse(QPointF(0, 0), 6.5, 6.5);
      break;
    case Symbol::Square:
      p.drawRect(QRectF(-6.0, -6.0, 12.0, 12.0));
      break;
    case Symbol::Diamond:
      polygon({{0, -9.5}, {7.0, 0}, {0, 9.5}, {-7.0, 0}});
      break;
    case Symbol::Star: {
      QPolygonF star;
      for (int k = 0; k < 10; ++k) {
        const double radius = k % 2 ? 3.8 : 9.0;
        const double angle = (-90.0 + 36.0 * k) * std::numbers::pi / 180.0;
        star << QPointF(radius * std::cos(angle), radius * std::sin(angle) + 0.8);
      }
      p.drawPolygon(star);
      break;
    }
    case Symbol::Dot:
      p.drawEllipse(QPointF(0, 0), 4.6, 4.6);
      break;
    case Symbol::Bar:
      p.drawRect(QRectF(-8.0, -2.8, 16.0, 5.6));
      break;
  }
  p.restore();
}

// A flat disc in one exact colour with a near-black rim, a small highlight
// and the symbol: nothing but the colour and the symbol to read.
QImage SymbolBall(const QColor& colour, std::optional<Symbol> symbol, const QImage& mask) {
  QImage canvas = Canvas(kMaskSize, Qt::black, ScaleOf(mask));
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(12, 12, 12), 2.4));
    p.setBrush(colour);
    p.drawEllipse(QPointF(16.0, 16.0), 15.0, 15.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(9.5, 8.5), 3.0, 1.8);
    if (symbol) PaintSymbol(p, *symbol, Ink(colour));
  }
  return CutOut(canvas, mask, QColor(12, 12, 12), kFlatRimPull);
}

// The joker: a pinwheel of six of the ball colours between black spokes,
// turning by one sector a frame; no ball has sectors, so it reads as the
// joker whatever colours an eye sees.
QImage PinwheelJoker(int frame, const QImage& mask) {
  constexpr std::array<int, 6> kSectors = {0, 2, 1, 3, 6, 5};
  QImage canvas = Canvas(kMaskSize, Qt::black, ScaleOf(mask));
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1.0, 1.0, 30.0, 30.0);
    for (int k = 0; k < 6; ++k) {
      p.setPen(QPen(QColor(12, 12, 12), 1.6));
      p.setBrush(kContrastBalls[kSectors[(k + frame - 1) % 6]].colour);
      p.drawPie(disc, (90 - 60 * k) * 16, -60 * 16);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16.0, 16.0), 4.5, 4.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(12, 12, 12), 2.4));
    p.drawEllipse(QPointF(16.0, 16.0), 15.0, 15.0);
  }
  return CutOut(canvas, mask, QColor(12, 12, 12), kFlatRimPull);
}

QImage ContrastBallStrip(int scale) {
  const QImage mask = art::DefaultBallMask(scale);
  StripSprites sprites;
  for (int i = 0; i < kColourCount; ++i) {
    sprites.colours[i] = SymbolBall(kContrastBalls[i].colour, kContrastBalls[i].symbol, mask);
  }
  // The wall: a plain mid grey, the one ball without a symbol.
  sprites.wall = SymbolBall(QColor(96, 96, 104), std::nullopt, mask);
  for (int frame = 1; frame <= kJokerFrames; ++frame) sprites.jokers[frame - 1] = PinwheelJoker(frame, mask);
  return AssembleBallStrip(sprites, mask);
}

// Near-black with a faint lattice of dots, calm behind any ball colour.
QImage DotTile(int scale) {
  QImage tile(kTileSize * scale, QImage::Format_RGB32);
  tile.setDevicePixelRatio(scale);
  tile.fill(QColor(20, 20, 24));
  QPainter p(&tile);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(44, 44, 52));
  // Rows 16 apart, every second shifted by half a step: 8 rows and 8 dots a
  // row fill the tile exactly, so the pattern has no seam.
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 9; ++column) {
      p.drawEllipse(QPointF(16.0 * column + 8.0 * (row % 2), 16.0 * row + 8.0), 1.6, 1.6);
    }
  }
  return tile;
}

// Takes the blue out of the built-in art: its blues turn to greys of the
// same value, other hues (the green play and red stop plates) stay.
QColor Grey(const QColor& c) {
  float h = 0, s = 0, v = 0, a = 0;
  c.getHsvF(&h, &s, &v, &a);
  if (h < 0) return c;
  const double weight = std::clamp(1.0 - (std::abs(h * 360.0 - 225.0) - 40.0) / 25.0, 0.0, 1.0);
  return QColor::fromHsvF(h, float(s * (1.0 - 0.92 * weight)), v, a);
}

SkinArt ContrastArt(int scale) {
  SkinArt skin = BuiltinPanelArt([](const QImage& image) { return Recoloured(image, Grey); }, scale);
  skin.balls = ContrastBallStrip(scale);
  skin.tile = DotTile(scale);
  return skin;
}

// ---------------------------------------------------------------------------
// The panel background
// ---------------------------------------------------------------------------

struct PanelStyle {
  double texture_strength;                     // how much of the board tile shows through
  QColor shade_top, shade_bottom;              // vertical tint over the texture
  QColor frame_light, frame_face, frame_dark;  // the bevelled border
  QColor plate_top, plate_bottom, plate_light, plate_dark;
  QColor well_light, well_dark;    // sunken edges around dark wells
  QColor label_top, label_bottom;  // "Balls", "Level", "Score", "Next"
  QColor title_top, title_bottom, title_outline, title_glow;
  QString title_font;
};

// In harmony with the built-in art: the board's indigo, steel-blue frames,
// the ice-white of the digits.
const PanelStyle kIndigoStyle{
    .texture_strength = 0.85,
    .shade_top = QColor(44, 54, 120, 70),
    .shade_bottom = QColor(4, 6, 18, 120),
    .frame_light = QColor(172, 186, 232),
    .frame_face = QColor(62, 74, 138),
    .frame_dark = QColor(10, 12, 30),
    .plate_top = QColor(40, 50, 104, 215),
    .plate_bottom = QColor(20, 26, 60, 225),
    .plate_light = QColor(150, 166, 226, 150),
    .plate_dark = QColor(4, 6, 16, 200),
    .well_light = QColor(110, 126, 190),
    .well_dark = QColor(2, 3, 10),
    .label_top = QColor(240, 244, 255),
    .label_bottom = QColor(160, 182, 232),
    .title_top = QColor(255, 255, 255),
    .title_bottom = QColor(122, 176, 255),
    .title_outline = QColor(6, 10, 34),
    .title_glow = QColor(90, 150, 255, 90),
    .title_font = QStringLiteral("DejaVu Sans"),
};

// Dark wood and wax under brass frames, with a serif title in gold.
const PanelStyle kAmberStyle{
    .texture_strength = 0.55,
    .shade_top = QColor(120, 70, 24, 60),
    .shade_bottom = QColor(10, 5, 2, 130),
    .frame_light = QColor(250, 214, 140),
    .frame_face = QColor(156, 102, 40),
    .frame_dark = QColor(28, 14, 4),
    .plate_top = QColor(92, 58, 26, 220),
    .plate_bottom = QColor(48, 28, 12, 230),
    .plate_light = QColor(240, 196, 120, 150),
    .plate_dark = QColor(14, 6, 2, 200),
    .well_light = QColor(204, 150, 80),
    .well_dark = QColor(8, 4, 1),
    .label_top = QColor(255, 244, 214),
    .label_bottom = QColor(240, 186, 96),
    .title_top = QColor(255, 248, 220),
    .title_bottom = QColor(244, 160, 40),
    .title_outline = QColor(40, 18, 4),
    .title_glow = QColor(255, 170, 40, 90),
    .title_font = QStringLiteral("DejaVu Serif"),
};

// Charcoal and white, with a yellow glow on the title: every part of the
// panel stands out by lightness alone.
const PanelStyle kContrastStyle{
    .texture_strength = 0.9,
    .shade_top = QColor(60, 60, 70, 50),
    .shade_bottom = QColor(0, 0, 0, 120),
    .frame_light = QColor(236, 236, 240),
    .frame_face = QColor(120, 120, 128),
    .frame_dark = QColor(8, 8, 10),
    .plate_top = QColor(52, 52, 58, 225),
    .plate_bottom = QColor(28, 28, 32, 235),
    .plate_light = QColor(220, 220, 228, 160),
    .plate_dark = QColor(0, 0, 0, 210),
    .well_light = QColor(150, 150, 160),
    .well_dark = QColor(0, 0, 0),
    .label_top = QColor(255, 255, 255),
    .label_bottom = QColor(222, 222, 230),
    .title_top = QColor(255, 255, 255),
    .title_bottom = QColor(255, 222, 36),
    .title_outline = QColor(0, 0, 0),
    .title_glow = QColor(255, 222, 36, 80),
    .title_font = QStringLiteral("DejaVu Sans"),
};

// A raised, rounded plate with a light top edge and a shadow below.
void PaintPlate(QPainter& p, const QRect& rect, const PanelStyle& style) {
  const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawRoundedRect(r.translated(0, 2.5), 9, 9);
  p.setBrush(DownGradient(r, style.plate_top, style.plate_bottom));
  p.setPen(QPen(style.plate_dark, 1.0));
  p.drawRoundedRect(r, 9, 9);
  // Light catches the upper rim.
  p.setBrush(Qt::NoBrush);
  QLinearGradient rim(r.topLeft(), r.bottomLeft());
  rim.setColorAt(0.0, style.plate_light);
  rim.setColorAt(0.35, WithAlpha(style.plate_light, 0));
  p.setPen(QPen(QBrush(rim), 1.0));
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 8, 8);
}

// A sunken well: `inner` is filled flat with `fill` (no smoothing, so it
// stays one exact colour) and framed by a bevel that lies wholly outside it:
// shadow on the upper left, light on the lower right.
void PaintWell(QPainter& p, const QRect& inner, const QColor& fill, const PanelStyle& style, int radius = 4) {
  const QRectF outer = QRectF(inner).adjusted(-2.5, -2.5, 2.5, 2.5);
  p.setPen(Qt::NoPen);
  QLinearGradient bevel(outer.topLeft(), outer.bottomRight());
  bevel.setColorAt(0.0, style.well_dark);
  bevel.setColorAt(0.55, Mix(style.well_dark, style.well_light, 0.35));
  bevel.setColorAt(1.0, style.well_light);
  p.setBrush(bevel);
  p.drawRoundedRect(outer, radius + 2, radius + 2);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(inner).adjusted(-0.8, -0.8, 0.8, 0.8), radius, radius);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(inner.adjusted(radius, 0, -radius, 0), fill);
  p.fillRect(inner.adjusted(0, radius, 0, -radius), fill);
  p.restore();
}

// A word filled with a vertical gradient over a soft dark drop.
void PaintLabel(QPainter& p, const QPainterPath& text, const QColor& top, const QColor& bottom) {
  PaintWithDrop(p, text, DownGradient(text.boundingRect(), top, bottom), QColor(0, 0, 0, 150),
                QPointF(1.0, 1.4));
}

void PaintTitle(QPainter& p, const PanelStyle& style) {
  const QFont font = BoldFont(38, style.title_font);
  const QPainterPath text =
      CentredText(QStringLiteral("Quendrel"), font, QPointF(127.5, kLayout.title_centre_y), 1.0);
  p.setPen(Qt::NoPen);
  // Glow, outline over its drop, gradient fill and a glassy sheen on the upper half.
  for (int width = 12; width >= 4; width -= 4) {
    p.setBrush(WithAlpha(style.title_glow, style.title_glow.alpha() / 3));
    p.drawPath(Thickened(text, width));
  }
  PaintWithDrop(p, Thickened(text, 3.0), style.title_outline, QColor(0, 0, 0, 160), QPointF(1.5, 2.5));
  const QRectF ink = text.boundingRect();
  QLinearGradient fill = DownGradient(ink, style.title_top, style.title_bottom);
  fill.setColorAt(0.55, Mix(style.title_top, style.title_bottom, 0.6));
  p.setBrush(fill);
  p.drawPath(text);
  p.save();
  p.setClipRect(QRectF(ink.left() - 2, ink.top() - 2, ink.width() + 4, ink.height() * 0.45 + 2));
  p.setBrush(QColor(255, 255, 255, 70));
  p.drawPath(text);
  p.restore();
}

// Under the title, the skin's own eight balls in a row between two fading
// rules: a small sample of the colours in play.
void PaintDivider(QPainter& p, const QImage& strip, const PanelStyle& style) {
  constexpr int kSmall = 12;
  constexpr int kStep = 15;
  const int y = kLayout.divider_y;
  const int row_width = 7 * kStep + kSmall;
  const int left = 128 - row_width / 2;
  for (const int side : {-1, 1}) {
    const double inner = side < 0 ? left - 6.0 : left + row_width + 6.0;
    const double outer = side < 0 ? 16.0 : 239.0;
    QLinearGradient rule(QPointF(inner, 0), QPointF(outer, 0));
    rule.setColorAt(0.0, WithAlpha(style.frame_light, 200));
    rule.setColorAt(1.0, WithAlpha(style.frame_light, 0));
    p.setPen(QPen(QBrush(rule), 1.2));
    p.drawLine(QPointF(inner, y + 0.5), QPointF(outer, y + 0.5));
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const int scale = ScaleOf(strip);
  for (int k = 0; k < 8; ++k) {
    QImage ball =
        BallWithAlpha(strip, StripCellX(k + 1))
            .scaled(kSmall * scale, kSmall * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ball.setDevicePixelRatio(scale);
    p.drawImage(QPoint(left + kStep * k, y - kSmall / 2), ball);
  }
}

// The border around the visible part of the panel. Column 0 lies under the
// board's last column, so the frame starts one pixel in.
void PaintFrame(QPainter& p, const PanelStyle& style) {
  const QRectF outer(1, 0, kVisiblePanel.width() - 1, kVisiblePanel.height());
  QPainterPath ring;
  ring.addRect(outer);
  QPainterPath hole;
  hole.addRoundedRect(outer.adjusted(6, 6, -6, -6), 6, 6);
  ring = ring.subtracted(hole);
  QLinearGradient face(outer.topLeft(), outer.bottomRight());
  face.setColorAt(0.0, style.frame_light);
  face.setColorAt(0.25, style.frame_face);
  face.setColorAt(1.0, Mix(style.frame_face, style.frame_dark, 0.55));
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawPath(ring);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(style.frame_dark, 1.0));
  p.drawRect(outer.adjusted(0.5, 0.5, -0.5, -0.5));
  p.drawRoundedRect(outer.adjusted(6.5, 6.5, -6.5, -6.5), 6, 6);
  p.setPen(QPen(WithAlpha(style.frame_light, 150), 1.0));
  p.drawLine(QPointF(2, 1.5), QPointF(kVisiblePanel.width() - 2, 1.5));
  // A soft inner shadow where the panel sinks below the frame.
  for (int i = 0; i < 4; ++i) {
    p.setPen(QPen(QColor(0, 0, 0, 60 - 14 * i), 1.0));
    p.drawRoundedRect(outer.adjusted(7.5 + i, 7.5 + i, -7.5 - i, -7.5 - i), 6, 6);
  }
}

// `well_fill` is the colour the dark wells are painted in: the digits'
// background as the skin's own pictures have it (for a JPEG panel the
// shipped digit strip is then matched to what the decoder makes of it, see
// FitDigitsToPanel).
QImage PaintPanel(const SkinArt& skin, const PanelStyle& style, const QColor& well_fill) {
  QImage panel = Canvas(kPanelSize, Qt::black, ScaleOf(skin.tile));
  QPainter p(&panel);
  p.setRenderHint(QPainter::Antialiasing);

  // Ground: the board tile, dimmed to taste, under a vertical tint and a
  // vignette that keeps the eye on the middle.
  p.fillRect(panel.rect(), QBrush(skin.tile));
  p.fillRect(panel.rect(),
             QColor(0, 0, 0, static_cast<int>(std::lround(255 * (1.0 - style.texture_strength)))));
  QLinearGradient tint(0, 0, 0, kVisiblePanel.height());
  tint.setColorAt(0.0, style.shade_top);
  tint.setColorAt(1.0, style.shade_bottom);
  p.fillRect(panel.rect(), tint);
  QRadialGradient vignette(QPointF(128, 260), 300);
  vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
  vignette.setColorAt(1.0, QColor(0, 0, 0, 110));
  p.fillRect(panel.rect(), vignette);

  PaintTitle(p, style);
  PaintDivider(p, skin.balls, style);

  // Icons in a dark tray; their corners are the tray's colour.
  PaintWell(p, kLayout.icon_tray, well_fill, style, 8);

  // The coming triple: three sockets in a framed well under "Next".
  PaintPlate(p, kLayout.next_plate, style);
  const QFont label_font = BoldFont(15);
  PaintLabel(p,
             CentredText(QStringLiteral("Next"), label_font,
                         QPointF(kLayout.next_plate.center().x() + 0.5, kLayout.next_plate.top() + 17.0)),
             style.label_top, style.label_bottom);
  const QRect preview_well = PreviewArea().adjusted(-8, -8, 8, 8);
  PaintWell(p, preview_well, well_fill, style, 8);
  for (int k = 0; k < 3; ++k) {
    // Sockets stay inside the ball's silhouette, so a ball hides them whole.
    const QPointF centre = QPointF(PreviewCell(k)) + QPointF(16.0, 16.0);
    QRadialGradient socket(centre + QPointF(0, -3), 15.0);
    socket.setColorAt(0.0, QColor(0, 0, 0, 0));
    socket.setColorAt(0.8, QColor(0, 0, 0, 40));
    socket.setColorAt(1.0, QColor(0, 0, 0, 110));
    p.setPen(QPen(WithAlpha(style.well_light, 60), 1.0));
    p.setBrush(socket);
    p.drawEllipse(centre, 13.5, 13.5);
  }

  // The three numbers: a caption beside each field.
  PaintPlate(p, kLayout.score_plate, style);
  const std::array<QString, 3> captions = {QStringLiteral("Balls"), QStringLiteral("Level"),
                                           QStringLiteral("Score")};
  const QFont caption_font = BoldFont(17);
  for (int k = 0; k < 3; ++k) {
    // Square wells: the whole of every block they cover must be flat.
    const QRect well = FieldWell(kLayout.fields[k]);
    PaintWell(p, well, well_fill, style, 0);
    PaintLabel(p,
               TextFrom(captions[k], caption_font, kLayout.score_plate.left() + 14.0,
                        well.top() + well.height() / 2.0),
               style.label_top, style.label_bottom);
  }

  // The play button, shown as the game shows it before the pointer arrives.
  PaintWell(p, PlayRect(), well_fill, style, 6);

  PaintFrame(p, style);
  p.end();

  // The pictures that must match other pictures are put back pixel for pixel:
  // the buttons' faces and the flat wells of the number fields.
  QImage out = ToRgb32(panel);
  for (int slot = 0; slot < 5; ++slot) CopyInto(out, IconRect(slot).topLeft(), skin.icons[slot][0]);
  CopyInto(out, PlayRect().topLeft(), skin.faces[0][0]);
  {
    QPainter fill(&out);
    for (const QRect& field : kLayout.fields) fill.fillRect(FieldWell(field), well_fill);
  }
  return out;
}

// ---------------------------------------------------------------------------
// Writing pictures
// ---------------------------------------------------------------------------

bool SaveImage(const QImage& image, const QString& path, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  if (!writer.write(image)) {
    std::fprintf(stderr, "make_skins: cannot encode %s: %s\n", qPrintable(path),
                 qPrintable(writer.errorString()));
    return false;
  }
  if (quendrel::files::WriteDataFile(path, bytes)) return true;
  std::fprintf(stderr, "make_skins: cannot write %s\n", qPrintable(path));
  return false;
}

// The pictures the game copies blocks from: 24-bit colour, losslessly
// compressed as PNG at its strongest setting (Qt's quality 0), so the pixels
// are those drawn and the files a fraction of a bitmap's size.
bool SaveLossless(const QImage& image, const QString& path) {
  return SaveImage(image.convertToFormat(QImage::Format_RGB888), path, "PNG", 0);
}

QImage JpegRoundTrip(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "JPEG");
  writer.setQuality(kJpegQuality);
  writer.write(image);
  return QImage::fromData(bytes, "JPEG").convertToFormat(QImage::Format_RGB32);
}

// What a flat area of one colour becomes in the JPEG panel. JPEG keeps
// colours as rounded luma and chroma, and not every colour survives the way
// back: the built-in navy (12, 16, 34) returns as (13, 16, 35), and no other
// colour returns as the navy itself. Found with the encoder and decoder the
// game itself uses.
QRgb JpegFlatColour(QRgb colour) {
  QImage block(32, 32, QImage::Format_RGB32);
  block.fill(colour);
  return JpegRoundTrip(block).pixel(16, 16) | 0xff000000u;
}

// Moves every pixel of a picture by the difference between two colours.
QImage Shifted(const QImage& image, QRgb from, QRgb to) {
  const int dr = qRed(to) - qRed(from);
  const int dg = qGreen(to) - qGreen(from);
  const int db = qBlue(to) - qBlue(from);
  return Recoloured(image, [&](const QColor& c) {
    return QColor(std::clamp(c.red() + dr, 0, 255), std::clamp(c.green() + dg, 0, 255),
                  std::clamp(c.blue() + db, 0, 255));
  });
}

// ---------------------------------------------------------------------------
// The description
// ---------------------------------------------------------------------------

enum class PanelFormat { Jpeg, Gif };

struct SkinPlan {
  QString folder;
  QString display_name;
  PanelFormat panel_format;
  std::array<SkinArt, kShippedScales.size()> art;  // at each of kShippedScales
  const PanelStyle* style;
  QRgb panel_field = 0;  // the colour the wells are painted in; see FitDigitsToPanel
};

// Makes the number fields of the panel, as the game decodes it, exactly the
// background of the digit strip. A GIF keeps the colour exactly (it is held
// in the palette); a JPEG returns it slightly changed, so the digit strip is
// moved by that small difference, which no eye can see, and then matches.
void FitDigitsToPanel(SkinPlan& skin) {
  skin.panel_field = FieldColour(skin.art[0]);
  if (skin.panel_format == PanelFormat::Jpeg) {
    const QRgb decoded = JpegFlatColour(skin.panel_field);
    for (SkinArt& art : skin.art) art.digits = Shifted(art.digits, skin.panel_field, decoded);
  }
}

// The picture files of a skin, in the order of the "files" section; the game
// numbers them from 1 in this order.
enum Picture { kPanelPicture = 1, kButtonsPicture, kDigitsPicture, kBallsPicture, kTilePicture };

QString PanelFileName(PanelFormat format) {
  return format == PanelFormat::Jpeg ? QStringLiteral("panel.jpg") : QStringLiteral("panel.gif");
}

struct IniKey {
  QString name;
  QString value;
};
struct IniSection {
  QString name;
  std::vector<IniKey> keys;
};

IniKey Key(const char* name, int value) { return {QString::fromLatin1(name), QString::number(value)}; }
IniKey Key(const QString& name, int value) { return {name, QString::number(value)}; }

// Everything the description says, as one table of sections.
std::vector<IniSection> Description(const SkinPlan& skin) {
  std::vector<IniSection> sections;

  // The first key of "files" names no picture; it carries the skin's name.
  sections.push_back({QStringLiteral("files"),
                      {{QStringLiteral("SkinName"), skin.display_name},
                       {QStringLiteral("panel"), PanelFileName(skin.panel_format)},
                       {QStringLiteral("buttons"), QStringLiteral("buttons.png")},
                       {QStringLiteral("digits"), QStringLiteral("digits.png")},
                       {QStringLiteral("balls"), QStringLiteral("balls.png")},
                       {QStringLiteral("tile"), QStringLiteral("tile.png")}}});

  // Icons and captions, in the order the game reads them.
  std::array<int, 5> by_name = {0, 1, 2, 3, 4};
  std::sort(by_name.begin(), by_name.end(),
            [](int a, int b) { return std::strcmp(kIconSlots[a].name, kIconSlots[b].name) < 0; });
  for (const int slot : by_name) {
    const QPoint normal = SheetIcon(slot, false);
    const QPoint lit = SheetIcon(slot, true);
    const QRect rect = IconRect(slot);
    sections.push_back(
        {QString::fromLatin1(kIconSlots[slot].name) + QStringLiteral("icn"),
         {Key("file", kButtonsPicture), Key("height", kIconSize.height()), Key("width", kIconSize.width()),
          Key("src1left", normal.x()), Key("src1top", normal.y()), Key("src2left", lit.x()),
          Key("src2top", lit.y()), Key("dstleft", rect.left()), Key("dsttop", rect.top())}});
  }
  for (const int slot : by_name) {
    const QPoint caption = SheetCaption(slot);
    sections.push_back(
        {QString::fromLatin1(kIconSlots[slot].name) + QStringLiteral("btn"),
         {Key("file", kButtonsPicture), Key("height", kButtonSize.height()),
          Key("width", kButtonSize.width()), Key("src1left", caption.x()), Key("src1top", caption.y())}});
  }

  const auto face_section = [](const char* name, bool stop, bool with_place) {
    const QPoint normal = SheetFace(stop, false);
    const QPoint lit = SheetFace(stop, true);
    IniSection section{QString::fromLatin1(name),
                       {Key("file", kButtonsPicture), Key("height", kButtonSize.height()),
                        Key("width", kButtonSize.width()), Key("src1left", normal.x()),
                        Key("src1top", normal.y()), Key("src2left", lit.x()), Key("src2top", lit.y())}};
    if (with_place) {
      section.keys.push_back(Key("dstleft", PlayRect().left()));
      section.keys.push_back(Key("dsttop", PlayRect().top()));
    }
    return section;
  };
  sections.push_back(face_section("stopbtn", true, false));
  sections.push_back(face_section("playbtn", false, true));

  // Fields are (left, top, right) with right exclusive; all share "height".
  IniSection digits{QStringLiteral("digits"), {}};
  for (int k = 0; k < 3; ++k) {
    const QRect& field = kLayout.fields[k];
    const QString n = QString::number(k + 1);
    digits.keys.push_back(Key(QStringLiteral("left") + n, field.left()));
    digits.keys.push_back(Key(QStringLiteral("right") + n, field.left() + field.width()));
    digits.keys.push_back(Key(QStringLiteral("top") + n, field.top()));
    if (k == 0) digits.keys.push_back(Key("height", kDigitHeight));
  }
  const std::array<int, 11> edges = art::DefaultDigitEdges();
  for (int i = 0; i < 11; ++i) digits.keys.push_back(Key(QStringLiteral("d%1").arg(i + 1), edges[i]));
  digits.keys.push_back(Key("file", kDigitsPicture));
  sections.push_back(std::move(digits));

  sections.push_back(
      {QStringLiteral("rbg"),
       {Key("file", kPanelPicture), Key("height", kPanelSize.height()), Key("width", kPanelSize.width())}});
  sections.push_back({QStringLiteral("balls"),
                      {Key("file", kBallsPicture), Key("height", kBallStripSize.height()),
                       Key("width", kBallStripSize.width())}});
  sections.push_back(
      {QStringLiteral("lbg"),
       {Key("file", kTilePicture), Key("height", kTileSize.height()), Key("width", kTileSize.width())}});

  IniSection preview{QStringLiteral("preview"),
                     {Key("height", PreviewArea().height()), Key("width", PreviewArea().width())}};
  for (int k = 0; k < 3; ++k) {
    preview.keys.push_back(Key(QStringLiteral("left%1").arg(k + 1), PreviewCell(k).x()));
    preview.keys.push_back(Key(QStringLiteral("top%1").arg(k + 1), PreviewCell(k).y()));
  }
  sections.push_back(std::move(preview));
  return sections;
}

QString IniText(const QString& display_name, const std::vector<IniSection>& sections) {
  QString text = QStringLiteral(
                     "; Quendrel skin \"%1\". Positions are pixels of the side panel,\n"
                     "; sizes in pixels; \"file\" numbers the pictures of [files] from its\n"
                     "; second key on.\n")
                     .arg(display_name);
  for (const IniSection& section : sections) {
    text += QStringLiteral("\n[%1]\n").arg(section.name);
    for (const IniKey& key : section.keys) text += key.name + u'=' + key.value + u'\n';
  }
  return text;
}

bool WriteText(const QString& text, const QString& path) {
  if (quendrel::files::WriteDataFile(path, text.toLatin1())) return true;
  std::fprintf(stderr, "make_skins: cannot write %s\n", qPrintable(path));
  return false;
}

// The skin's pictures at `scale`, each under its name at that scale.
bool WritePictures(const SkinPlan& skin, const SkinArt& art, int scale, const QDir& dir) {
  const auto path = [&](const QString& name) { return dir.filePath(FileAtScale(name, scale)); };
  bool ok = true;
  ok &= SaveLossless(art.balls, path(QStringLiteral("balls.png")));
  ok &= SaveLossless(art.tile, path(QStringLiteral("tile.png")));
  ok &= SaveLossless(art.digits, path(QStringLiteral("digits.png")));
  ok &= SaveLossless(ButtonSheet(art), path(QStringLiteral("buttons.png")));

  const QString panel_path = path(PanelFileName(skin.panel_format));
  const QImage panel = PaintPanel(art, *skin.style, QColor(skin.panel_field));
  if (skin.panel_format == PanelFormat::Jpeg) {
    ok &= SaveImage(panel, panel_path, "JPEG", kJpegQuality);
  } else {
    // The field colour is kept exact, so it stays the digits' background.
    if (!quendrel::tools::WriteGif(panel, panel_path, {skin.panel_field})) {
      std::fprintf(stderr, "make_skins: cannot write %s\n", qPrintable(panel_path));
      ok = false;
    }
  }
  return ok;
}

bool WriteSkin(const SkinPlan& skin, const QDir& skins) {
  // The folder holds only what this run writes: pictures of an earlier
  // format would otherwise stay behind and be installed.
  QDir(skins.filePath(skin.folder)).removeRecursively();
  if (!skins.mkpath(skin.folder)) {
    std::fprintf(stderr, "make_skins: cannot create %s\n", qPrintable(skins.filePath(skin.folder)));
    return false;
  }
  const QDir dir(skins.filePath(skin.folder));
  bool ok = true;
  for (std::size_t i = 0; i < kShippedScales.size(); ++i) {
    ok &= WritePictures(skin, skin.art[i], kShippedScales[i], dir);
  }
  ok &= WriteText(IniText(skin.display_name, Description(skin)), dir.filePath(QStringLiteral("skin.ini")));
  return ok;
}

// ---------------------------------------------------------------------------
// Reading a skin back as the game does, checking it, and a mock-up
// ---------------------------------------------------------------------------

struct LoadedSkin {
  IniFile ini;
  std::vector<QImage> pictures;  // [0] is picture 1
  int Int(const QString& section, const QString& key) const { return ini.ReadInteger(section, key, -1); }
  const QImage* Picture(const QString& section) const {
    const int n = Int(section, "file");
    return n >= 1 && n <= static_cast<int>(pictures.size()) ? &pictures[n - 1] : nullptr;
  }
  QImage Block(const QString& section, const QString& left, const QString& top) const {
    const QImage* picture = Picture(section);
    if (!picture) return {};
    return picture->copy(Int(section, left), Int(section, top), Int(section, "width"),
                         Int(section, "height"));
  }
};

// Like the game, chooses the decoder by the file's extension alone.
QImage ReadPicture(const QString& path) {
  QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
  reader.setAutoDetectImageFormat(false);
  return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The skin with its pictures at `scale`.
LoadedSkin LoadSkin(const QDir& dir, int scale = 1) {
  LoadedSkin skin{IniFile(dir.filePath(QStringLiteral("skin.ini"))), {}};
  const QStringList keys = skin.ini.ReadSection(QStringLiteral("files"));
  for (qsizetype i = 1; i < keys.size(); ++i) {
    const QString name = skin.ini.ReadString(QStringLiteral("files"), keys[i], QString());
    skin.pictures.push_back(ReadPicture(dir.filePath(FileAtScale(name, scale))));
  }
  return skin;
}

// Checks what the game needs of a skin with its pictures at `scale`; prints
// every problem found.
bool CheckSkin(const QString& name, const LoadedSkin& skin, int scale) {
  bool ok = true;
  const auto fail = [&](const QString& what) {
    std::fprintf(stderr, "make_skins: %s: %s\n", qPrintable(name), qPrintable(what));
    ok = false;
  };
  for (std::size_t i = 0; i < skin.pictures.size(); ++i) {
    if (skin.pictures[i].isNull()) fail(QStringLiteral("picture %1 does not load").arg(i + 1));
  }
  const QRect visible(QPoint(0, 0), kVisiblePanel);
  const std::array<const char*, 15> with_file = {"abouticn", "exiticn", "helpicn", "optiicn", "soundicn",
                                                 "aboutbtn", "exitbtn", "helpbtn", "optibtn", "soundbtn",
                                                 "stopbtn",  "playbtn", "digits",  "rbg",     "balls"};
  for (const char* section : with_file) {
    if (!skin.Picture(section)) fail(QStringLiteral("[%1] names no loaded picture").arg(section));
  }
  if (!skin.Picture("lbg")) fail(QStringLiteral("[lbg] names no loaded picture"));
  for (const char* section : {"abouticn", "exiticn", "helpicn", "optiicn", "soundicn", "playbtn"}) {
    const QRect rect(skin.Int(section, "dstleft"), skin.Int(section, "dsttop"), skin.Int(section, "width"),
                     skin.Int(section, "height"));
    if (!visible.contains(rect)) fail(QStringLiteral("[%1] lies outside the visible panel").arg(section));
  }
  const QImage* panel = skin.Picture("rbg");
  if (panel && panel->size() != kPanelSize * scale) {
    fail(QStringLiteral("the panel is not %1 x %2")
             .arg(kPanelSize.width() * scale)
             .arg(kPanelSize.height() * scale));
  }
  const QImage* digits = skin.Picture("digits");
  const QRgb field_colour = digits ? digits->pixel(digits->width() - 1, 0) | 0xff000000u : 0;
  for (int k = 1; k <= 3; ++k) {
    const QString n = QString::number(k);
    const auto get = [&](const QString& key) {
      return skin.ini.ReadInteger(QStringLiteral("digits"), key, -1);
    };
    const QRect field(QPoint(get(QStringLiteral("left") + n), get(QStringLiteral("top") + n)),
                      QPoint(get(QStringLiteral("right") + n) - 1,
                             get(QStringLiteral("top") + n) + get(QStringLiteral("height")) - 1));
    if (!visible.contains(field)) fail(QStringLiteral("field %1 lies outside the visible panel").arg(k));
    if (!panel || !digits) continue;
    for (int y = field.top() * scale; y < (field.bottom() + 1) * scale; ++y) {
      for (int x = field.left() * scale; x < (field.right() + 1) * scale; ++x) {
        if ((panel->pixel(x, y) | 0xff000000u) != field_colour) {
          fail(QStringLiteral("field %1 is not the digits' background at (%2, %3)").arg(k).arg(x).arg(y));
          y = (field.bottom() + 1) * scale;
          break;
        }
      }
    }
  }
  const QRect preview(skin.Int("preview", "left1"), skin.Int("preview", "top1"), skin.Int("preview", "width"),
                      skin.Int("preview", "height"));
  if (!visible.contains(preview)) fail(QStringLiteral("the preview lies outside the visible panel"));
  return ok;
}

// Checks the skin's @2x pictures: each exactly twice its picture, and fit for
// the game as the pictures themselves are.
bool CheckDoubles(const QString& name, const LoadedSkin& skin, const LoadedSkin& doubled) {
  bool ok = CheckSkin(name + QStringLiteral(" @2x"), doubled, 2);
  for (std::size_t i = 0; i < skin.pictures.size(); ++i) {
    if (doubled.pictures[i].size() != skin.pictures[i].size() * 2) {
      std::fprintf(stderr, "make_skins: %s: picture %zu @2x is not twice its size\n", qPrintable(name),
                   i + 1);
      ok = false;
    }
  }
  return ok;
}

// The number right-aligned in its field, glyph blocks copied whole.
void MockNumber(QImage& panel, const LoadedSkin& skin, int field, int value) {
  const QString n = QString::number(field);
  const auto get = [&](const QString& key) {
    return skin.ini.ReadInteger(QStringLiteral("digits"), key, -1);
  };
  const int right = get(QStringLiteral("right") + n);
  const int top = get(QStringLiteral("top") + n);
  const int height = get(QStringLiteral("height"));
  const QImage* digits = skin.Picture("digits");
  int x = right;
  const QString text = QString::number(value);
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    const int g = text[i] == u'0' ? 10 : text[i].digitValue();
    const int left_edge = get(QStringLiteral("d%1").arg(g));
    const int width = get(QStringLiteral("d%1").arg(g + 1)) - left_edge;
    x -= width;
    CopyInto(panel, QPoint(x, top), digits->copy(left_edge, 0, width, height));
  }
}

// The game window as the skin makes it look: a board with a heap of balls
// and a falling triple, the panel with numbers and the coming triple; with
// `hover_slot` >= 0 that icon is lit and its caption stands in the play
// button's place.
QImage Mock(const LoadedSkin& skin, int hover_slot) {
  const QImage& strip = *skin.Picture("balls");
  QImage window(639, 551, QImage::Format_RGB32);
  {
    QPainter p(&window);
    p.fillRect(QRect(0, 0, 385, 551), QBrush(*skin.Picture("lbg")));
  }
  // Walls down both sides and a small heap at the bottom. Rows are listed
  // from the bottom (row 19) up; odd rows hold columns 2..12, even rows 2..13,
  // the first and last place of each being wall.
  const std::array<const char*, 4> heap = {"W123456781W", "W5736241J82W", "W.481.537.W", "W..6....2..W"};
  for (int j = 1; j <= 19; ++j) {
    const bool odd = j % 2 == 1;
    const int places = odd ? 11 : 12;
    const int from_bottom = 19 - j;
    const QString line = from_bottom < static_cast<int>(heap.size())
                             ? QString::fromLatin1(heap[from_bottom])
                             : u'W' + QString(places - 2, u'.') + u'W';
    for (int c = 0; c < places; ++c) {
      const int i = c + 2;
      const quendrel::game::Pixel cell = quendrel::game::CellToPixel(i, j);
      const QPoint at(cell.x, cell.y);
      const QChar ch = line[c];
      if (ch == u'.') continue;
      const int colour = ch == u'W' ? kWallCell : ch == u'J' ? kJokerColour : ch.digitValue();
      StampBall(window, at, strip, BallX(colour, 2));
    }
  }
  for (int k = 0; k < 3; ++k) {
    StampBall(window, QPoint(192, 120 + kBallSize * k), strip, BallX(std::array{3, 7, 1}[k]));
  }

  QImage panel = *skin.Picture("rbg");
  MockNumber(panel, skin, 1, 147);
  MockNumber(panel, skin, 2, 3);
  MockNumber(panel, skin, 3, 12);
  const std::array<int, 3> next = {2, 6, 4};
  for (int k = 0; k < 3; ++k) {
    const QPoint cell(skin.Int("preview", QStringLiteral("left%1").arg(k + 1)),
                      skin.Int("preview", QStringLiteral("top%1").arg(k + 1)));
    StampBall(panel, cell, strip, BallX(next[k]));
  }
  if (hover_slot >= 0) {
    const QString icon = QString::fromLatin1(kIconSlots[hover_slot].name) + QStringLiteral("icn");
    const QString caption = QString::fromLatin1(kIconSlots[hover_slot].name) + QStringLiteral("btn");
    CopyInto(panel, QPoint(skin.Int(icon, "dstleft"), skin.Int(icon, "dsttop")),
             skin.Block(icon, "src2left", "src2top"));
    CopyInto(panel, QPoint(skin.Int("playbtn", "dstleft"), skin.Int("playbtn", "dsttop")),
             skin.Block(caption, "src1left", "src1top"));
  }
  {
    QPainter p(&window);
    p.drawImage(QPoint(385, 0), panel, QRect(1, 0, 254, 551));
  }
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <skins folder> [<mock folder>]\n", argv[0]);
    return 2;
  }
  const QDir skins(QString::fromLocal8Bit(argv[1]));
  if (!skins.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "make_skins: cannot create %s\n", argv[1]);
    return 1;
  }

  std::array<SkinPlan, 3> plans = {{
      {QStringLiteral("main"),
       QStringLiteral("Quendrel"),
       PanelFormat::Jpeg,
       {MainArt(1), MainArt(2)},
       &kIndigoStyle},
      {QStringLiteral("amber"),
       QStringLiteral("Amber"),
       PanelFormat::Gif,
       {AmberArt(1), AmberArt(2)},
       &kAmberStyle},
      {QStringLiteral("contrast"),
       QStringLiteral("High contrast"),
       PanelFormat::Gif,
       {ContrastArt(1), ContrastArt(2)},
       &kContrastStyle},
  }};

  bool ok = true;
  for (SkinPlan& plan : plans) {
    FitDigitsToPanel(plan);
    if (!WriteSkin(plan, skins)) {
      ok = false;
      continue;
    }
    const QDir dir(skins.filePath(plan.folder));
    const LoadedSkin loaded = LoadSkin(dir);
    if (!CheckSkin(plan.folder, loaded, 1) || !CheckDoubles(plan.folder, loaded, LoadSkin(dir, 2))) {
      ok = false;
      continue;
    }
    if (argc == 3) {
      const QDir mocks(QString::fromLocal8Bit(argv[2]));
      mocks.mkpath(QStringLiteral("."));
      ok &= SaveImage(Mock(loaded, -1), mocks.filePath(plan.folder + QStringLiteral("_mock.png")), "PNG");
      ok &=
          SaveImage(Mock(loaded, 1), mocks.filePath(plan.folder + QStringLiteral("_mock_hover.png")), "PNG");
    }
  }
  return ok ? 0 : 1;
}
