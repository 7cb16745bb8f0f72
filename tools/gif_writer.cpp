// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gif_writer.h"

#include "files/data_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace quendrel::tools {
namespace {

constexpr int kMaxColours = 256;

// Channel weights of the squared colour distance. The eye is most sensitive
// to green and least to blue; these small integers approximate that well
// enough to pick palette colours and nearest matches.
constexpr std::array<int, 3> kChannelWeight = {3, 4, 2};

int Channel(QRgb c, int axis) {
  switch (axis) {
    case 0:
      return qRed(c);
    case 1:
      return qGreen(c);
    default:
      return qBlue(c);
  }
}

int Distance(QRgb a, QRgb b) {
  int sum = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const int d = Channel(a, axis) - Channel(b, axis);
    sum += kChannelWeight[axis] * d * d;
  }
  return sum;
}

// ---------------------------------------------------------------------------
// Palette: exact colours plus median cut
// ---------------------------------------------------------------------------

struct ColourCount {
  QRgb rgb;
  std::uint32_t count;
};

// Every colour of the picture with its pixel count, sorted by colour value so
// the result does not depend on hash-table order.
std::vector<ColourCount> Histogram(const QImage& rgb) {
  std::unordered_map<QRgb, std::uint32_t> counts;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) ++counts[line[x] | 0xff000000u];
  }
  std::vector<ColourCount> colours;
  colours.reserve(counts.size());
  for (const auto& [rgb, count] : counts) colours.push_back({rgb, count});
  std::sort(colours.begin(), colours.end(),
            [](const ColourCount& a, const ColourCount& b) { return a.rgb < b.rgb; });
  return colours;
}

// A box of the median cut: a run of the colour list.
struct Box {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::uint64_t pixels = 0;
  int axis = 0;      // the channel with the widest weighted spread
  double error = 0;  // the weighted squared distance of its pixels from their mean
};

Box MakeBox(const std::vector<ColourCount>& colours, std::size_t begin, std::size_t end) {
  Box box{begin, end, 0, 0, 0};
  std::array<double, 3> sum = {0, 0, 0};
  std::array<double, 3> squares = {0, 0, 0};
  for (std::size_t i = begin; i < end; ++i) {
    box.pixels += colours[i].count;
    for (int axis = 0; axis < 3; ++axis) {
      const double c = Channel(colours[i].rgb, axis);
      sum[axis] += c * colours[i].count;
      squares[axis] += c * c * colours[i].count;
    }
  }
  double widest = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const double spread = kChannelWeight[axis] * (squares[axis] - sum[axis] * sum[axis] / double(box.pixels));
    box.error += spread;
    if (spread > widest) {
      widest = spread;
      box.axis = axis;
    }
  }
  return box;
}

// Which box to split next: the one whose pixels lie farthest from its mean
// colour in all. A large smooth gradient so gets fine steps, and a small
// saturated detail far from its neighbours still earns a colour of its own.
double SplitPriority(const Box& box) {
  if (box.end - box.begin < 2) return -1.0;
  return box.error;
}

// Splits the box at the pixel median of its widest channel.
std::pair<Box, Box> Split(std::vector<ColourCount>& colours, const Box& box) {
  const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.begin);
  const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
  std::sort(first, last, [axis = box.axis](const ColourCount& a, const ColourCount& b) {
    const int ca = Channel(a.rgb, axis);
    const int cb = Channel(b.rgb, axis);
    return ca != cb ? ca < cb : a.rgb < b.rgb;
  });
  std::uint64_t seen = 0;
  std::size_t cut = box.begin + 1;
  for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
    seen += colours[i].count;
    cut = i + 1;
    if (2 * seen >= box.pixels) break;
  }
  return {MakeBox(colours, box.begin, cut), MakeBox(colours, cut, box.end)};
}

QRgb MeanColour(const std::vector<ColourCount>& colours, const Box& box) {
  std::array<std::uint64_t, 3> sum = {0, 0, 0};
  for (std::size_t i = box.begin; i < box.end; ++i) {
    for (int axis = 0; axis < 3; ++axis)
      sum[axis] += std::uint64_t(Channel(colours[i].rgb, axis)) * colours[i].count;
  }
  const auto mean = [&](int axis) { return int((sum[axis] + box.pixels / 2) / box.pixels); };
  return qRgb(mean(0), mean(1), mean(2));
}

// Up to `budget` colours standing for the given ones: all of them when they
// fit, else by median cut.
std::vector<QRgb> MedianCut(std::vector<ColourCount> colours, int budget) {
  std::vector<QRgb> palette;
  if (colours.empty() || budget <= 0) return palette;
  if (static_cast<int>(colours.size()) <= budget) {
    for (const ColourCount& c : colours) palette.push_back(c.rgb);
    return palette;
  }
  std::vector<Box> boxes = {MakeBox(colours, 0, colours.size())};
  while (static_cast<int>(boxes.size()) < budget) {
    const auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
      return SplitPriority(a) < SplitPriority(b);
    });
    if (SplitPriority(*widest) < 0) break;  // every box holds a single colour
    const auto [left, right] = Split(colours, *widest);
    *widest = left;
    boxes.push_back(right);
  }
  for (const Box& box : boxes) palette.push_back(MeanColour(colours, box));
  return palette;
}

// The exact colours first, then the cut of the rest; never empty.
std::vector<QRgb> Palette(const QImage& rgb, const std::vector<QRgb>& exact_colours) {
  std::vector<QRgb> palette;
  for (const QRgb c : exact_colours) {
    const QRgb opaque = c | 0xff000000u;
    if (std::find(palette.begin(), palette.end(), opaque) == palette.end() &&
        static_cast<int>(palette.size()) < kMaxColours) {
      palette.push_back(opaque);
    }
  }
  std::vector<ColourCount> rest = Histogram(rgb);
  std::erase_if(rest, [&](const ColourCount& c) {
    return std::find(palette.begin(), palette.end(), c.rgb) != palette.end();
  });
  const std::vector<QRgb> cut = MedianCut(std::move(rest), kMaxColours - static_cast<int>(palette.size()));
  palette.insert(palette.end(), cut.begin(), cut.end());
  if (palette.empty()) palette.push_back(qRgb(0, 0, 0));
  return palette;
}

GifPixelType Nearest(QRgb colour, const std::vector<QRgb>& palette) {
  const auto closer = [colour](QRgb a, QRgb b) { return Distance(colour, a) < Distance(colour, b); };
  return static_cast<GifPixelType>(std::min_element(palette.begin(), palette.end(), closer) -
                                   palette.begin());
}

// Each pixel's nearest palette entry, row by row. No dithering: flat areas
// stay flat, and the cut's fine steps keep gradients smooth without it.
std::vector<GifPixelType> Indices(const QImage& rgb, const std::vector<QRgb>& palette) {
  std::vector<GifPixelType> indices;
  indices.reserve(std::size_t(rgb.width()) * std::size_t(rgb.height()));
  std::unordered_map<QRgb, GifPixelType> nearest;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb colour = line[x] | 0xff000000u;
      auto found = nearest.find(colour);
      if (found == nearest.end()) found = nearest.emplace(colour, Nearest(colour, palette)).first;
      indices.push_back(found->second);
    }
  }
  return indices;
}

// ---------------------------------------------------------------------------
// Encoding, by giflib
// ---------------------------------------------------------------------------

// giflib's output function: appends to the byte array the file was opened on.
int Append(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
  return length;
}

// The colour table as giflib takes it: a power of two entries, at least two.
ColorMapObject* ColourMap(const std::vector<QRgb>& palette) {
  std::vector<GifColorType> table(std::size_t{1} << GifBitSize(static_cast<int>(palette.size())),
                                  GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < palette.size(); ++i) {
    table[i] = {static_cast<GifByteType>(qRed(palette[i])), static_cast<GifByteType>(qGreen(palette[i])),
                static_cast<GifByteType>(qBlue(palette[i]))};
  }
  return GifMakeMapObject(static_cast<int>(table.size()), table.data());
}

}  // namespace

QByteArray EncodeGif(const QImage& image, const std::vector<QRgb>& exact_colours) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const std::vector<QRgb> palette = Palette(rgb, exact_colours);
  std::vector<GifPixelType> indices = Indices(rgb, palette);
  ColorMapObject* map = ColourMap(palette);

  QByteArray bytes;
  int error = 0;
  GifFileType* gif = map ? EGifOpen(&bytes, Append, &error) : nullptr;
  // One image covering the screen, in the global table, not interlaced.
  bool ok = gif && EGifPutScreenDesc(gif, rgb.width(), rgb.height(), 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, rgb.width(), rgb.height(), false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < rgb.height(); ++y) {
    ok = EGifPutLine(gif, indices.data() + std::size_t(y) * std::size_t(rgb.width()), rgb.width()) == GIF_OK;
  }
  // Closing writes the trailer, and frees the file even after a failure.
  if (gif && EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  GifFreeMapObject(map);
  return ok ? bytes : QByteArray();
}

bool WriteGif(const QImage& image, const QString& path, const std::vector<QRgb>& exact_colours) {
  const QByteArray bytes = EncodeGif(image, exact_colours);
  return !bytes.isEmpty() && files::WriteDataFile(path, bytes);
}

}  // namespace quendrel::tools
