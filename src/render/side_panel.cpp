#include "render/side_panel.h"

#include "render/raster.h"

#include <algorithm>

namespace quendrel::render {
namespace {

constexpr int kBall = 32;
constexpr int kStripWidth = 352;      // cells 1..11 of the ball strip
constexpr int kFirstJokerX = 353;     // the joker frames follow the strip, one column apart
constexpr int kTileSize = 128;

// A new picture of the part of image inside rect; null for an empty rectangle.
QImage Capture(const QImage& image, const Rect& rect) {
  if (rect.width() <= 0 || rect.height() <= 0) return {};
  QImage picture = NewImage(rect.width(), rect.height());
  Blit(picture, 0, 0, rect.width(), rect.height(), image, rect.left, rect.top, Rop::Copy);
  return picture;
}

// Glyph number of a digit: 1..9 for "1".."9", 10 for "0"; 0 for no digit.
int GlyphOf(QChar c) {
  if (c == u'0') return 10;
  if (c >= u'1' && c <= u'9') return c.unicode() - u'0';
  return 0;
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
  Blit(panel, 0, 0, BoardPainter::kPanelWidth, BoardPainter::kPanelHeight, store.BGRight, 0, 0, Rop::Copy);
  Blit(painter_.Red, 0, 0, kStripWidth, kBall, store.Balls256, 0, 0, Rop::Copy);
  for (int k = 0; k < static_cast<int>(painter_.JokerImages.size()); ++k) {
    Blit(painter_.JokerImages[k], 0, 0, kBall, kBall, store.Balls256, kFirstJokerX + kBall * k, 0, Rop::Copy);
  }
  Blit(painter_.les0, 0, 0, kTileSize, kTileSize, store.fon1, 0, 0, Rop::Copy);

  Pictures.CaptionPictures = {store.About_t, store.help_t, store.sound_t, store.opti_t, store.Exit_t};
  Pictures.PlayFaces = {store.play1, store.stop1, store.play2, store.stop2};
  Pictures.IconPictures = {store.about1, store.about2, store.help1, store.help2, store.sound1,
                           store.sound2, store.opti1, store.opti2, store.exit1, store.exit2};
  Pictures.DigitStrip = store.digits;
  // Taken after the background is painted and before any number or ball is
  // drawn, so they hold the bare panel.
  for (std::size_t k = 0; k < Pictures.FieldBackgrounds.size(); ++k) {
    Pictures.FieldBackgrounds[k] = Capture(panel, Layout.FieldRects[k]);
  }
  Pictures.PreviewBackground = Capture(panel, Layout.PreviewArea);
}

QImage SidePanel::NumberPicture(int field, const QString& digits, int width, int height) const {
  QImage work = NewImage(width, height);
  Blit(work, 0, 0, width, height, Pictures.FieldBackgrounds[field], 0, 0, Rop::Copy);
  // Right-aligned: the last digit ends at the right edge and each digit goes
  // left of the one after it. 64-bit, so odd glyph edges cannot overflow.
  const auto& edges = Startup.DigitEdges;
  std::int64_t x = width;
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    const int glyph = GlyphOf(digits[i]);
    if (glyph == 0) continue;
    const std::int64_t glyphWidth = std::int64_t{edges[glyph]} - edges[glyph - 1];
    DrawGlyph(work, x - glyphWidth, glyphWidth, edges[glyph - 1]);
    x -= glyphWidth;
  }
  return work;
}

void SidePanel::DrawGlyph(QImage& work, std::int64_t left, std::int64_t width, std::int32_t stripLeft) const {
  // Only the columns inside the work picture; digits starting left of it show
  // their right part, or nothing.
  const std::int64_t from = std::max<std::int64_t>(left, 0);
  const std::int64_t to = std::min<std::int64_t>(left + width, work.width());
  if (from >= to) return;
  Blit(work, static_cast<int>(from), 0, static_cast<int>(to - from), work.height(), Pictures.DigitStrip,
       static_cast<int>(stripLeft + (from - left)), 0, Rop::Copy);
}

void SidePanel::DrawCounters(std::int32_t balls, std::int32_t level, std::int32_t score) {
  const std::array<std::int32_t, 3> values{balls, level, score};
  // All fields share one height, that of the first.
  const int height = Pictures.FieldBackgrounds[0].height();
  for (std::size_t k = 0; k < values.size(); ++k) {
    const Rect& field = Layout.FieldRects[k];
    if (field.width() <= 0 || height <= 0) continue;
    const QImage work = NumberPicture(static_cast<int>(k), QString::number(values[k]), field.width(), height);
    Blit(painter_.Image2, field.left, field.top, work.width(), work.height(), work, 0, 0, Rop::Copy);
  }
}

void SidePanel::ShowPreviewBalls(const std::array<std::int32_t, 3>& colours) {
  for (std::size_t i = 0; i < colours.size(); ++i) {
    painter_.PaintPreviewBall(colours[i], Layout.PreviewCells[i].x, Layout.PreviewCells[i].y);
  }
}

void SidePanel::HidePreview() {
  const QImage& background = Pictures.PreviewBackground;
  Blit(painter_.Image2, Layout.PreviewArea.left, Layout.PreviewArea.top, background.width(), background.height(),
       background, 0, 0, Rop::Copy);
}

void SidePanel::DrawPlayFace(int face) {
  if (face < 1 || face > static_cast<int>(Pictures.PlayFaces.size())) return;
  DrawIntoPlayRect(Pictures.PlayFaces[face - 1]);
}

void SidePanel::DrawCaption(int icon) {
  if (icon < 1 || icon > static_cast<int>(Pictures.CaptionPictures.size())) return;
  DrawIntoPlayRect(Pictures.CaptionPictures[icon - 1]);
}

void SidePanel::DrawIntoPlayRect(const QImage& picture) {
  const Rect& button = Startup.PlayRect;
  Blit(painter_.Image2, button.left, button.top, button.width(), button.height(), picture, 0, 0, Rop::Copy);
}

}  // namespace quendrel::render
