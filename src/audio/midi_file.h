// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A small Standard MIDI File reader. The synthesizer takes damaged files
// without complaint and only fails once it is playing them, so every music
// file is checked here before it is played; the reader also gives the exact
// playing time. It is no stricter than the synthesizer: what the synthesizer
// plays, it accepts.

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
  // Time from the start to the last "End of Track" (or, in a track without
  // one, its last event), with every tempo change, at most kLongestMidiLength.
  std::chrono::microseconds length{0};
};

// Reads the header and every track chunk, event by event.
//
// Accepted, as the synthesizer plays them: a header longer than six bytes
// (the rest is skipped), a single-track file (format 0) with several tracks,
// chunks of unknown types (skipped), a track without "End of Track" (it ends
// with its last event), a last track whose chunk runs past the end of the
// file but whose "End of Track" is there, and any bytes after the last track.
//
// Rejected, as nothing or not all of it would play: no "MThd", a header
// shorter than six bytes, a format above 2, no tracks, fewer tracks than the
// header names, a division of 0 or in SMPTE frames (the synthesizer plays
// only ticks per quarter note), a chunk name that is not ASCII, a track cut
// off before its "End of Track" by the end of the file, an event cut off or
// damaged (a data byte of 0x80 or more, running status without a status, a
// system common, real-time or escape (F7) message), a tempo of 0, and the
// meta events whose length the synthesizer checks (End of Track, Set Tempo,
// SMPTE Offset, Time and Key Signature) at another length.
std::optional<MidiFileInfo> ReadMidiFile(std::span<const std::uint8_t> bytes);

}  // namespace quendrel::audio
