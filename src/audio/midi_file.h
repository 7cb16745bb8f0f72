#pragma once
// A small Standard MIDI File reader. The synthesizer accepts damaged files
// without complaint and only fails once it is playing them, so every music
// file is checked here before it is played; the reader also gives the exact
// playing time that ends each track on time.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

namespace quendrel::audio {

// The longest playing time the reader gives. A file may claim far more (a
// slow tempo over many ticks: sixteen seconds a tick at the slowest); its
// length is then given as this, which no music comes near and which suits a
// timer.
inline constexpr std::chrono::microseconds kLongestMidiLength = std::chrono::hours(24);

struct MidiFileInfo {
  int format = 0;      // 0, 1 or 2
  int trackCount = 0;  // number of "MTrk" chunks
  // Time from the start to the last "End of Track", with every tempo change,
  // at most kLongestMidiLength.
  std::chrono::microseconds length{0};
};

// Reads the header and every track chunk, event by event. Returns nothing
// for a file that is truncated, has a damaged chunk or event, or a track
// without its "End of Track".
std::optional<MidiFileInfo> ReadMidiFile(std::span<const std::uint8_t> bytes);

}  // namespace quendrel::audio
