#pragma once
// A small GIF89a encoder for the skin generator: Qt reads GIF pictures but
// cannot write them, and a skin may serve its panel background as a GIF.
//
// One frame, one global palette of at most 256 colours. When the picture has
// more colours than that, the palette is chosen by median cut and colours not
// in it are rendered by ordered dithering between their two nearest palette
// colours. A pixel whose colour is in the palette is never dithered, so flat
// areas painted in a palette colour stay exactly that colour.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace quendrel::tools {

struct GifOptions {
  // Mix colours not in the palette by an 8 x 8 ordered pattern; without it
  // every pixel takes its nearest palette colour.
  bool dither = true;
  // Colours the palette must hold exactly (at most 256), e.g. a background
  // that other pictures are matched against.
  std::vector<QRgb> exact_colours;
};

// The picture (alpha ignored) as the bytes of a GIF89a file.
QByteArray EncodeGif(const QImage& image, const GifOptions& options = {});

// Writes EncodeGif(image, options) to path; false when the file cannot be written.
bool WriteGif(const QImage& image, const QString& path, const GifOptions& options = {});

// The palette the encoder would use for the picture: the exact colours first,
// then the rest; at most 256 entries. Exposed so callers can check what a
// colour will become.
std::vector<QRgb> GifPalette(const QImage& image, const GifOptions& options = {});

}  // namespace quendrel::tools
