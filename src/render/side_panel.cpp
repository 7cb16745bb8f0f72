// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/side_panel.h"

#include "render/picture_geometry.h"
#include "render/raster.h"

#include <algorithm>
#include <limits>

namespace quendrel::render {
namespace {

// The part of a picture that lands on a surface, in the picture's own pixels:
// columns left..right-1, rows top..bottom-1. Only that part is ever made, so a
// skin's rectangle far larger than the panel costs no more than the panel.
struct Part {
  std::int64_t left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
  int Width() const { return static_cast<int>(right - left); }
  int Height() const { return static_cast<int>(bottom - top); }
};

// In logical pixels and 64 bits, so no position or size can overflow.
Part PartOn(const QImage& surface, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  const QSize size = LogicalSize(surface);
  return {std::max<std::int64_t>(0, -x), std::max<std::int64_t>(0, -y),
          std::min<std::int64_t>(width, size.width() - x), std::min<std::int64_t>(height, size.height() - y)};
}

// An offset beyond the int range lies outside every picture, and so does the
// nearest int.
int Clamped(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The part of image inside rect, at the image's scale; empty for an empty
// rectangle.
PanelCapture Capture(const QImage& image, const Rect& rect) {
  if (rect.width() <= 0 || rect.height() <= 0) return {};
  PanelCapture capture{QSize(rect.width(), rect.height()), QPoint(), QImage()};
  const Part part = PartOn(image, rect.left, rect.top, rect.width(), rect.height());
  if (part.Empty()) return capture;
  capture.offset = QPoint(static_cast<int>(part.left), static_cast<int>(part.top));
  capture.pixels = NewImage(part.Width(), part.Height(), qRgb(0, 0, 0), ScaleOf(image));
  Blit(capture.pixels, 0, 0, part.Width(), part.Height(), image, static_cast<int>(rect.left + part.left),
       static_cast<int>(rect.top + part.top), Rop::Copy);
  return capture;
}

// The part part of the captured rectangle at the given scale: its pixels
// where it kept them, black elsewhere.
QImage CapturedPart(const PanelCapture& capture, const Part& part, int scale) {
  QImage work = NewImage(part.Width(), part.Height(), qRgb(0, 0, 0), scale);
  const QSize kept = LogicalSize(capture.pixels);
  Blit(work, Clamped(capture.offset.x() - part.left), Clamped(capture.offset.y() - part.top), kept.width(),
       kept.height(), capture.pixels, 0, 0, Rop::Copy);
  return work;
}

// Glyph number of a digit: 1..9 for "1".."9", 10 for "0"; 0 for no digit.
int GlyphOf(QChar c) {
  if (c == u'0') return 10;
  if (c >= u'1' && c <= u'9') return c.unicode() - u'0';
  return 0;
}

// Copies the strip's columns from stripLeft on into the field's columns
// left..left+width-1, as far as work (the part part of the field) holds them;
// digits starting left of it show their right part, or nothing.
void DrawGlyph(QImage& work, const Part& part, std::int64_t left, std::int64_t width, const QImage& strip,
               std::int32_t stripLeft) {
  const std::int64_t from = std::max(left, part.left);
  const std::int64_t to = std::min(left + width, part.right);
  if (from >= to) return;
  Blit(work, static_cast<int>(from - part.left), 0, static_cast<int>(to - from), LogicalSize(work).height(),
       strip, Clamped(stripLeft + (from - left)), static_cast<int>(part.top), Rop::Copy);
}

// Draws digits right-aligned into a field fieldWidth wide, of which work holds
// the part part: the last digit ends at the right edge and each digit goes
// left of the one after it. 64-bit, so odd glyph edges cannot overflow.
void DrawNumber(QImage& work, const Part& part, std::int64_t fieldWidth, const QString& digits,
                const std::array<std::int32_t, 11>& edges, const QImage& strip) {
  std::int64_t x = fieldWidth;
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    const int glyph = GlyphOf(digits[i]);
    if (glyph == 0) continue;
    const std::int64_t glyphWidth = std::int64_t{edges[glyph]} - edges[glyph - 1];
    DrawGlyph(work, part, x - glyphWidth, glyphWidth, strip, edges[glyph - 1]);
    x -= glyphWidth;
  }
}

}  // namespace

SidePanel::SidePanel(BoardPainter& painter) : painter_(painter) {}

void SidePanel::CopyStartupLayout() {
  Startup.PlayRect = Layout.PlayRect;
  Startup.IconRects = Layout.IconRects;
  Startup.DigitEdges = Layout.DigitEdges;
}

void SidePanel::LoadSkin(const BitmapStore& store) {
  QImage& panel = painter_.Image2;
  Blit(panel, 0, 0, kPanelSize.width(), kPanelSize.height(), store.BGRight, 0, 0, Rop::Copy);
  Blit(painter_.Red, 0, 0, kStripCellsWidth, kBallSize, store.Balls256, 0, 0, Rop::Copy);
  for (int k = 0; k < static_cast<int>(painter_.JokerImages.size()); ++k) {
    Blit(painter_.JokerImages[k], 0, 0, kBallSize, kBallSize, store.Balls256, JokerX(k + 1), 0, Rop::Copy);
  }
  Blit(painter_.les0, 0, 0, kTileSize.width(), kTileSize.height(), store.fon1, 0, 0, Rop::Copy);

  Pictures.CaptionPictures = {store.About_t, store.help_t, store.sound_t, store.opti_t, store.Exit_t};
  Pictures.PlayFaces = {store.play1, store.stop1, store.play2, store.stop2};
  Pictures.IconPictures = {store.about1, store.about2, store.help1, store.help2, store.sound1,
                           store.sound2, store.opti1,  store.opti2, store.exit1, store.exit2};
  Pictures.DigitStrip = store.digits;
  // Taken after the background is painted and before any number or ball is
  // drawn, so they hold the bare panel.
  for (std::size_t k = 0; k < Pictures.FieldBackgrounds.size(); ++k) {
    Pictures.FieldBackgrounds[k] = Capture(panel, Layout.FieldRects[k]);
  }
  Pictures.PreviewBackground = Capture(panel, Layout.PreviewArea);
}

void SidePanel::DrawCounters(std::int32_t balls, std::int32_t level, std::int32_t score) {
  const std::array<std::int32_t, 3> values{balls, level, score};
  QImage& panel = painter_.Image2;
  // All fields share one height, that of the first.
  const int height = Pictures.FieldBackgrounds[0].size.height();
  for (std::size_t k = 0; k < values.size(); ++k) {
    const Rect& field = Layout.FieldRects[k];
    if (field.width() <= 0 || height <= 0) continue;
    // The field's background with the digits over it, as far as it lies on the panel.
    const Part part = PartOn(panel, field.left, field.top, field.width(), height);
    if (part.Empty()) continue;
    QImage work = CapturedPart(Pictures.FieldBackgrounds[k], part, ScaleOf(panel));
    DrawNumber(work, part, field.width(), QString::number(values[k]), Startup.DigitEdges,
               Pictures.DigitStrip);
    Blit(panel, static_cast<int>(field.left + part.left), static_cast<int>(field.top + part.top),
         part.Width(), part.Height(), work, 0, 0, Rop::Copy);
  }
}

void SidePanel::ShowPreviewBalls(const std::array<std::int32_t, 3>& colours) {
  for (std::size_t i = 0; i < colours.size(); ++i) {
    painter_.PaintPreviewBall(colours[i], Layout.PreviewCells[i].x, Layout.PreviewCells[i].y);
  }
}

void SidePanel::HidePreview() {
  const PanelCapture& background = Pictures.PreviewBackground;
  const Rect& area = Layout.PreviewArea;
  QImage& panel = painter_.Image2;
  const Part part = PartOn(panel, area.left, area.top, background.size.width(), background.size.height());
  if (part.Empty()) return;
  Blit(panel, static_cast<int>(area.left + part.left), static_cast<int>(area.top + part.top), part.Width(),
       part.Height(), CapturedPart(background, part, ScaleOf(panel)), 0, 0, Rop::Copy);
}

void SidePanel::DrawPlayFace(game::PlayFace face) {
  const int number = static_cast<int>(face);
  if (number < 1 || number > static_cast<int>(Pictures.PlayFaces.size())) return;
  DrawIntoPlayRect(Pictures.PlayFaces[number - 1]);
  shownFace_ = face;
  shownCaption_ = 0;
}

void SidePanel::DrawCaption(int icon) {
  if (icon < 1 || icon > static_cast<int>(Pictures.CaptionPictures.size())) return;
  DrawIntoPlayRect(Pictures.CaptionPictures[icon - 1]);
  shownFace_.reset();
  shownCaption_ = icon;
}

void SidePanel::RedrawPlayRect() {
  if (shownFace_) DrawPlayFace(*shownFace_);
  if (shownCaption_ != 0) DrawCaption(shownCaption_);
}

void SidePanel::DrawIntoPlayRect(const QImage& picture) {
  const Rect& button = Startup.PlayRect;
  Blit(painter_.Image2, button.left, button.top, button.width(), button.height(), picture, 0, 0, Rop::Copy);
}

}  // namespace quendrel::render
