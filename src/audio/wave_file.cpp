// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/wave_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace quendrel::audio {
namespace {

// Sample formats of the "fmt " chunk that the mixer's wave reader decodes.
enum FormatTag : std::uint16_t {
  kPcm = 0x0001,
  kMsAdpcm = 0x0002,
  kIeeeFloat = 0x0003,
  kALaw = 0x0006,
  kMuLaw = 0x0007,
  kImaAdpcm = 0x0011,
  kExtensible = 0xFFFE,
};

std::uint32_t Le(const QByteArray& b, qsizetype at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(b[at + i]);
  return value;
}

struct Chunk {
  qsizetype body;  // where its data begins
  qsizetype size;  // its length, cut to what the file holds
};

// The first chunk with the given name after the 12-byte RIFF header.
std::optional<Chunk> FindChunk(const QByteArray& b, const char* name) {
  qsizetype at = 12;
  while (at + 8 <= b.size()) {
    const qsizetype size = Le(b, at + 4, 4);
    const qsizetype body = at + 8;
    if (b.mid(at, 4) == name) return Chunk{body, std::min(size, b.size() - body)};
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

// The 14 bytes that follow the tag in the sub-format of an extensible
// header, the same for every format the mixer decodes.
constexpr char kSubFormatTail[] = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";

// The sample format's own tag: an extensible header carries it in the first
// two bytes of its sub-format, a GUID that the mixer's reader compares whole.
std::optional<std::uint16_t> SampleFormat(const QByteArray& b, const Chunk& fmt) {
  const std::uint16_t tag = Le(b, fmt.body, 2);
  if (tag != kExtensible) return tag;
  if (fmt.size < 40) return std::nullopt;
  if (b.mid(fmt.body + 26, 14) != QByteArray(kSubFormatTail, 14)) return std::nullopt;
  return Le(b, fmt.body + 24, 2);
}

bool DecodableFormat(std::uint16_t tag, int bits) {
  switch (tag) {
    case kPcm:
      return bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kIeeeFloat:
      return bits == 32;
    case kALaw:
    case kMuLaw:
      return bits == 8;
    case kMsAdpcm:
    case kImaAdpcm:
      return bits == 4;
    default:
      return false;
  }
}

}  // namespace

bool IsWaveFile(const QByteArray& bytes) {
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return false;
  const std::optional<Chunk> fmt = FindChunk(bytes, "fmt ");
  if (!fmt || fmt->size < 16) return false;
  const std::optional<std::uint16_t> tag = SampleFormat(bytes, *fmt);
  const std::uint32_t channels = Le(bytes, fmt->body + 2, 2);
  const std::uint32_t rate = Le(bytes, fmt->body + 4, 4);
  const std::uint32_t blockAlign = Le(bytes, fmt->body + 12, 2);
  const int bits = static_cast<int>(Le(bytes, fmt->body + 14, 2));
  if (!tag || !DecodableFormat(*tag, bits) || channels == 0 || rate == 0 || blockAlign == 0) return false;
  // Some sound: at least one whole block of samples.
  const std::optional<Chunk> data = FindChunk(bytes, "data");
  return data && data->size >= static_cast<qsizetype>(blockAlign);
}

}  // namespace quendrel::audio
