// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/paint_kit.h"

#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quendrel::render {

// Painting helpers that turn colours, text and strokes into fillable shapes, and painted balls
// into a masked strip. Sprites pass through CutOut and then AssembleBallStrip, while AtScale and
// StripAtScale carry finished pictures to another scale. The scale travels in the image's device
// pixel ratio, so QPainter code works in logical coordinates, whereas the pixel loops multiply by
// ScaleOf themselves. Those loops take a mask pixel as inside only when its red channel is exactly
// 0, which is why a resampled strip has to go through RestoreStripMask.
QColor Mix(const QColor& a, const QColor& b, double t) {
  const auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                lerp(a.alpha(), b.alpha()));
}

QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

QLinearGradient DownGradient(const QRectF& box, const QColor& top, const QColor& bottom) {
  QLinearGradient gradient(box.topLeft(), box.bottomLeft());
  gradient.setColorAt(0.0, top);
  gradient.setColorAt(1.0, bottom);
  return gradient;
}

// The casts to unsigned let negative coordinates wrap in a defined way. The multiplications and
// shifts spread x, y and the seed over the word; its low 24 bits divided by 2^24 give at most
// 16777215/16777216, so 1 is never reached.
double LatticeValue(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed;
  h ^= static_cast<std::uint32_t>(x) * 0x8da6b343u;
  h ^= static_cast<std::uint32_t>(y) * 0xd8163841u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return (h & 0xffffffu) / double(0x1000000);
}

QImage Canvas(QSize size, const QColor& fill, int scale) {
  QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(fill);
  return image;
}

QImage ToRgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

void CopyInto(QImage& target, QPoint at, const QImage& source) {
  QPainter p(&target);
  // Source mode overwrites the alpha too instead of blending, so a transparent source pixel
  // replaces what lay beneath it.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(at, source);
}

QFont BoldFont(int pixel_size, const QString& family) {
  QStringList families{family};
  // The check keeps a requested family from being listed twice: the default gives DejaVu Sans,
  // then Liberation Sans.
  for (const QString& fallback : {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}) {
    if (!families.contains(fallback)) families << fallback;
  }
  QFont font(family);
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
  font.setWeight(QFont::Bold);
  font.setPixelSize(pixel_size);
  return font;
}

namespace {

// The text's outline on the baseline y = 0, starting at x = 0.
QPainterPath TextOutline(const QString& text, const QFont& font, double tracking) {
  QPainterPath path;
  // Untracked text is laid out in one piece, so Qt can kern it; with tracking, each letter is
  // placed by its own advance, without kerning between neighbours.
  if (tracking == 0) {
    path.addText(0, 0, font, text);
    return path;
  }
  const QFontMetricsF metrics(font);
  double x = 0;
  for (const QChar c : text) {
    path.addText(x, 0, font, QString(c));
    x += metrics.horizontalAdvance(c) + tracking;
  }
  return path;
}

// Moves a text outline right by `dx` and its capitals' middle to `centre_y`.
QPainterPath Placed(QPainterPath path, const QFont& font, double dx, double centre_y) {
  // Capitals stand on the baseline, so lowering it by half their height centres them: a cap height
  // of 14 and a centre_y of 27 put the baseline at 34 and the capitals from 20 to 34.
  path.translate(dx, centre_y + QFontMetricsF(font).capHeight() / 2.0);
  return path;
}

}  // namespace

QPainterPath CentredText(const QString& text, const QFont& font, QPointF centre, double tracking) {
  const QPainterPath path = TextOutline(text, font, tracking);
  return Placed(path, font, centre.x() - path.boundingRect().center().x(), centre.y());
}

QPainterPath TextFrom(const QString& text, const QFont& font, double left, double centre_y) {
  const QPainterPath path = TextOutline(text, font, 0);
  return Placed(path, font, left - path.boundingRect().left(), centre_y);
}

QPainterPath FitWidth(const QPainterPath& path, double max_width) {
  const QRectF ink = path.boundingRect();
  if (ink.width() <= max_width) return path;
  QTransform squeeze;
  // The transform added last is applied first: the ink's centre moves to 0, x shrinks, and the
  // centre moves back; heights stay. Ink from 10 to 170 with a max_width of 120 is scaled by 0.75
  // about 90 and ends up from 30 to 150.
  squeeze.translate(ink.center().x(), 0);
  squeeze.scale(max_width / ink.width(), 1.0);
  squeeze.translate(-ink.center().x(), 0);
  return squeeze.map(path);
}

QPainterPath Stroked(const QPainterPath& line, double width) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(line);
}

QPainterPath Thickened(const QPainterPath& shape, double width) {
  // The stroke straddles the outline, so half of `width` lies outside; uniting it with the shape
  // keeps the interior filled.
  return Stroked(shape, width).united(shape);
}

void PaintWithDrop(QPainter& p, const QPainterPath& shape, const QBrush& fill, const QColor& shadow,
                   QPointF drop) {
  p.setPen(Qt::NoPen);
  p.setBrush(shadow);
  p.drawPath(shape.translated(drop));
  p.setBrush(fill);
  p.drawPath(shape);
}

namespace {

bool InsideMask(const QImage& mask, int x, int y) {
  // Coordinates off the mask count as outside, so a silhouette that touches the image border still
  // gets an edge there.
  return x >= 0 && y >= 0 && x < mask.width() && y < mask.height() && qRed(mask.pixel(x, y)) == 0;
}

}  // namespace

bool OnMaskEdge(const QImage& mask, int x, int y) {
  if (!InsideMask(mask, x, y)) return false;
  for (int d = 1; d <= ScaleOf(mask); ++d) {
    if (!InsideMask(mask, x - d, y) || !InsideMask(mask, x + d, y) || !InsideMask(mask, x, y - d) ||
        !InsideMask(mask, x, y + d)) {
      return true;
    }
  }
  return false;
}

QImage CutOut(const QImage& painted, const QImage& mask, const QColor& rim, double rim_pull) {
  QImage sprite = ToRgb32(painted);
  for (int y = 0; y < sprite.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(sprite.scanLine(y));
    for (int x = 0; x < sprite.width(); ++x) {
      if (!InsideMask(mask, x, y)) {
        line[x] = qRgb(0, 0, 0);
      } else if (OnMaskEdge(mask, x, y)) {
        line[x] = Mix(QColor(line[x]), rim, rim_pull).rgb();
      }
    }
  }
  return sprite;
}

QImage AssembleBallStrip(const StripSprites& sprites, const QImage& mask) {
  QImage strip = Canvas(kBallStripSize, Qt::black, ScaleOf(mask));
  for (int colour = 1; colour <= kColourCount; ++colour) {
    CopyInto(strip, QPoint(StripCellX(colour), 0), sprites.colours[colour - 1]);
  }
  CopyInto(strip, QPoint(StripCellX(kMaskCopyCell), 0), mask);
  CopyInto(strip, QPoint(StripCellX(kMaskCell), 0), mask);
  CopyInto(strip, QPoint(StripCellX(kWallCell), 0), sprites.wall);
  for (int frame = 1; frame <= kJokerFrames; ++frame) {
    CopyInto(strip, QPoint(JokerX(frame), 0), sprites.jokers[frame - 1]);
  }
  return ToRgb32(strip);
}

namespace {

// Whether device pixel (x, y) of a sprite block lies inside the strip's mask.
bool InsideStripMask(const QImage& strip, int x, int y) {
  // x and y are device pixels within the block, while the cell's own x is logical: 288, which is
  // pixel 576 at scale 2.
  return qRed(strip.pixel(StripCellX(kMaskCell) * ScaleOf(strip) + x, y)) == 0;
}

// x of every sprite of the strip, in the strip's order: colours, wall, jokers.
std::array<int, kColourCount + 1 + kJokerFrames> SpriteXs() {
  // Colours fill indices 0..7, the wall 8 and the jokers 9..14. The mask cells are left out, since
  // blackening everything outside the silhouette would wipe out their white.
  std::array<int, kColourCount + 1 + kJokerFrames> xs{};
  for (int colour = 1; colour <= kColourCount; ++colour) xs[colour - 1] = StripCellX(colour);
  xs[kColourCount] = StripCellX(kWallCell);
  for (int frame = 1; frame <= kJokerFrames; ++frame) xs[kColourCount + frame] = JokerX(frame);
  return xs;
}

// Every pixel of the kBallSize block at logical x `cell_x` pure black where
// `inside` holds for it, else pure white.
template <typename Inside>
void Threshold(QImage& strip, int cell_x, Inside inside) {
  const int s = ScaleOf(strip);
  for (int y = 0; y < kBallSize * s; ++y) {
    auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y)) + cell_x * s;
    for (int x = 0; x < kBallSize * s; ++x) line[x] = inside(line[x]) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
  }
}

}  // namespace

QImage BallWithAlpha(const QImage& strip, int sprite_x) {
  const int s = ScaleOf(strip);
  QImage ball(kBallSize * s, kBallSize * s, QImage::Format_ARGB32);
  ball.setDevicePixelRatio(s);
  for (int y = 0; y < ball.height(); ++y) {
    for (int x = 0; x < ball.width(); ++x) {
      // The OR makes a silhouette pixel opaque whatever alpha byte the strip holds; the others
      // become 0, fully transparent.
      ball.setPixel(x, y,
                    InsideStripMask(strip, x, y) ? (strip.pixel(sprite_x * s + x, y) | 0xff000000u) : 0u);
    }
  }
  return ball;
}

void StampBall(QImage& target, QPoint at, const QImage& strip, int sprite_x) {
  const int s = ScaleOf(strip);
  for (int y = 0; y < kBallSize * s; ++y) {
    for (int x = 0; x < kBallSize * s; ++x) {
      const QPoint p = at * s + QPoint(x, y);
      // Pixels that fall beyond the target are skipped, so a ball may hang over its border.
      if (target.rect().contains(p) && InsideStripMask(strip, x, y))
        target.setPixel(p, strip.pixel(sprite_x * s + x, y));
    }
  }
}

QImage AtScale(const QImage& picture, int scale) {
  if (picture.isNull() || ScaleOf(picture) == scale) return ToRgb32(picture);
  const QSize logical = picture.deviceIndependentSize().toSize();
  QImage scaled = ToRgb32(picture).scaled(logical * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(scale);
  return scaled;
}

QImage StripAtScale(const QImage& strip, int scale) {
  const int from = ScaleOf(strip);
  const QRect logical(QPoint(0, 0), strip.deviceIndependentSize().toSize());
  QImage out = Canvas(logical.size(), Qt::black, scale);
  const auto sprites = SpriteXs();
  std::vector<int> lefts(sprites.begin(), sprites.end());
  lefts.push_back(StripCellX(kMaskCopyCell));
  lefts.push_back(StripCellX(kMaskCell));
  for (const int left : lefts) {
    const QRect cell = QRect(left, 0, kBallSize, kBallSize).intersected(logical);
    if (cell.isEmpty()) continue;
    // Copying the cell out first keeps the smoothing filter from sampling its neighbours. From
    // scale 1 to 2, the wall cell at x = 320 grows to 64 by 64 pixels and lands at pixel 640.
    QImage scaled = strip.copy(QRect(cell.topLeft() * from, cell.size() * from))
                        .scaled(cell.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(scale);
    CopyInto(out, cell.topLeft(), scaled);
  }
  out = ToRgb32(out);
  RestoreStripMask(out);
  return out;
}

void RestoreStripMask(QImage& strip) {
  const auto dark = [](QRgb pixel) { return qGray(pixel) < 128; };
  // The mask comes before the sprites: smoothing leaves greys along the rim, and InsideStripMask
  // would take them all as outside. Here a grey of 90 turns black and counts as inside, while 200
  // turns white.
  Threshold(strip, StripCellX(kMaskCopyCell), dark);
  Threshold(strip, StripCellX(kMaskCell), dark);
  const int s = ScaleOf(strip);
  for (const int sprite_x : SpriteXs()) {
    for (int y = 0; y < kBallSize * s; ++y) {
      auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y)) + sprite_x * s;
      for (int x = 0; x < kBallSize * s; ++x) {
        if (!InsideStripMask(strip, x, y)) line[x] = qRgb(0, 0, 0);
      }
    }
  }
}

}  // namespace quendrel::render
