#include "render/board_painter.h"

#include "render/raster.h"
#include "settings/data_file.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace quendrel::render {
namespace {

constexpr int kBall = 32;

// The picture at path as a background tile; null when it cannot be read. The
// board shows at most its own size of the tile (erasing a ball may read past
// it, but only for pixels that fall off the board), so the rest of a larger
// picture is cut off: the board looks the same and the doubled tile stays small.
QImage ReadTile(const QString& path) {
  const std::optional<QByteArray> bytes = settings::ReadDataFile(path, settings::kPictureFileCap);
  if (!bytes) return {};
  // The extension is a hint; the bytes decide.
  const QImage picture = DecodePicture(*bytes, QFileInfo(path).suffix().toLatin1(), true).image;
  if (picture.isNull()) return {};
  return picture
      .copy(0, 0, std::min(picture.width(), BoardPainter::kBoardWidth),
            std::min(picture.height(), BoardPainter::kBoardHeight))
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

BoardPainter::BoardPainter()
    : les1(NewImage(kBoardWidth, kBoardHeight)),
      Image2(NewImage(kPanelWidth, kPanelHeight)),
      Red(NewImage(358, 33)),
      blackb(NewImage(80, 80)),
      Image1(NewImage(105, 105)),
      les0(NewImage(128, 128)),
      Les(NewImage(256, 256)) {
  for (QImage& frame : JokerImages) frame = NewImage(kBall, kBall);
}

void BoardPainter::PaintOn(QImage& surface, int colour, int x, int y) {
  // Board outside the silhouette, black inside.
  Blit(blackb, 0, 0, kBall, kBall, Red, StripCellX(kMaskCell), 0, Rop::Copy);
  Blit(blackb, 0, 0, kBall, kBall, surface, x, y, Rop::And);
  // The sprite is black outside the silhouette, so OR puts it in the hole.
  if (colour == 9) {
    JokerFrame = (JokerFrame + 1) % 6;
    Blit(blackb, 0, 0, kBall, kBall, JokerImages[JokerFrame], 0, 0, Rop::Or);
  } else {
    Blit(blackb, 0, 0, kBall, kBall, Red, StripCellX(colour), 0, Rop::Or);
  }
  Blit(surface, x, y, kBall, kBall, blackb, 0, 0, Rop::Copy);
}

void BoardPainter::EraseBall(int /*colour*/, int x, int y) {
  const int u = x % les0.width();
  const int v = y % les0.height();
  Blit(blackb, 0, 0, kBall, kBall, Red, StripCellX(kMaskCell), 0, Rop::Copy);
  Blit(blackb, 0, 0, kBall, kBall, les1, x, y, Rop::And);
  // Background inside the silhouette, black outside.
  Blit(Image1, 0, 0, kBall, kBall, Red, StripCellX(kMaskCell), 0, Rop::Copy);
  Blit(Image1, 0, 0, kBall, kBall, Les, u, v, Rop::SrcAndNotDst);
  Blit(blackb, 0, 0, kBall, kBall, Image1, 0, 0, Rop::Or);
  Blit(les1, x, y, kBall, kBall, blackb, 0, 0, Rop::Copy);
}

void BoardPainter::TileBackground() {
  if (!BackgroundPicture.isEmpty()) {
    const QImage picture = ReadTile(BackgroundPicture);
    if (!picture.isNull()) les0 = picture;
  }
  const int w = les0.width();
  const int h = les0.height();
  Les = NewImage(w >= kBall ? 2 * w : 64, h >= kBall ? 2 * h : 64);
  for (int i = 0; i <= Les.width() / w; ++i) {
    for (int j = 0; j <= Les.height() / h; ++j) Blit(Les, i * w, j * h, w, h, les0, 0, 0, Rop::Copy);
  }
  for (int i = 0; i <= kBoardWidth / w; ++i) {
    for (int j = 0; j <= kBoardHeight / h; ++j) Blit(les1, i * w, j * h, w, h, Les, 0, 0, Rop::Copy);
  }
}

}  // namespace quendrel::render
