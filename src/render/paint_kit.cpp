#include "render/paint_kit.h"

#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <QStringList>
#include <QTransform>

#include <cmath>

namespace quendrel::render {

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

QImage Canvas(QSize size, const QColor& fill) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

QImage ToRgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

void CopyInto(QImage& target, QPoint at, const QImage& source) {
  QPainter p(&target);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(at, source);
}

QFont BoldFont(int pixel_size, const QString& family) {
  QStringList families{family};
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
  return x >= 0 && y >= 0 && x < mask.width() && y < mask.height() && qRed(mask.pixel(x, y)) == 0;
}

}  // namespace

bool OnMaskEdge(const QImage& mask, int x, int y) {
  if (!InsideMask(mask, x, y)) return false;
  return !InsideMask(mask, x - 1, y) || !InsideMask(mask, x + 1, y) || !InsideMask(mask, x, y - 1) ||
         !InsideMask(mask, x, y + 1);
}

QImage CutOut(const QImage& painted, const QImage& mask, const QColor& rim, double rim_pull) {
  QImage sprite = ToRgb32(painted);
  for (int y = 0; y < kBallSize; ++y) {
    auto* line = reinterpret_cast<QRgb*>(sprite.scanLine(y));
    for (int x = 0; x < kBallSize; ++x) {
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
  QImage strip = Canvas(kBallStripSize, Qt::black);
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

bool InsideStripMask(const QImage& strip, int x, int y) {
  return qRed(strip.pixel(StripCellX(kMaskCell) + x, y)) == 0;
}

}  // namespace

QImage BallWithAlpha(const QImage& strip, int sprite_x) {
  QImage ball(kBallSize, kBallSize, QImage::Format_ARGB32);
  for (int y = 0; y < kBallSize; ++y) {
    for (int x = 0; x < kBallSize; ++x) {
      ball.setPixel(x, y, InsideStripMask(strip, x, y) ? (strip.pixel(sprite_x + x, y) | 0xff000000u) : 0u);
    }
  }
  return ball;
}

void StampBall(QImage& target, QPoint at, const QImage& strip, int sprite_x) {
  for (int y = 0; y < kBallSize; ++y) {
    for (int x = 0; x < kBallSize; ++x) {
      const QPoint p = at + QPoint(x, y);
      if (target.rect().contains(p) && InsideStripMask(strip, x, y))
        target.setPixel(p, strip.pixel(sprite_x + x, y));
    }
  }
}

}  // namespace quendrel::render
