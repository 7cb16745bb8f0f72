// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI file check: any bytes are read without a crash or undefined
// behaviour, and a file it accepts has a header it describes, with a
// division the synthesizer plays.
#include "fuzz_support.h"

#include "audio/midi_file.h"

namespace quendrel::fuzz {
namespace {

void Test(const QByteArray&, std::span<const std::uint8_t> data) {
  const auto info = audio::ReadMidiFile(data);
  if (!info) return;
  Check(info->format >= 0 && info->format <= 2, "the format is 0, 1 or 2");
  Check(info->trackCount >= 1, "the file has a track");
  Check(info->length.count() >= 0, "the playing time is not negative");
  // The synthesizer plays ticks a quarter only: the division's top bit is clear.
  Check(data.size() >= 14 && (data[12] & 0x80) == 0, "the division counts ticks a quarter note");
}

}  // namespace

const Target kTarget{.test = Test};

}  // namespace quendrel::fuzz
