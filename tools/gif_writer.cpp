#include "gif_writer.h"

#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <unordered_map>

namespace quendrel::tools {
namespace {

constexpr int kMaxColours = 256;

// ---------------------------------------------------------------------------
// Colour distance
// ---------------------------------------------------------------------------

// Channel weights of the squared colour distance. The eye is most sensitive
// to green and least to blue; these small integers approximate that well
// enough to pick palette colours and nearest matches.
constexpr std::array<int, 3> kChannelWeight = {3, 4, 2};

int Channel(QRgb c, int axis) {
  switch (axis) {
    case 0: return qRed(c);
    case 1: return qGreen(c);
    default: return qBlue(c);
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
std::vector<ColourCount> Histogram(const QImage& image) {
  std::unordered_map<QRgb, std::uint32_t> counts;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) ++counts[line[x] | 0xff000000u];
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
  int axis = 0;        // the channel with the widest weighted spread
  double spread = 0;   // that spread
};

Box MakeBox(const std::vector<ColourCount>& colours, std::size_t begin, std::size_t end) {
  Box box{begin, end, 0, 0, 0};
  std::array<int, 3> low = {255, 255, 255};
  std::array<int, 3> high = {0, 0, 0};
  for (std::size_t i = begin; i < end; ++i) {
    box.pixels += colours[i].count;
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], Channel(colours[i].rgb, axis));
      high[axis] = std::max(high[axis], Channel(colours[i].rgb, axis));
    }
  }
  for (int axis = 0; axis < 3; ++axis) {
    const double spread = (high[axis] - low[axis]) * std::sqrt(double(kChannelWeight[axis]));
    if (spread > box.spread) {
      box.spread = spread;
      box.axis = axis;
    }
  }
  return box;
}

// Which box to split next: wide boxes first, but a box that covers many
// pixels earns more colours than a wide box of a few stray pixels, so large
// smooth gradients get fine steps and tiny details still get their own hues.
double SplitPriority(const Box& box) {
  if (box.end - box.begin < 2) return -1.0;
  return box.spread * std::sqrt(double(box.pixels));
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
    for (int axis = 0; axis < 3; ++axis) sum[axis] += std::uint64_t(Channel(colours[i].rgb, axis)) * colours[i].count;
  }
  const auto mean = [&](int axis) { return int((sum[axis] + box.pixels / 2) / box.pixels); };
  return qRgb(mean(0), mean(1), mean(2));
}

// Up to `budget` colours standing for the given ones, by median cut.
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

// ---------------------------------------------------------------------------
// Mapping pixels to palette indices
// ---------------------------------------------------------------------------

// 8 x 8 Bayer matrix: thresholds 0..63 spread so that any run of equal
// thresholds is as far apart as possible.
constexpr std::array<std::array<std::uint8_t, 8>, 8> kBayer = {{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

// How one colour is shown: its nearest palette colour, the second nearest,
// and the share (0..64) of pixels that take the second one.
struct ColourMix {
  std::uint8_t nearest = 0;
  std::uint8_t second = 0;
  int share = 0;
};

ColourMix MixFor(QRgb colour, const std::vector<QRgb>& palette) {
  ColourMix mix;
  int best = -1;
  int next = -1;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int d = Distance(colour, palette[i]);
    if (best < 0 || d < best) {
      next = best;
      mix.second = mix.nearest;
      best = d;
      mix.nearest = static_cast<std::uint8_t>(i);
    } else if (next < 0 || d < next) {
      next = d;
      mix.second = static_cast<std::uint8_t>(i);
    }
  }
  if (best == 0 || next < 0) return mix;  // a palette colour: never dithered

  // Where the colour lies on the line from the nearest to the second nearest
  // palette colour, in the same weighted space as the distance.
  const QRgb a = palette[mix.nearest];
  const QRgb b = palette[mix.second];
  double along = 0;
  double length = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const double ab = Channel(b, axis) - Channel(a, axis);
    const double ac = Channel(colour, axis) - Channel(a, axis);
    along += kChannelWeight[axis] * ab * ac;
    length += kChannelWeight[axis] * ab * ab;
  }
  const double t = length > 0 ? std::clamp(along / length, 0.0, 1.0) : 0.0;
  mix.share = static_cast<int>(std::lround(t * 64.0));
  return mix;
}

std::vector<std::uint8_t> Indices(const QImage& image, const std::vector<QRgb>& palette, bool dither) {
  std::vector<std::uint8_t> indices;
  indices.reserve(std::size_t(image.width()) * std::size_t(image.height()));
  std::unordered_map<QRgb, ColourMix> mixes;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb colour = line[x] | 0xff000000u;
      auto found = mixes.find(colour);
      if (found == mixes.end()) found = mixes.emplace(colour, MixFor(colour, palette)).first;
      const ColourMix& mix = found->second;
      const bool take_second = dither && mix.share > kBayer[y % 8][x % 8];
      indices.push_back(take_second ? mix.second : mix.nearest);
    }
  }
  return indices;
}

// ---------------------------------------------------------------------------
// LZW compression as GIF defines it
// ---------------------------------------------------------------------------

constexpr int kMaxCodeBits = 12;
constexpr int kMaxCode = (1 << kMaxCodeBits) - 1;  // 4095

// Packs variable-width codes into bytes, least significant bit first.
class BitPacker {
 public:
  void Put(int code, int width) {
    buffer_ |= std::uint64_t(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      bytes_.push_back(static_cast<char>(buffer_ & 0xff));
      buffer_ >>= 8;
      bits_ -= 8;
    }
  }
  QByteArray Finish() {
    if (bits_ > 0) bytes_.push_back(static_cast<char>(buffer_ & 0xff));
    buffer_ = 0;
    bits_ = 0;
    return bytes_;
  }

 private:
  QByteArray bytes_;
  std::uint64_t buffer_ = 0;
  int bits_ = 0;
};

// Compresses palette indices (each below 2^min_code_size) into the LZW code
// stream of a GIF image, before it is cut into sub-blocks.
//
// Code widths must change exactly where the decoder changes them. A decoder
// adds one table entry per code it reads (none for the first code after a
// clear, but its table then starts one higher), and widens its codes when
// the next free entry reaches 2^width. Counting `next_code` up after every
// code written, the last one included, keeps the encoder in step with that.
QByteArray LzwCompress(const std::vector<std::uint8_t>& indices, int min_code_size) {
  const int clear_code = 1 << min_code_size;
  const int end_code = clear_code + 1;
  const int alphabet = 1 << min_code_size;

  // children[code * alphabet + index] is the entry for "code's string plus
  // index", or 0 when there is none (0 is never an added entry).
  std::vector<std::uint16_t> children(std::size_t(kMaxCode + 1) * alphabet, 0);
  int width = min_code_size + 1;
  int last_code = end_code;  // highest entry in the table
  BitPacker out;

  const auto reset = [&] {
    std::fill(children.begin(), children.end(), 0);
    width = min_code_size + 1;
    last_code = end_code;
  };
  // After a code is written the decoder's table grows by one entry.
  const auto grow = [&] {
    ++last_code;
    if (last_code >= (1 << width) && width < kMaxCodeBits) ++width;
  };

  out.Put(clear_code, width);
  int prefix = -1;
  for (const std::uint8_t index : indices) {
    if (prefix < 0) {
      prefix = index;
      continue;
    }
    std::uint16_t& child = children[std::size_t(prefix) * alphabet + index];
    if (child != 0) {
      prefix = child;
      continue;
    }
    out.Put(prefix, width);
    grow();
    child = static_cast<std::uint16_t>(last_code);
    if (last_code == kMaxCode) {
      // The table is full: start afresh rather than keep a stale dictionary.
      out.Put(clear_code, width);
      reset();
    }
    prefix = index;
  }
  if (prefix >= 0) {
    out.Put(prefix, width);
    grow();
  }
  out.Put(end_code, width);
  return out.Finish();
}

void PutWord(QByteArray& out, int value) {
  out.append(static_cast<char>(value & 0xff));
  out.append(static_cast<char>((value >> 8) & 0xff));
}

}  // namespace

std::vector<QRgb> GifPalette(const QImage& image, const GifOptions& options) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::vector<QRgb> palette;
  for (const QRgb c : options.exact_colours) {
    const QRgb opaque = c | 0xff000000u;
    if (std::find(palette.begin(), palette.end(), opaque) == palette.end() &&
        static_cast<int>(palette.size()) < kMaxColours) {
      palette.push_back(opaque);
    }
  }
  // The exact colours are in the palette already; the cut works on the rest.
  std::vector<ColourCount> rest = Histogram(rgb);
  std::erase_if(rest, [&](const ColourCount& c) {
    return std::find(palette.begin(), palette.end(), c.rgb) != palette.end();
  });
  const std::vector<QRgb> cut = MedianCut(std::move(rest), kMaxColours - static_cast<int>(palette.size()));
  palette.insert(palette.end(), cut.begin(), cut.end());
  if (palette.empty()) palette.push_back(qRgb(0, 0, 0));
  return palette;
}

QByteArray EncodeGif(const QImage& image, const GifOptions& options) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const std::vector<QRgb> palette = GifPalette(rgb, options);

  // The colour table holds 2^bits entries; bits is at least 1.
  int bits = 1;
  while ((1 << bits) < static_cast<int>(palette.size())) ++bits;
  // LZW needs at least 2 bits per index, even for a two-colour table.
  const int min_code_size = std::max(2, bits);

  QByteArray out;
  out.append("GIF89a", 6);

  // Logical screen: the picture's size, a global colour table of 2^bits
  // entries with bits of colour resolution, background entry 0, square pixels.
  PutWord(out, rgb.width());
  PutWord(out, rgb.height());
  out.append(static_cast<char>(0x80 | ((bits - 1) << 4) | (bits - 1)));
  out.append('\0');
  out.append('\0');
  for (int i = 0; i < (1 << bits); ++i) {
    const QRgb c = i < static_cast<int>(palette.size()) ? palette[i] : qRgb(0, 0, 0);
    out.append(static_cast<char>(qRed(c)));
    out.append(static_cast<char>(qGreen(c)));
    out.append(static_cast<char>(qBlue(c)));
  }

  // The one image: covering the screen, no local table, not interlaced.
  out.append(',');
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, rgb.width());
  PutWord(out, rgb.height());
  out.append('\0');

  out.append(static_cast<char>(min_code_size));
  const QByteArray codes = LzwCompress(Indices(rgb, palette, options.dither), min_code_size);
  for (qsizetype at = 0; at < codes.size(); at += 255) {
    const qsizetype length = std::min<qsizetype>(255, codes.size() - at);
    out.append(static_cast<char>(length));
    out.append(codes.constData() + at, length);
  }
  out.append('\0');  // end of the image data
  out.append(';');   // trailer
  return out;
}

bool WriteGif(const QImage& image, const QString& path, const GifOptions& options) {
  const QByteArray bytes = EncodeGif(image, options);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) return false;
  return file.commit();
}

}  // namespace quendrel::tools
