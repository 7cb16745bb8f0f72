// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/midi_file.h"

#include <algorithm>
#include <vector>

namespace quendrel::audio {
namespace {

constexpr std::uint32_t kDefaultTempo = 500000;  // microseconds per quarter note (120 bpm)

// Reads big-endian numbers and variable-length quantities, refusing to read
// past the end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  std::optional<std::uint32_t> Number(int byteCount) {
    if (Remaining() < static_cast<std::size_t>(byteCount)) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < byteCount; ++i) value = value << 8 | bytes_[pos_++];
    return value;
  }

  // At most four bytes, seven bits each, as the file format allows.
  std::optional<std::uint32_t> VarLen() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      if (AtEnd()) return std::nullopt;
      const std::uint8_t byte = bytes_[pos_++];
      value = value << 7 | (byte & 0x7F);
      if (!(byte & 0x80)) return value;
    }
    return std::nullopt;
  }

  std::optional<std::span<const std::uint8_t>> Take(std::size_t count) {
    if (Remaining() < count) return std::nullopt;
    auto part = bytes_.subspan(pos_, count);
    pos_ += count;
    return part;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

struct TempoChange {
  std::uint64_t tick;
  std::uint32_t microsPerQuarter;
};

struct TrackTiming {
  std::uint64_t endTick = 0;  // of "End of Track", or else of the last event
  bool ended = false;         // "End of Track" was read
  std::vector<TempoChange> tempos;
};

int DataBytesOf(std::uint8_t status) {
  const int kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;  // program change, channel pressure
}

// The lengths the synthesizer insists on for the meta events it reads; it
// refuses a file with any other.
std::optional<std::size_t> FixedMetaSize(std::uint32_t type) {
  switch (type) {
    case 0x2F:
      return 0;  // End of Track
    case 0x51:
      return 3;  // Set Tempo
    case 0x54:
      return 5;  // SMPTE Offset
    case 0x58:
      return 4;  // Time Signature
    case 0x59:
      return 2;  // Key Signature
    default:
      return std::nullopt;
  }
}

// What a meta event read says: the track goes on or has ended, or the
// synthesizer would refuse the file.
enum class MetaEvent { Refused, Read, EndOfTrack };

// The rest of a meta event, after its 0xFF at `tick`: its length checked, a
// tempo or the end of the track noted in timing.
MetaEvent ReadMetaEvent(ByteReader& in, std::uint64_t tick, TrackTiming& timing) {
  const auto type = in.Number(1);
  const auto size = type ? in.VarLen() : std::nullopt;
  const auto data = size ? in.Take(*size) : std::nullopt;
  if (!data) return MetaEvent::Refused;
  const auto fixedSize = FixedMetaSize(*type);
  if (fixedSize && data->size() != *fixedSize) return MetaEvent::Refused;
  if (*type == 0x2F) {
    timing.endTick = tick;
    timing.ended = true;
    return MetaEvent::EndOfTrack;
  }
  if (*type == 0x51) {
    const std::uint32_t tempo = (*data)[0] << 16 | (*data)[1] << 8 | (*data)[2];
    if (tempo == 0) return MetaEvent::Refused;
    timing.tempos.push_back({tick, tempo});
  }
  return MetaEvent::Read;
}

// The data bytes of a channel message whose first byte (a status, or the
// first data byte under running status) was read; false when the
// synthesizer would refuse it.
bool ReadChannelMessage(ByteReader& in, std::uint8_t byte, std::uint8_t& runningStatus) {
  const bool running = byte < 0x80;
  if (running && runningStatus == 0) return false;
  if (!running) runningStatus = byte;
  for (int i = running ? 1 : 0; i < DataBytesOf(runningStatus); ++i) {
    const auto data = in.Number(1);
    if (!data || *data >= 0x80) return false;
  }
  return true;
}

// Walks every event of one track chunk up to its "End of Track" or, failing
// that, to the chunk's end: the track then ends with its last whole event,
// as the synthesizer plays it.
std::optional<TrackTiming> ScanTrack(std::span<const std::uint8_t> chunk) {
  ByteReader in(chunk);
  TrackTiming timing;
  std::uint64_t tick = 0;
  std::uint8_t runningStatus = 0;
  while (!in.AtEnd()) {
    const auto delta = in.VarLen();
    const auto first = in.Number(1);
    if (!delta || !first) return std::nullopt;
    tick += *delta;
    const auto byte = static_cast<std::uint8_t>(*first);
    if (byte == 0xFF) {  // meta event
      const MetaEvent meta = ReadMetaEvent(in, tick, timing);
      if (meta == MetaEvent::Refused) return std::nullopt;
      // End of Track; bytes after it are ignored, as players do.
      if (meta == MetaEvent::EndOfTrack) return timing;
      runningStatus = 0;        // meta and system exclusive events cancel running status
    } else if (byte == 0xF0) {  // system exclusive
      const auto size = in.VarLen();
      if (!size || !in.Take(*size)) return std::nullopt;
      runningStatus = 0;
    } else if (byte > 0xF0) {
      // Escaped, system common and real-time messages: the synthesizer
      // refuses a file holding any of them.
      return std::nullopt;
    } else if (!ReadChannelMessage(in, byte, runningStatus)) {
      return std::nullopt;
    }
    timing.endTick = tick;
  }
  return timing;
}

// Division word of the header: ticks per quarter note. A division in SMPTE
// frames (its top bit set) is refused, as the synthesizer does not play it.
struct TimeBase {
  double ticksPerQuarter = 0;
};

std::optional<TimeBase> ReadDivision(std::uint32_t division) {
  if (division & 0x8000 || division == 0) return std::nullopt;
  return TimeBase{static_cast<double>(division)};
}

// Playing times are summed in floating point, which no tick count or tempo
// can overflow, and saturate on the way back to whole microseconds.
std::chrono::microseconds Saturated(double micros) {
  const auto longest = static_cast<double>(kLongestMidiLength.count());
  if (!(micros < longest)) return kLongestMidiLength;
  return std::chrono::microseconds(static_cast<std::int64_t>(micros + 0.5));
}

std::chrono::microseconds PlayingTime(const TimeBase& base, std::uint64_t endTick,
                                      std::vector<TempoChange> tempos) {
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  double micros = 0;
  std::uint64_t tick = 0;
  std::uint32_t tempo = kDefaultTempo;
  for (const TempoChange& change : tempos) {
    if (change.tick >= endTick) break;
    micros += static_cast<double>(change.tick - tick) * tempo / base.ticksPerQuarter;
    tick = change.tick;
    tempo = change.microsPerQuarter;
  }
  micros += static_cast<double>(endTick - tick) * tempo / base.ticksPerQuarter;
  return Saturated(micros);
}

}  // namespace

std::optional<MidiFileInfo> ReadMidiFile(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  const auto magic = in.Number(4);
  const auto headerSize = in.Number(4);
  if (!magic || *magic != 0x4D546864 /* "MThd" */ || !headerSize || *headerSize < 6) {
    return std::nullopt;
  }
  const auto header = in.Take(*headerSize);
  if (!header) return std::nullopt;
  ByteReader head(*header);
  const auto format = head.Number(2);
  const auto trackCount = head.Number(2);
  const auto division = head.Number(2);
  // A single-track file (format 0) with more tracks plays all of them.
  if (*format > 2 || *trackCount == 0) return std::nullopt;
  const auto base = ReadDivision(*division);
  if (!base) return std::nullopt;

  MidiFileInfo info;
  info.format = static_cast<int>(*format);
  info.trackCount = static_cast<int>(*trackCount);
  std::uint64_t endTick = 0;
  std::vector<TempoChange> tempos;
  for (int found = 0; found < info.trackCount;) {
    const auto id = in.Number(4);
    const auto size = in.Number(4);
    if (!id || !size) return std::nullopt;  // a track is missing
    // The synthesizer takes a chunk whose name is not plain ASCII for a
    // damaged file.
    for (int shift = 0; shift < 32; shift += 8) {
      if (*id >> shift & 0x80) return std::nullopt;
    }
    // A chunk that runs past the end of the file is read as far as it goes:
    // the synthesizer plays it when its "End of Track" is there.
    const bool cut = in.Remaining() < *size;
    const auto chunk = in.Take(std::min<std::size_t>(*size, in.Remaining()));
    if (*id != 0x4D54726B /* "MTrk" */) {  // unknown chunks are skipped, as the format asks
      if (cut) return std::nullopt;
      continue;
    }
    const auto track = ScanTrack(*chunk);
    if (!track || (cut && !track->ended)) return std::nullopt;
    endTick = std::max(endTick, track->endTick);
    tempos.insert(tempos.end(), track->tempos.begin(), track->tempos.end());
    ++found;
  }
  info.length = PlayingTime(*base, endTick, std::move(tempos));
  return info;
}

}  // namespace quendrel::audio
