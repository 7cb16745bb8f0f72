// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Block operations on pictures, pixel by pixel and clipped at every edge: the
// few raster operations the ball drawing is built from. Images are
// QImage::Format_RGB32; AND, OR and NOT act on the colour bits. Also the
// decoding of pictures from files, within a size bound.
//
// A picture "at scale s" holds s x s pixels for every logical pixel and has
// devicePixelRatio() s; its logical size is its pixel size divided by s. All
// positions and sizes the game deals in are logical; the block operations
// work on the pixels underneath.

#include "render/picture_geometry.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>

namespace quendrel::render {

enum class Rop {
  Copy,          // dst = src
  And,           // dst = dst AND src
  Or,            // dst = dst OR src
  SrcAndNotDst,  // dst = src AND NOT dst
};

// Combines the w x h block of src at (sx, sy) into dst at (dx, dy), all in
// logical pixels; src and dst are at the same scale, and the block covers
// s x s pixels per logical pixel. Pixels whose source or destination lies
// outside its image are left alone. Any int is a valid offset or size: the
// clipping cannot overflow.
void Blit(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy, Rop rop);

// A new RGB32 image of the given logical size at the given scale, filled with
// one colour.
QImage NewImage(int width, int height, QRgb fill = qRgb(0, 0, 0), int scale = 1);

// ScaleOf and LogicalSize of a picture: see render/picture_geometry.h.

// The largest working scale.
inline constexpr int kMaxWorkingScale = 3;

// The scale the game's pictures are kept at for a screen of the given device
// pixel ratio: the ratio rounded up to a whole factor, 1..kMaxWorkingScale.
// A fractional ratio is drawn from the next larger pictures, scaled down.
int WorkingScale(qreal devicePixelRatio);

// The working scale of the screen new windows open on (the primary screen);
// 1 when there is none.
int StartScreenScale();

// The largest picture read from a file, in pixels each way: many times what
// the game ever shows of one (the side panel is 313 x 577, the board 385 x
// 577), and at most 64 MB once decoded.
inline constexpr int kMaxPictureSide = 4096;

// A picture decoded from the bytes of a file.
struct DecodedPicture {
  QImage image;           // null when refused or unreadable
  QSize size;             // as the picture declares it; invalid when it does not say
  bool tooLarge = false;  // refused for its size
  QString error;          // the decoder's reason when the picture cannot be read
};

// Decodes the first image in bytes with the decoder for format, or (with
// detectFormat) with whichever decoder recognises the bytes, trying format
// first. A picture larger than kMaxPictureSide either way, or of more than
// maxPixels pixels, is refused; when its header tells the size, before any
// pixel is decoded.
DecodedPicture DecodePicture(const QByteArray& bytes, const QByteArray& format, bool detectFormat,
                             std::int64_t maxPixels = std::int64_t{kMaxPictureSide} * kMaxPictureSide);

}  // namespace quendrel::render
