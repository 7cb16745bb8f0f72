#pragma once
// Block operations on pictures, pixel by pixel and clipped at every edge: the
// few raster operations the ball drawing is built from. Images are
// QImage::Format_RGB32; AND, OR and NOT act on the colour bits.

#include <QImage>

namespace quendrel::render {

enum class Rop {
  Copy,          // dst = src
  And,           // dst = dst AND src
  Or,            // dst = dst OR src
  SrcAndNotDst,  // dst = src AND NOT dst
};

// Combines the w x h block of src at (sx, sy) into dst at (dx, dy). Pixels
// whose source or destination lies outside its image are left alone.
void Blit(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy, Rop rop);

// A new RGB32 image of the given size, filled with one colour.
QImage NewImage(int width, int height, QRgb fill = qRgb(0, 0, 0));

}  // namespace quendrel::render
