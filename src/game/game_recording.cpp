// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game_recording.h"

#include <algorithm>
#include <array>

namespace quendrel::game {
namespace {

// Turns a finished or running game's record into a byte stream, and that into base64 text, and
// back again. The encoder and decoder walk the same fields in the same order, so a change to one
// needs the same change in the other. Decoding goes through a reader whose failure sticks, which
// lets a run of fields be read first and checked once. The recorder fills the record while a game
// runs: Begin opens it, Add appends, and Finish closes it with the totals and the well's hash.
constexpr std::string_view kMagic = "QRC";
constexpr std::uint8_t kFormVersion = 1;
constexpr std::uint32_t kLandingsInHead = 15;
constexpr std::uint64_t kMaxCount = 0x7fffffff;

// Seven bits go out per byte, lowest first, with the high bit set on all but the last: 300 becomes
// 0xAC 0x02. Zero still takes one byte.
void PutVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7f) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

// Folds the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2 become 0, 1,
// 2, 3.
std::uint64_t ZigZag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t UnZigZag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// Reads the stream; a read past its end or a varint of more than ten bytes
// makes it fail, and every later read gives 0.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Failed() const { return failed_; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  std::uint8_t Byte() {
    if (failed_ || at_ >= bytes_.size()) return Fail();
    return static_cast<std::uint8_t>(bytes_[at_++]);
  }
  std::uint64_t Varint() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = Byte();
      if (failed_) return 0;
      value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return value;
    }
    // Reached when the tenth byte still announces another one.
    return Fail();
  }
  // A varint clamped to low .. high.
  std::uint64_t Clamped(std::uint64_t low, std::uint64_t high) { return std::clamp(Varint(), low, high); }

 private:
  // The 0 returned here can be clamped up to a plausible value, so callers must test Failed()
  // rather than the number.
  std::uint8_t Fail() {
    failed_ = true;
    return 0;
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

// Clamps while the value is still unsigned and 64 bits wide, so a huge number cannot turn negative
// when narrowed.
std::int32_t ClampValue(InputKind kind, std::uint64_t value) {
  switch (kind) {
    case InputKind::SetLevel:
      return static_cast<std::int32_t>(std::clamp<std::uint64_t>(value, 1, 10));
    case InputKind::SetColors:
      return static_cast<std::int32_t>(std::clamp<std::uint64_t>(value, 2, 9));
    default:
      return value ? 1 : 0;
  }
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::uint64_t WellHash(const TWell& well, const std::array<std::int32_t, 3>& triple,
                       const std::array<std::int32_t, 3>& next) {
  std::uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](std::int32_t v) {
    for (int k = 0; k < 4; ++k) {
      // Takes the bytes by shifting, lowest first, so the hash does not depend on the machine's
      // byte order.
      hash ^= static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k));
      hash *= 1099511628211ull;
    }
  };
  // Walls are hashed too, column by column. The order is part of the result: changing it would
  // make stored hashes differ for the same well.
  for (int i = 1; i <= kColumns; ++i) {
    for (int j = 1; j <= kRows; ++j) mix(well(i, j));
  }
  for (std::int32_t v : triple) mix(v);
  for (std::int32_t v : next) mix(v);
  return hash;
}

std::string EncodeRecording(const GameRecording& r) {
  std::string out(kMagic);
  out.push_back(static_cast<char>(kFormVersion));
  const GameSetup& s = r.setup;
  // The cast to 32 bits keeps a negative number to five bytes; widened directly it would take ten.
  PutVarint(out, static_cast<std::uint32_t>(s.rulesVersion));
  PutVarint(out, s.random.seed);
  PutVarint(out, s.random.drawn);
  PutVarint(out, static_cast<std::uint32_t>(s.level));
  PutVarint(out, static_cast<std::uint32_t>(s.rows));
  PutVarint(out, static_cast<std::uint32_t>(s.colors));
  PutVarint(out, (s.joker ? 1u : 0u) | (s.preview ? 2u : 0u) | (s.fall ? 4u : 0u));
  PutVarint(out, r.inputs.size());
  std::uint32_t tick = 0;
  std::uint32_t landing = 0;
  for (const RecordedInput& in : r.inputs) {
    // Only differences are stored, so the inputs must be in playing order, with neither tick nor
    // landing going back.
    const std::uint32_t landings = in.landing - landing;
    const std::uint32_t inHead = std::min(landings, kLandingsInHead);
    // Rotate (3) after 2 landings gives 0x23; after 20 it gives 0xF3, and 20 follows as a varint.
    // Kinds must stay below 16 to fit.
    out.push_back(static_cast<char>(static_cast<std::uint8_t>(in.kind) | (inHead << 4)));
    if (inHead == kLandingsInHead) PutVarint(out, landings);
    PutVarint(out, in.tick - tick);
    if (HasValue(in.kind)) PutVarint(out, static_cast<std::uint32_t>(in.value));
    tick = in.tick;
    landing = in.landing;
  }
  PutVarint(out, static_cast<std::uint8_t>(r.end));
  PutVarint(out, r.ticks);
  PutVarint(out, r.landings);
  PutVarint(out, ZigZag(r.score));
  // Fixed width, because a hash spread over 64 bits would usually need more than eight bytes as a
  // varint.
  for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>(r.wellHash >> (8 * k)));
  return out;
}

std::optional<GameRecording> DecodeRecording(std::string_view bytes) {
  if (bytes.size() > kMaxRecordingBytes || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  Reader in(bytes.substr(kMagic.size()));
  // An empty rest reads as 0, which is not the version either, so it is refused here as well.
  if (in.Byte() != kFormVersion) return std::nullopt;
  GameRecording r;
  GameSetup& s = r.setup;
  s.rulesVersion = static_cast<int>(in.Clamped(0, kMaxCount));
  s.random.seed = static_cast<std::uint32_t>(in.Clamped(0, 0xffffffffu));
  s.random.drawn = in.Clamped(0, kMaxDrawnWords);
  s.level = static_cast<std::int32_t>(in.Clamped(1, 10));
  s.rows = static_cast<std::int32_t>(in.Clamped(0, 10));
  s.colors = static_cast<std::int32_t>(in.Clamped(2, 9));
  const std::uint64_t flags = in.Varint();
  s.joker = flags & 1;
  s.preview = flags & 2;
  s.fall = flags & 4;
  const std::uint64_t count = in.Varint();
  // Each input takes two bytes at least: a count beyond that is a lie.
  if (in.Failed() || count > kMaxRecordedInputs || count > bytes.size() / 2) return std::nullopt;
  // The count is bounded by now, so a false one cannot ask for a huge allocation.
  r.inputs.reserve(count);
  std::uint64_t tick = 0;
  std::uint64_t landing = 0;
  for (std::uint64_t n = 0; n < count; ++n) {
    // Past the end this reads 0, which is no kind, so a cut-off stream leaves the loop at once.
    const std::uint8_t head = in.Byte();
    const int kind = head & 0x0f;
    if (kind < 1 || kind > kLastInputKind) return std::nullopt;
    std::uint64_t landings = head >> 4;
    if (landings == kLandingsInHead) landings = in.Varint();
    // The step is capped before it is added, so the 64-bit sum cannot wrap, and the ticks never go
    // back.
    tick = std::min(tick + std::min(in.Varint(), kMaxCount), kMaxCount);
    landing = std::min(landing + std::min(landings, kMaxCount), kMaxCount);
    RecordedInput input;
    input.tick = static_cast<std::uint32_t>(tick);
    input.landing = static_cast<std::uint32_t>(landing);
    input.kind = static_cast<InputKind>(kind);
    if (HasValue(input.kind)) input.value = ClampValue(input.kind, in.Varint());
    r.inputs.push_back(input);
  }
  const std::uint64_t end = in.Varint();
  r.end = end == 1 ? GameEnd::GameOver : end == 2 ? GameEnd::Stopped : GameEnd::Unfinished;
  // The totals cover the last input at least: a stated 100 ticks with an input at tick 120 becomes
  // 120.
  r.ticks = static_cast<std::uint32_t>(std::max(in.Clamped(0, kMaxCount), tick));
  r.landings = static_cast<std::uint32_t>(std::max(in.Clamped(0, kMaxCount), landing));
  const std::int64_t score = UnZigZag(in.Varint());
  r.score = static_cast<std::int32_t>(std::clamp<std::int64_t>(score, 0, kMaxCount));
  for (int k = 0; k < 8; ++k) r.wellHash |= static_cast<std::uint64_t>(in.Byte()) << (8 * k);
  // Left-over bytes are refused too. The tick limit is tested after the raise above, so late
  // inputs count towards it.
  if (in.Failed() || !in.AtEnd() || r.ticks > kMaxRecordedTicks) return std::nullopt;
  return r;
}

std::string ToBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16;
    // Absent bytes leave zero bits in the group, and '=' takes the place of the characters they
    // would fill.
    if (i + 1 < bytes.size()) n |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<std::uint8_t>(bytes[i + 2]);
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kAlphabet[n & 63] : '=');
  }
  return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
  // Empty text passes and decodes to an empty string.
  if (text.size() % 4 != 0) return std::nullopt;
  std::array<int, 256> value;
  value.fill(-1);
  for (int k = 0; k < 64; ++k) value[static_cast<std::uint8_t>(kAlphabet[k])] = k;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int pad = 0;
    std::uint32_t n = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding counts only in the last two places of the last group; elsewhere '=' has no value
      // in the table and is refused.
      if (c == '=' && last && k >= 2) {
        ++pad;
        n <<= 6;
        continue;
      }
      const int v = value[static_cast<std::uint8_t>(c)];
      // The pad test refuses a letter after padding, as in "QQ=A".
      if (v < 0 || pad > 0) return std::nullopt;
      n = (n << 6) | static_cast<std::uint32_t>(v);
    }
    out.push_back(static_cast<char>(n >> 16));
    // One '=' leaves two bytes, two leave one.
    if (pad < 2) out.push_back(static_cast<char>(n >> 8));
    if (pad < 1) out.push_back(static_cast<char>(n));
  }
  return out;
}

void GameRecorder::Begin(const GameSetup& setup) {
  recording_ = GameRecording{};
  recording_.setup = setup;
  active_ = true;
}

void GameRecorder::Add(InputKind kind, std::int32_t value, std::uint32_t tick, std::uint32_t landing) {
  // Inputs before Begin or after the recording has closed are dropped silently.
  if (!active_) return;
  if (recording_.inputs.size() >= kMaxRecordedInputs) {
    // Too long to keep: it stays unfinished and is never stored.
    active_ = false;
    return;
  }
  recording_.inputs.push_back({tick, landing, kind, value});
}

void GameRecorder::Finish(GameEnd end, std::uint32_t ticks, std::uint32_t landings, std::int32_t score,
                          std::uint64_t wellHash) {
  // A second Finish changes nothing, so the first result stands.
  if (!active_) return;
  active_ = false;
  // Too long to replay: it stays unfinished and is never stored.
  if (ticks > kMaxRecordedTicks) return;
  recording_.end = end;
  recording_.ticks = ticks;
  recording_.landings = landings;
  recording_.score = score;
  recording_.wellHash = wellHash;
}

}  // namespace quendrel::game
