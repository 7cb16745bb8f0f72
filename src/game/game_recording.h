// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A game as it was played: where its chance started, the options that shape
// it, and every input with the tick and the landing it acted at. The game is
// deterministic, so a recording plays the same game again on any machine.
//
// The compact form (EncodeRecording) is a byte stream of unsigned varints:
//
//   "QRC" 1                      magic and the form's version
//   rules seed drawn             the rules' version, the random position
//   level rows colours flags     flags: 1 joker, 2 preview shown, 4 fall
//   count                        the inputs, each as
//     head [landings] ticks [value]
//                                head: kind in the low 4 bits, the landings
//                                since the last input in the high 4 (15: the
//                                number follows), ticks since the last input,
//                                and the value of an option change
//   end ticks landings score hash  end: 0 unfinished, 1 game over, 2 stopped;
//                                the score zigzagged, the hash 8 bytes
//
// DecodeRecording refuses what is not such a stream and clamps every number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"
#include "game/random_source.h"

namespace quendrel::game {

// The version of the rules. A change of the rules that plays a recorded game
// differently raises it; recordings of another version are not replayed.
inline constexpr int kRulesVersion = 1;

enum class InputKind : std::uint8_t {
  MoveLeft = 1,
  MoveRight = 2,
  Rotate = 3,
  Drop = 4,
  LevelUp = 5,      // numeric-pad plus
  Pause = 6,        // "Pause": pauses a running game, resumes a paused one
  Interrupt = 7,    // a dialog opened over the running game
  Uninterrupt = 8,  // it closed
  Stop = 9,         // the player stopped the game
  SetLevel = 10,    // value: the level chosen during the game
  SetColors = 11,   // value: colours in play
  SetJoker = 12,    // value: 0 or 1
  SetPreview = 13,  // value: 0 or 1, the next triple shown
  NewPreview = 14,  // the coming triple drawn again (the preview switched)
};
inline constexpr int kLastInputKind = 14;
// Whether an input of this kind carries a value.
constexpr bool HasValue(InputKind kind) {
  return kind >= InputKind::SetLevel && kind <= InputKind::SetPreview;
}

struct RecordedInput {
  std::uint32_t tick = 0;     // ticks of the game before it
  std::uint32_t landing = 0;  // landings begun before it
  InputKind kind = InputKind::MoveLeft;
  std::int32_t value = 0;
  bool operator==(const RecordedInput&) const = default;
};

// The options a recorded game starts with.
struct GameSetup {
  int rulesVersion = kRulesVersion;
  RandomPosition random;
  std::int32_t level = 1;
  std::int32_t rows = 0;
  std::int32_t colors = 6;
  bool joker = false;
  bool preview = false;
  bool fall = true;
  bool operator==(const GameSetup&) const = default;
};

enum class GameEnd : std::uint8_t { Unfinished = 0, GameOver = 1, Stopped = 2 };

struct GameRecording {
  GameSetup setup;
  std::vector<RecordedInput> inputs;
  GameEnd end = GameEnd::Unfinished;
  std::uint32_t ticks = 0;     // ticks the game lasted
  std::uint32_t landings = 0;  // landings it had
  std::int32_t score = 0;      // the final score
  std::uint64_t wellHash = 0;  // WellHash of the final well
  bool operator==(const GameRecording&) const = default;
};

// The most inputs a recording holds: hours of play at several a second. A
// game with more is still played; it is kept unfinished and not stored.
inline constexpr std::size_t kMaxRecordedInputs = 1u << 20;
// The most ticks a recorded game may last: two days at the highest level. A
// longer game is kept unfinished; a recording that claims more is refused,
// so that no recording makes a replay run longer than that.
inline constexpr std::uint32_t kMaxRecordedTicks = 1u << 24;
// The largest compact form read (a recording file, an entry of the scores'
// companion file).
inline constexpr std::size_t kMaxRecordingBytes = 4u << 20;

// A hash of the well's cells and the falling and coming triples (FNV-1a, 64 bits).
std::uint64_t WellHash(const TWell& well, const std::array<std::int32_t, 3>& triple,
                       const std::array<std::int32_t, 3>& next);

std::string EncodeRecording(const GameRecording& recording);
// nullopt for anything but a recording in the compact form (or one larger
// than kMaxRecordingBytes); every number is clamped to its range.
std::optional<GameRecording> DecodeRecording(std::string_view bytes);

// Standard base64 with padding, for the recording inside a text file.
std::string ToBase64(std::string_view bytes);
// nullopt for anything but base64 (white space is not allowed).
std::optional<std::string> FromBase64(std::string_view text);

// Builds the recording as the game is played.
class GameRecorder {
 public:
  void Begin(const GameSetup& setup);
  bool Active() const { return active_; }
  void Add(InputKind kind, std::int32_t value, std::uint32_t tick, std::uint32_t landing);
  void Finish(GameEnd end, std::uint32_t ticks, std::uint32_t landings, std::int32_t score,
              std::uint64_t wellHash);
  const GameRecording& Recording() const { return recording_; }

 private:
  GameRecording recording_;
  bool active_ = false;
};

}  // namespace quendrel::game
