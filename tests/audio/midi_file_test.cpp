// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/midi_file.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <string_view>

namespace quendrel::audio::test {
QByteArray Hex(std::string_view text);  // test_files.cpp
QByteArray Smf(int format, int division, const QList<QByteArray>& tracks);
QByteArray WithLongHeader(const QByteArray& smf);
}  // namespace quendrel::audio::test

namespace quendrel::audio {
namespace {

using test::Hex;
using test::Smf;
using test::WithLongHeader;

std::optional<MidiFileInfo> Read(const QByteArray& bytes) {
  return ReadMidiFile(
      {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
}

// Middle C held for two quarters at the default 120 bpm, with running status
// for the note-off (a note-on of velocity 0).
const QByteArray kTwoBeats = Hex("00 90 3C 64  87 40 3C 00  00 FF 2F 00");

struct LengthCase {
  const char* name;
  QByteArray file;
  std::int64_t micros;
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

class MidiLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(MidiLengthTest, ValidFileGivesItsExactLength) {
  const auto info = Read(GetParam().file);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->length.count(), GetParam().micros);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MidiLengthTest,
    ::testing::Values(LengthCase{"DefaultTempo", Smf(0, 480, {kTwoBeats}), 1'000'000},
                      // Tempo map in the first track, doubled at tick 480; the notes of the
                      // second track end at tick 1920: 0.5 s + 1440 ticks at 0.25 s a beat.
                      LengthCase{"TempoChangeAcrossTracks",
                                 Smf(1, 480,
                                     {Hex("00 FF 51 03 07 A1 20  83 60 FF 51 03 03 D0 90  00 FF 2F 00"),
                                      Hex("00 C0 0B  00 90 40 50  8F 00 80 40 40  00 FF 2F 00")}),
                                 1'250'000},
                      // Unknown chunks are passed over.
                      LengthCase{"AlienChunkSkipped",
                                 Smf(0, 480, {}).replace(10, 2, Hex("00 01")) + "XYZW" +
                                     Hex("00 00 00 02 AB CD") + "MTrk" + Hex("00 00 00 0C") + kTwoBeats,
                                 1'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

// Files that bend the format in ways the synthesizer plays: each is accepted
// with the length that it plays for.
const QByteArray kTwoBeatsFile = Smf(0, 480, {kTwoBeats});

INSTANTIATE_TEST_SUITE_P(
    Lenient, MidiLengthTest,
    ::testing::Values(
        // The track ends with its last event, the note-off after two beats.
        LengthCase{"NoEndOfTrack", Smf(0, 480, {Hex("00 90 3C 64  87 40 80 3C 00")}), 1'000'000},
        LengthCase{"NoEndOfTrackInOneOfTwoTracks",
                   Smf(1, 480, {Hex("00 90 3C 64  8F 00 80 3C 00"), kTwoBeats}), 2'000'000},
        LengthCase{"BytesAfterTheLastTrack", kTwoBeatsFile + "trailing junk", 1'000'000},
        LengthCase{"HeaderLongerThanSix", WithLongHeader(kTwoBeatsFile), 1'000'000},
        LengthCase{"SingleTrackFormatWithTwoTracks", Smf(0, 480, {kTwoBeats, kTwoBeats}), 1'000'000},
        // The chunk claims 32 bytes, the file ends after its "End of Track".
        LengthCase{"LastTrackCutAfterItsEnd", QByteArray(kTwoBeatsFile).replace(18, 4, Hex("00 00 00 20")),
                   1'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

// The slowest tempo the format can state (FFFFFF: nearly 17 s a quarter)
// held for `ticks`, in steps of the longest delta time (0FFFFFFF ticks).
QByteArray SlowestTrack(std::uint64_t ticks) {
  QByteArray track = Hex("00 FF 51 03 FF FF FF");
  for (; ticks > 0x0FFFFFFF; ticks -= 0x0FFFFFFF) track += Hex("FF FF FF 7F  FF 01 00");
  QByteArray last;  // the remaining delta as a variable-length quantity
  for (int shift = 21; shift > 0; shift -= 7) {
    if (ticks >> shift) last += static_cast<char>(0x80 | (ticks >> shift & 0x7F));
  }
  last += static_cast<char>(ticks & 0x7F);
  return track + last + Hex("FF 2F 00");
}

constexpr std::int64_t kLongest = kLongestMidiLength.count();
// At a second a tick, or slower, far more microseconds than 64 bits hold.
constexpr std::uint64_t kManyTicks = std::uint64_t{1} << 44;

class MidiExtremeLengthTest : public ::testing::TestWithParam<LengthCase> {};

// Timings no music uses: the length is exact up to a day and saturates
// there, never overflowing on the way.
TEST_P(MidiExtremeLengthTest, LengthStaysWithinADay) {
  const auto info = Read(GetParam().file);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->length.count(), GetParam().micros);
  EXPECT_LE(info->length, std::chrono::hours(24));
}

INSTANTIATE_TEST_SUITE_P(
    Files, MidiExtremeLengthTest,
    ::testing::Values(
        LengthCase{"SlowestTempoDivisionOneJustUnderADay", Smf(0, 1, {SlowestTrack(5149)}),
                   std::int64_t{5149} * 0xFFFFFF},
        LengthCase{"SlowestTempoDivisionOneJustOverADay", Smf(0, 1, {SlowestTrack(5150)}), kLongest},
        LengthCase{"SlowestTempoDivisionOneManyTicks", Smf(0, 1, {SlowestTrack(kManyTicks)}), kLongest},
        LengthCase{"SlowestTempoNoTicks", Smf(0, 1, {SlowestTrack(0)}), 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RejectCase {
  const char* name;
  QByteArray file;
};

void PrintTo(const RejectCase& c, std::ostream* out) { *out << c.name; }

class MidiRejectTest : public ::testing::TestWithParam<RejectCase> {};

TEST_P(MidiRejectTest, DamagedFileIsRejected) { EXPECT_FALSE(Read(GetParam().file).has_value()); }

const QByteArray kValid = Smf(0, 480, {kTwoBeats});

INSTANTIATE_TEST_SUITE_P(
    Files, MidiRejectTest,
    ::testing::Values(
        RejectCase{"Empty", QByteArray()}, RejectCase{"TruncatedInLastTrack", kValid.left(kValid.size() - 3)},
        RejectCase{"TruncatedHeader", kValid.left(11)},
        RejectCase{"WrongMagic", QByteArray(kValid).replace(0, 4, "RIFF")},
        RejectCase{"MissingTrack", QByteArray(kValid).replace(10, 2, Hex("00 02"))},
        RejectCase{"CutBeforeItsEnd", QByteArray(kValid).replace(18, 4, Hex("00 00 00 20")).chopped(4)},
        RejectCase{"NonAsciiChunkName", Smf(0, 480, {}).replace(10, 2, Hex("00 01")) + Hex("C3 A9 C3 A9") +
                                            Hex("00 00 00 00") + "MTrk" + Hex("00 00 00 0C") + kTwoBeats},
        RejectCase{"EscapeMessage", Smf(0, 480, {Hex("00 F7 01 F8  00 FF 2F 00")})},
        RejectCase{"EndOfTrackWithData", Smf(0, 480, {Hex("00 FF 2F 01 00")})},
        RejectCase{"FormatAboveTwo", Smf(3, 480, {kTwoBeats})},
        RejectCase{"StatusByteAsData", Smf(0, 480, {Hex("00 90 BC 64  00 FF 2F 00")})},
        RejectCase{"RunningStatusWithoutStatus", Smf(0, 480, {Hex("00 3C 64  00 FF 2F 00")})},
        RejectCase{"MetaRunsPastChunk", Smf(0, 480, {Hex("00 FF 01 7F 41 42")})},
        RejectCase{"ZeroDivision", Smf(0, 0, {kTwoBeats})},
        // Frames instead of ticks a quarter: the synthesizer refuses them at play.
        RejectCase{"SmpteDivision", Smf(0, 0xE728, {Hex("00 90 3C 64  83 74 80 3C 40  00 FF 2F 00")})},
        RejectCase{"SmpteDivisionManyTicks", Smf(0, 0xFF01, {SlowestTrack(kManyTicks)})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendrel::audio
