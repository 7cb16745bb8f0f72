// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The effect file check: any bytes are read without a crash or undefined
// behaviour, and a file it accepts is a RIFF WAVE file whose sub-format, if
// extensible, is one the mixer decodes.
#include "fuzz_support.h"

#include "audio/wave_file.h"

namespace quendrel::fuzz {
namespace {

void Test(const QByteArray& bytes, std::span<const std::uint8_t>) {
  if (!audio::IsWaveFile(bytes)) return;
  Check(bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE", "an accepted file is a RIFF WAVE file");
  // An extensible header right after the RIFF header names a sub-format by
  // the GUID the mixer knows.
  if (bytes.mid(12, 4) == "fmt " && bytes.size() >= 60 && bytes.mid(20, 2) == QByteArray("\xFE\xFF", 2)) {
    Check(bytes.mid(46, 14) == QByteArray::fromHex("000000001000800000AA00389B71"),
          "an accepted extensible file has a known sub-format GUID");
  }
}

}  // namespace

const Target kTarget{.test = Test};

}  // namespace quendrel::fuzz
