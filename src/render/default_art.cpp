// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/default_art.h"

#include "render/bitmap_store.h"
#include "render/paint_kit.h"

#include <QPen>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quendrel::render {
namespace {

// ---------------------------------------------------------------------------
// Shared palette and small colour helpers
// ---------------------------------------------------------------------------

// The dark field behind digits, icons and buttons. Panels that show these
// pictures should paint their number fields and button wells in this colour so
// the copied glyph backgrounds disappear.
const QColor kPanelField(12, 16, 34);

// Scales the brightness of a colour. Darkening also deepens the saturation a
// little, so shadowed sides stay colourful instead of turning muddy.
QColor Shade(const QColor& c, double value_factor) {
  float h = 0, s = 0, v = 0, a = 0;
  c.getHsvF(&h, &s, &v, &a);
  if (value_factor < 1.0) s = std::min(1.0f, s * (1.0f + 0.25f * float(1.0 - value_factor)));
  v = std::clamp(float(v * value_factor), 0.0f, 1.0f);
  return QColor::fromHsvF(std::max(h, 0.0f), s, v, a);
}

// ---------------------------------------------------------------------------
// Ball silhouette and sprites
// ---------------------------------------------------------------------------

// Ball geometry in pixel indices of a block at `scale`: the centre of the
// block and the radius of the silhouette, measured between pixel centres.
// (QPainter coordinates put pixel centres at +0.5, so there the same centre
// is (16, 16) logical.)
struct Disc {
  double centre;  // 15.5 at scale 1
  double radius;  // 16 at scale 1
};
Disc DiscAt(int scale) { return {(kBallSize * scale - 1) / 2.0, kBallSize * scale / 2.0}; }

// Squared distance of a pixel from the block centre, in units of the radius.
double NormalisedRadiusSquared(int x, int y, int scale) {
  const Disc disc = DiscAt(scale);
  const double dx = (x - disc.centre) / disc.radius;
  const double dy = (y - disc.centre) / disc.radius;
  return dx * dx + dy * dy;
}

// A binary disc filling the block: the disc inscribed in it, decided pixel by
// pixel at the block's own resolution. At scale 1 row widths grow 8, 14, 18,
// 20, 22, ..., which reads as a clean circle; smaller radii leave a notch at
// the poles.
bool InsideSilhouette(int x, int y, int scale) { return NormalisedRadiusSquared(x, y, scale) <= 1.0; }

const QRectF kBallRect(0, 0, kBallSize, kBallSize);
const QPointF kBallCentre(kBallSize / 2.0, kBallSize / 2.0);

// How shiny a ball looks: the play balls are lacquered, the walls are dull.
struct Gloss {
  int highlight_alpha;   // soft specular highlight
  int hotspot_alpha;     // small sharp glint inside it
  int reflection_alpha;  // light bounced back from below
};
constexpr Gloss kGlossy{235, 255, 90};
constexpr Gloss kDull{70, 60, 45};

// The body of a ball: a radial gradient whose focus sits up-left, so the ball
// is lit from there and falls off to a deep, saturated shadow at the rim.
// The disc is painted a little larger than the silhouette so every pixel the
// mask lets through is fully covered (no dark antialiasing fringe).
void PaintBody(QPainter& p, const QColor& base) {
  QRadialGradient body(kBallCentre, 16.0, QPointF(11.0, 10.0));
  body.setColorAt(0.00, Mix(base, Qt::white, 0.35));
  body.setColorAt(0.30, Shade(base, 1.05));
  body.setColorAt(0.70, Shade(base, 0.78));
  body.setColorAt(0.92, Shade(base, 0.45));
  body.setColorAt(1.00, Shade(base, 0.30));
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawEllipse(kBallCentre, 16.6, 16.6);
}

// Darkens a ball evenly towards its rim; used over colour fields that are not
// themselves shaded (the joker's rainbow).
void PaintShadingOverlay(QPainter& p) {
  QRadialGradient shade(kBallCentre, 16.0, QPointF(11.0, 10.0));
  shade.setColorAt(0.00, QColor(255, 255, 255, 90));
  shade.setColorAt(0.35, QColor(255, 255, 255, 0));
  shade.setColorAt(0.75, QColor(0, 0, 0, 70));
  shade.setColorAt(1.00, QColor(0, 0, 0, 190));
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawEllipse(kBallCentre, 16.6, 16.6);
}

// The lacquer: reflected light at the bottom, a soft oval highlight up-left
// and a tiny sharp glint inside it.
void PaintGloss(QPainter& p, const QColor& base, const Gloss& gloss) {
  p.setPen(Qt::NoPen);

  // Bounced light: a faint, lighter crescent hugging the lower rim.
  QRadialGradient bounce(QPointF(17.5, 27.5), 11.0);
  const QColor bounce_colour = Mix(base, Qt::white, 0.45);
  bounce.setColorAt(0.0, WithAlpha(bounce_colour, gloss.reflection_alpha));
  bounce.setColorAt(1.0, WithAlpha(bounce_colour, 0));
  p.save();
  QPainterPath disc;
  disc.addEllipse(kBallCentre, 14.2, 14.2);
  QPainterPath inner;
  inner.addEllipse(QPointF(15.0, 13.0), 14.5, 13.0);
  p.setClipPath(disc.subtracted(inner));
  p.setBrush(bounce);
  p.drawEllipse(kBallRect);
  p.restore();

  // Soft specular highlight, an oval tilted along the ball's curvature.
  p.save();
  p.translate(11.2, 9.6);
  p.rotate(-35.0);
  QRadialGradient highlight(QPointF(0, 0), 7.0);
  highlight.setColorAt(0.0, QColor(255, 255, 255, gloss.highlight_alpha));
  highlight.setColorAt(0.45, QColor(255, 255, 255, gloss.highlight_alpha * 2 / 5));
  highlight.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.scale(1.0, 0.68);
  p.setBrush(highlight);
  p.drawEllipse(QPointF(0, 0), 7.0, 7.0);
  p.restore();

  // Sharp glint.
  QRadialGradient glint(QPointF(10.2, 8.6), 2.6);
  glint.setColorAt(0.0, QColor(255, 255, 255, gloss.hotspot_alpha));
  glint.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setBrush(glint);
  p.drawEllipse(QPointF(10.2, 8.6), 2.6, 2.6);
}

// Turns a painted ball into a sprite: pure black outside the silhouette, and
// the outermost ring of pixels (which carries the dark rim, because the mask
// gives no antialiasing) pulled towards `rim` so the hard edge looks like the
// ball's own shadowed contour on any background.
QImage CutToSilhouette(const QImage& painted, const QColor& rim) {
  const int scale = ScaleOf(painted);
  const QImage mask = DefaultBallMask(scale);
  QImage sprite = CutOut(painted, mask, rim, 0.55);
  // The ring just inside the edge gets a lighter touch, so the rim fades in
  // rather than looking like a drawn outline.
  for (int y = 0; y < sprite.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(sprite.scanLine(y));
    for (int x = 0; x < sprite.width(); ++x) {
      if (InsideSilhouette(x, y, scale) && !OnMaskEdge(mask, x, y) &&
          NormalisedRadiusSquared(x, y, scale) > 0.80) {
        line[x] = Mix(QColor(line[x]), rim, 0.18).rgb();
      }
    }
  }
  return sprite;
}

QImage BallSprite(const QColor& base, const Gloss& gloss, int scale) {
  QImage canvas = Canvas(kMaskSize, Qt::black, scale);
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    PaintBody(p, base);
    PaintGloss(p, base, gloss);
  }
  return CutToSilhouette(canvas, Shade(base, 0.22));
}

// A joker frame: a rainbow swirl, rotated by 60 degrees per frame so the six
// frames shown in turn make the ball spin through the whole spectrum. The
// swirl (hue also advancing with the radius) gives the eye a clear direction
// of motion, which a plain hue wheel at 60-degree steps would not.
QImage JokerSprite(int frame, int scale) {
  QImage canvas = Canvas(kMaskSize, Qt::black, scale);
  const Disc disc = DiscAt(scale);
  for (int y = 0; y < canvas.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
    for (int x = 0; x < canvas.width(); ++x) {
      const double r = std::sqrt(NormalisedRadiusSquared(x, y, scale));
      double hue = std::atan2(y - disc.centre, x - disc.centre) * 180.0 / std::numbers::pi + 140.0 * r -
                   60.0 * (frame - 1);
      hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
      // Saturation eases off towards the centre so the core glows.
      const double saturation = 0.55 + 0.35 * std::min(1.0, r * 1.6);
      line[x] = QColor::fromHsvF(float(hue / 360.0), float(saturation), 1.0f).rgba();
    }
  }
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    PaintShadingOverlay(p);
    PaintGloss(p, QColor(255, 255, 255), kGlossy);
  }
  return CutToSilhouette(canvas, QColor(30, 20, 45));
}

// The eight play colours in strip order. Hues are spread so each stays
// distinguishable at a glance, and the blue is lifted well above the dark
// blue background.
const std::array<QColor, kColourCount> kBallColours = {
    QColor(226, 38, 38),    // red
    QColor(44, 186, 62),    // green
    QColor(246, 212, 34),   // yellow
    QColor(36, 208, 226),   // cyan
    QColor(178, 182, 192),  // grey (silver, clearly lighter than the walls)
    QColor(214, 52, 206),   // magenta
    QColor(58, 100, 250),   // blue
    QColor(150, 88, 40),    // brown
};
// Dark, slightly blue grey: close enough to the board's indigo that the walls
// recede behind the play balls.
const QColor kWallColour(64, 67, 80);

// ---------------------------------------------------------------------------
// Background
// ---------------------------------------------------------------------------

// Value noise on a lattice that wraps every `cells` cells, so noise sampled
// over one period joins up with itself: the tile has no seams.
double PeriodicNoise(double x, double y, int cells, std::uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0;
  const double fy = y - y0;
  const auto smooth = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
  const auto at = [&](int ix, int iy) {
    return LatticeValue(((ix % cells) + cells) % cells, ((iy % cells) + cells) % cells, seed);
  };
  const double sx = smooth(fx);
  const double sy = smooth(fy);
  const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

// ---------------------------------------------------------------------------
// Panel pieces: plates, icons, captions
// ---------------------------------------------------------------------------

// Colours of a button plate.
struct PlateStyle {
  QColor face_top;
  QColor face_bottom;
  QColor glow;  // transparent for no glow
};

// A rounded, bevelled, glossy plate inside `bounds`. A lit plate gets a soft
// halo in the space around it.
void PaintPlate(QPainter& p, const QRectF& bounds, double radius, const PlateStyle& style) {
  p.setPen(Qt::NoPen);
  if (style.glow.alpha() > 0) {
    for (int ring = 4; ring >= 1; --ring) {
      p.setBrush(WithAlpha(style.glow, 26 + 10 * (4 - ring)));
      p.drawRoundedRect(bounds.adjusted(-ring, -ring, ring, ring), radius + ring, radius + ring);
    }
  }

  // Bevel: light catches the top edge, the bottom edge sinks into shadow.
  QLinearGradient bevel =
      DownGradient(bounds, Mix(style.face_top, Qt::white, 0.55), Shade(style.face_bottom, 0.40));
  bevel.setColorAt(0.5, Shade(style.face_top, 0.75));
  p.setBrush(bevel);
  p.drawRoundedRect(bounds, radius, radius);

  const QRectF face = bounds.adjusted(2.0, 2.0, -2.0, -2.0);
  p.setBrush(DownGradient(face, style.face_top, style.face_bottom));
  p.drawRoundedRect(face, radius - 2.0, radius - 2.0);

  // Glassy sheen over the upper half.
  const QRectF sheen(face.left() + 2.0, face.top() + 1.0, face.width() - 4.0, face.height() * 0.48);
  p.setBrush(DownGradient(sheen, QColor(255, 255, 255, 95), QColor(255, 255, 255, 12)));
  p.drawRoundedRect(sheen, radius - 3.0, radius - 3.0);
}

// Fills an outline with a light-to-pale vertical gradient over a soft drop
// shadow; a lit outline also gets a halo.
void PaintEmblem(QPainter& p, const QPainterPath& shape, const QColor& top, const QColor& bottom,
                 const QColor& halo) {
  p.setBrush(Qt::NoBrush);
  if (halo.alpha() > 0) {
    for (int width = 5; width >= 2; width -= 1) {
      p.setPen(QPen(WithAlpha(halo, halo.alpha() / 6), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(shape);
    }
  }
  PaintWithDrop(p, shape, DownGradient(shape.boundingRect(), top, bottom), QColor(0, 0, 0, 120),
                QPointF(1.0, 1.3));
}

QPainterPath InfoSymbol() {
  QPainterPath path;
  path.addEllipse(QPointF(16.0, 8.8), 2.6, 2.6);
  path.addRoundedRect(QRectF(13.7, 13.2, 4.6, 11.2), 2.0, 2.0);
  return path.simplified();
}

QPainterPath HelpSymbol() { return CentredText(QStringLiteral("?"), BoldFont(21), QPointF(16.0, 16.2)); }

QPainterPath SoundSymbol() {
  QPainterPath speaker;
  speaker.moveTo(7.0, 13.0);
  speaker.lineTo(11.0, 13.0);
  speaker.lineTo(16.0, 8.5);
  speaker.lineTo(16.0, 23.5);
  speaker.lineTo(11.0, 19.0);
  speaker.lineTo(7.0, 19.0);
  speaker.closeSubpath();

  QPainterPath waves;
  for (const double r : {4.0, 8.0}) {
    const QRectF arc(15.0 - r, 16.0 - r, 2 * r, 2 * r);
    waves.arcMoveTo(arc, -42.0);
    waves.arcTo(arc, -42.0, 84.0);
  }
  return speaker.united(Stroked(waves, 2.0));
}

QPainterPath OptionsSymbol() {
  // A gear: eight trapezoid teeth around a ring, with a hole in the hub.
  constexpr int kTeeth = 8;
  constexpr double kOuter = 10.0;
  constexpr double kRoot = 7.4;
  const QPointF centre(16.0, 16.0);
  QPainterPath gear;
  for (int i = 0; i < kTeeth * 4; ++i) {
    // Each tooth spans four corners: root, tip, tip, root.
    const double step = 2.0 * std::numbers::pi / (kTeeth * 4);
    const double angle = (i - 1.5) * step;
    const bool tip = (i % 4 == 1) || (i % 4 == 2);
    const double r = tip ? kOuter : kRoot;
    const QPointF corner = centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    if (i == 0)
      gear.moveTo(corner);
    else
      gear.lineTo(corner);
  }
  gear.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(centre, 3.2, 3.2);
  return gear.subtracted(hole);
}

QPainterPath ExitSymbol() {
  // The power sign: an open ring with a bar through the gap.
  QPainterPath ring;
  const QRectF arc(8.5, 9.0, 15.0, 15.0);
  ring.arcMoveTo(arc, 120.0);
  ring.arcTo(arc, 120.0, 300.0);
  QPainterPath bar;
  bar.moveTo(16.0, 6.8);
  bar.lineTo(16.0, 15.5);
  return Stroked(ring, 2.6).united(Stroked(bar, 2.8));
}

QPainterPath IconSymbol(Icon icon) {
  switch (icon) {
    case Icon::About:
      return InfoSymbol();
    case Icon::Help:
      return HelpSymbol();
    case Icon::Sound:
      return SoundSymbol();
    case Icon::Options:
      return OptionsSymbol();
    case Icon::Exit:
      return ExitSymbol();
  }
  return {};
}

QString IconWord(Icon icon) {
  switch (icon) {
    case Icon::About:
      return QStringLiteral("About");
    case Icon::Help:
      return QStringLiteral("Help");
    case Icon::Sound:
      return QStringLiteral("Sound");
    case Icon::Options:
      return QStringLiteral("Options");
    case Icon::Exit:
      return QStringLiteral("Exit");
  }
  return {};
}

// The wide button plate shared by captions and the play/stop faces.
QImage WideButton(const PlateStyle& style, const QPainterPath& label, bool lit, int scale) {
  QImage canvas = Canvas(kButtonSize, kPanelField, scale);
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    PaintPlate(p, QRectF(5.5, 5.5, 123.0, 43.0), 13.0, style);
    const QColor top = lit ? QColor(255, 255, 255) : QColor(244, 246, 252);
    const QColor bottom = lit ? QColor(255, 248, 214) : QColor(196, 206, 228);
    PaintEmblem(p, FitWidth(label, 104.0), top, bottom,
                lit ? WithAlpha(style.glow, 200) : QColor(0, 0, 0, 0));
  }
  return ToRgb32(canvas);
}

}  // namespace

// ---------------------------------------------------------------------------
// Public pictures
// ---------------------------------------------------------------------------

QImage DefaultBallMask(int scale) {
  QImage mask(kMaskSize * scale, QImage::Format_RGB32);
  mask.setDevicePixelRatio(scale);
  mask.fill(Qt::white);
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      if (InsideSilhouette(x, y, scale)) mask.setPixel(x, y, qRgb(0, 0, 0));
    }
  }
  return mask;
}

QImage DefaultBallStrip(int scale) {
  StripSprites sprites;
  for (int i = 0; i < kColourCount; ++i) sprites.colours[i] = BallSprite(kBallColours[i], kGlossy, scale);
  sprites.wall = BallSprite(kWallColour, kDull, scale);
  for (int frame = 1; frame <= kJokerFrames; ++frame) sprites.jokers[frame - 1] = JokerSprite(frame, scale);
  return AssembleBallStrip(sprites, DefaultBallMask(scale));
}

QImage DefaultBackgroundTile(int scale) {
  // Deep indigo, brightening slightly where the noise is high.
  const QColor low(14, 16, 40);
  const QColor high(34, 40, 88);
  QImage tile(kTileSize * scale, QImage::Format_RGB32);
  tile.setDevicePixelRatio(scale);
  for (int y = 0; y < tile.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
    for (int x = 0; x < tile.width(); ++x) {
      // The pixel's centre in logical pixels (x itself at scale 1).
      const double u = (x + 0.5) / scale - 0.5;
      const double v = (y + 0.5) / scale - 0.5;
      // Three octaves whose lattices divide the tile evenly, so each wraps.
      const double n = 0.55 * PeriodicNoise(u / 32.0, v / 32.0, 4, 11u) +
                       0.30 * PeriodicNoise(u / 16.0, v / 16.0, 8, 23u) +
                       0.15 * PeriodicNoise(u / 8.0, v / 8.0, 16, 37u);
      // A very fine diagonal weave adds texture without drawing the eye.
      const double weave = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * (u + v) / 8.0) *
                                     std::sin(2.0 * std::numbers::pi * (u - v) / 8.0);
      // Grain, pixel by pixel; the tile repeats whole, so it wraps too.
      const double grain = LatticeValue(x, y, 53u) - 0.5;
      const double t = std::clamp(0.88 * n + 0.06 * weave + 0.10 * grain - 0.04, 0.0, 1.0);
      line[x] = Mix(low, high, t).rgb();
    }
  }
  return tile;
}

std::array<int, 11> DefaultDigitEdges() { return {0, 10, 26, 42, 58, 74, 90, 106, 122, 138, 154}; }

QImage DefaultDigitStrip(int scale) {
  const std::array<int, 11> edges = DefaultDigitEdges();
  QImage canvas = Canvas(kDigitStripSize, kPanelField, scale);
  QPainter p(&canvas);
  p.setRenderHint(QPainter::Antialiasing);
  const QFont font = BoldFont(21);
  for (int g = 1; g <= 10; ++g) {
    const QRectF cell(edges[g - 1], 0, edges[g] - edges[g - 1], kDigitStripSize.height());
    const QString text = QString::number(g % 10);
    const QPainterPath glyph = FitWidth(CentredText(text, font, cell.center()), cell.width() - 2.0);
    QLinearGradient fill = DownGradient(glyph.boundingRect(), QColor(255, 255, 255), QColor(150, 190, 245));
    fill.setColorAt(0.55, QColor(222, 236, 255));
    p.save();
    p.setClipRect(cell);
    // A faint dark drop keeps the edges crisp; the field stays plain.
    PaintWithDrop(p, glyph, fill, QColor(0, 0, 0, 150), QPointF(0.8, 1.0));
    p.restore();
  }
  p.end();
  return ToRgb32(canvas);
}

QImage DefaultIcon(Icon icon, bool highlighted, int scale) {
  QImage canvas = Canvas(kIconSize, kPanelField, scale);
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre(16.0, 16.0);

    if (highlighted) {
      // Soft halo spilling into the corners.
      QRadialGradient halo(centre, 16.0);
      halo.setColorAt(0.80, QColor(120, 200, 255, 150));
      halo.setColorAt(1.00, QColor(120, 200, 255, 0));
      p.setBrush(halo);
      p.drawEllipse(centre, 16.0, 16.0);
    }

    // Bevelled ring.
    QLinearGradient ring(0, 1, 0, 31);
    ring.setColorAt(0.0, highlighted ? QColor(220, 240, 255) : QColor(140, 156, 198));
    ring.setColorAt(1.0, highlighted ? QColor(40, 90, 170) : QColor(24, 30, 60));
    p.setBrush(ring);
    p.drawEllipse(centre, 14.6, 14.6);

    // Face, lit from the upper left like the balls.
    QRadialGradient face(centre, 13.0, QPointF(11.0, 9.0));
    face.setColorAt(0.0, highlighted ? QColor(120, 180, 255) : QColor(74, 96, 160));
    face.setColorAt(1.0, highlighted ? QColor(34, 82, 180) : QColor(26, 36, 82));
    p.setBrush(face);
    p.drawEllipse(centre, 12.9, 12.9);

    // Glass sheen on the upper part of the face.
    QLinearGradient sheen(0, 3.5, 0, 16.0);
    sheen.setColorAt(0.0, QColor(255, 255, 255, highlighted ? 110 : 70));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(sheen);
    p.drawEllipse(QRectF(6.0, 3.6, 20.0, 12.0));

    const QColor top = highlighted ? QColor(255, 255, 255) : QColor(226, 232, 246);
    const QColor bottom = highlighted ? QColor(230, 246, 255) : QColor(172, 186, 216);
    PaintEmblem(p, IconSymbol(icon), top, bottom,
                highlighted ? QColor(190, 235, 255, 220) : QColor(0, 0, 0, 0));
  }
  return ToRgb32(canvas);
}

QImage DefaultCaption(Icon icon, int scale) {
  const PlateStyle style{QColor(70, 98, 176), QColor(30, 42, 104), QColor(0, 0, 0, 0)};
  const QPainterPath word = CentredText(IconWord(icon), BoldFont(23), QPointF(67.0, 27.0));
  return WideButton(style, word, false, scale);
}

QImage DefaultPlayFace(bool stop, bool highlighted, int scale) {
  // Play is green, stop is red; lit faces brighten and glow.
  PlateStyle style = stop ? PlateStyle{QColor(200, 62, 52), QColor(110, 22, 24), QColor(0, 0, 0, 0)}
                          : PlateStyle{QColor(58, 168, 78), QColor(20, 88, 40), QColor(0, 0, 0, 0)};
  if (highlighted) {
    style.face_top = Mix(style.face_top, Qt::white, 0.28);
    style.face_bottom = Shade(style.face_bottom, 1.45);
    style.glow = stop ? QColor(255, 140, 110) : QColor(140, 255, 150);
  }

  // A play triangle or a stop square, then the word.
  QPainterPath symbol;
  if (stop) {
    symbol.addRoundedRect(QRectF(25.0, 19.0, 15.0, 15.0), 2.0, 2.0);
  } else {
    symbol.moveTo(26.0, 17.5);
    symbol.lineTo(41.0, 26.5);
    symbol.lineTo(26.0, 35.5);
    symbol.closeSubpath();
    symbol = Thickened(symbol, 2.0);  // rounded corners
  }
  const QPainterPath word =
      CentredText(stop ? QStringLiteral("Stop") : QStringLiteral("Play"), BoldFont(24), QPointF(79.0, 27.0));
  return WideButton(style, symbol.united(word), highlighted, scale);
}

QImage DefaultAppIcon(int size) {
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  // Three balls packed as in the well: two below, one in their gap above.
  // Each is painted at the sprites' scale, then cut by a smooth disc, so
  // every size is drawn sharp rather than scaled from a sprite.
  const double ball = size * 0.5;
  const double gap_drop = ball * std::sqrt(3.0) / 2.0;
  const double bottom = (size + gap_drop + ball) / 2.0 - ball;  // centres the pile vertically
  const struct {
    int colour;
    QPointF at;
  } balls[] = {{0, {0.0, bottom}}, {3, {ball, bottom}}, {6, {ball / 2.0, bottom - gap_drop}}};
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  for (const auto& b : balls) {
    QImage layer(size, size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
      QPainter l(&layer);
      l.setRenderHint(QPainter::Antialiasing);
      l.translate(b.at);
      l.scale(ball / kBallSize, ball / kBallSize);
      QPainterPath disc;
      disc.addEllipse(kBallCentre, 15.6, 15.6);
      l.setClipPath(disc);
      PaintBody(l, kBallColours[b.colour]);
      PaintGloss(l, kBallColours[b.colour], kGlossy);
      l.setClipping(false);
      l.setPen(QPen(Shade(kBallColours[b.colour], 0.22), 1.0));
      l.setBrush(Qt::NoBrush);
      l.drawEllipse(kBallCentre, 15.1, 15.1);
    }
    p.drawImage(0, 0, layer);
  }
  p.end();
  return icon.convertToFormat(QImage::Format_ARGB32);
}

BitmapStore DrawDefaultBitmapStore(int scale) {
  BitmapStore s;
  s.Balls256 = DefaultBallStrip(scale);
  s.fon1 = DefaultBackgroundTile(scale);
  s.digits = DefaultDigitStrip(scale);
  s.about1 = DefaultIcon(Icon::About, false, scale);
  s.help1 = DefaultIcon(Icon::Help, false, scale);
  s.sound1 = DefaultIcon(Icon::Sound, false, scale);
  s.opti1 = DefaultIcon(Icon::Options, false, scale);
  s.exit1 = DefaultIcon(Icon::Exit, false, scale);
  s.about2 = DefaultIcon(Icon::About, true, scale);
  s.help2 = DefaultIcon(Icon::Help, true, scale);
  s.sound2 = DefaultIcon(Icon::Sound, true, scale);
  s.opti2 = DefaultIcon(Icon::Options, true, scale);
  s.exit2 = DefaultIcon(Icon::Exit, true, scale);
  s.About_t = DefaultCaption(Icon::About, scale);
  s.help_t = DefaultCaption(Icon::Help, scale);
  s.sound_t = DefaultCaption(Icon::Sound, scale);
  s.opti_t = DefaultCaption(Icon::Options, scale);
  s.Exit_t = DefaultCaption(Icon::Exit, scale);
  s.play1 = DefaultPlayFace(false, false, scale);
  s.play2 = DefaultPlayFace(false, true, scale);
  s.stop1 = DefaultPlayFace(true, false, scale);
  s.stop2 = DefaultPlayFace(true, true, scale);
  return s;
}

}  // namespace quendrel::render
