// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/wave_file.h"

#include "audio/audio_library.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>

namespace quendrel::audio {
namespace {

// Builds small RIFF/WAVE byte strings in memory and checks that IsWaveFile and SDL's own loader
// reach the same verdict on each of them. The builder functions nest: little-endian numbers form a
// format header, the header goes into a chunk, and chunks go into a RIFF wrapper. Each table row
// pairs such bytes with one expected verdict, and the single parameterized test holds both readers
// to it. A row therefore passes only when the two agree. The audio libraries have to be loaded
// before the SDL half runs, because it calls through Sdl().
QByteArray Le(std::uint32_t value, int bytes) {
  QByteArray out;
  // The shift happens before the mask, since >> binds tighter than &. Le(505, 2) takes 505 = 0x1F9
  // and appends F9, then 01.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

// The size field counts the body without its pad byte. Chunk("LIST", "abc") says 3 but takes 4 + 4
// + 3 + 1 = 12 bytes, so that the next chunk starts at an even offset.
QByteArray Chunk(const QByteArray& name, const QByteArray& body) {
  return name + Le(body.size(), 4) + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

// Gives the 16-byte basic header. The byte rate is derived, for example 44100 * 4 = 176400, while
// the other fields are taken as passed, so a case can ask for zero channels or a zero rate.
QByteArray Format(int tag, int channels, int rate, int blockAlign, int bits) {
  return Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * blockAlign, 4) + Le(blockAlign, 2) +
         Le(bits, 2);
}

// An extensible header whose sub-format names `tag`, followed by the rest
// of a sub-format GUID (the standard one unless given).
QByteArray Extensible(int tag, int bits, const char* guidTail = "000000001000800000AA00389B71") {
  // The 22 is the length of what follows it: 2 + 4 + 2 + 14 GUID bytes. With the 16 basic bytes
  // and the length field itself the header has 40 bytes, so left(30) in the last case cuts inside
  // the GUID.
  return Format(0xFFFE, 2, 44100, 4, bits) + Le(22, 2) + Le(bits, 2) + Le(3, 4) + Le(tag, 2) +
         QByteArray::fromHex(guidTail);
}

// The RIFF size covers "WAVE" and the chunks, but not "RIFF" or the size field itself: a 24-byte
// format chunk and a 408-byte data chunk give 436.
QByteArray Riff(const QByteArray& chunks) { return "RIFF" + Le(4 + chunks.size(), 4) + "WAVE" + chunks; }

const QByteArray kPcm = Format(1, 2, 44100, 4, 16);
// With the 4-byte blocks of kPcm these 400 bytes are 100 whole blocks, the number the "fact" chunk
// below states.
const QByteArray kSamples(400, '\x10');

// The name also becomes the suffix of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct WaveCase {
  const char* name;
  QByteArray bytes;
  bool accepted;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of dumping
// the object's bytes.
void PrintTo(const WaveCase& c, std::ostream* out) { *out << c.name; }

class WaveFileTest : public ::testing::TestWithParam<WaveCase> {};

// SDL's wave reader, the one the mixer decodes effects with.
bool SdlDecodes(const QByteArray& bytes) {
  SDL_AudioSpec format;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  // The stream reads straight from the array without copying it, so `bytes` has to outlive the
  // load.
  SDL_RWops* source = Sdl().SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
  // The 1 tells SDL to close the source itself, also when loading fails, so the early return leaks
  // nothing.
  if (!Sdl().SDL_LoadWAV_RW(source, 1, &format, &samples, &length)) return false;
  Sdl().SDL_FreeWAV(samples);
  // A load that yields no samples counts as not decoded. The three data bytes "abc" do not fill
  // one 4-byte block.
  return length > 0;
}

TEST_P(WaveFileTest, AcceptsWhatTheMixerDecodes) {
  // A wrong verdict here does not end the test, so the SDL result is still reported. The ASSERT
  // after it does end it, before Sdl() is used without its library.
  EXPECT_EQ(IsWaveFile(GetParam().bytes), GetParam().accepted);
  ASSERT_TRUE(LoadAudioLibraries());
  EXPECT_EQ(SdlDecodes(GetParam().bytes), GetParam().accepted);
}

// Similar rows differ in what is wrong. ShortFormat declares a format chunk of 12 bytes, whereas
// FormatCutByTheEnd still declares 16 and loses the last 4 with the end of the file. MidiFile
// passes its length, 14, because the literal holds zero bytes that would otherwise end it early.
INSTANTIATE_TEST_SUITE_P(
    Files, WaveFileTest,
    ::testing::Values(
        WaveCase{"Pcm16", Riff(Chunk("fmt ", kPcm) + Chunk("data", kSamples)), true},
        WaveCase{"Pcm8Mono", Riff(Chunk("fmt ", Format(1, 1, 22050, 1, 8)) + Chunk("data", "x")), true},
        WaveCase{"Float32", Riff(Chunk("fmt ", Format(3, 2, 48000, 8, 32)) + Chunk("data", kSamples)), true},
        WaveCase{"ImaAdpcm",
                 Riff(Chunk("fmt ", Format(0x11, 1, 22050, 256, 4) + Le(2, 2) + Le(505, 2)) +
                      Chunk("data", QByteArray(256, '\0'))),
                 true},
        WaveCase{"ExtensiblePcm", Riff(Chunk("fmt ", Extensible(1, 16)) + Chunk("data", kSamples)), true},
        // Chunks before and between, an odd-sized one padded, a wrong RIFF size.
        WaveCase{"OtherChunksAround",
                 Riff(Chunk("LIST", "abc") + Chunk("fmt ", kPcm) + Chunk("fact", Le(100, 4)) +
                      Chunk("data", kSamples)),
                 true},
        WaveCase{"RiffSizeTooLarge",
                 "RIFF" + Le(999999, 4) + "WAVE" + Chunk("fmt ", kPcm) + Chunk("data", kSamples), true},
        // Data cut short by the end of the file: what is there plays.
        WaveCase{"TruncatedData", Riff(Chunk("fmt ", kPcm) + "data" + Le(100000, 4) + kSamples), true},
        WaveCase{"Empty", QByteArray(), false},
        WaveCase{"NotRiff", "RIFX" + Riff(Chunk("fmt ", kPcm) + Chunk("data", kSamples)).mid(4), false},
        WaveCase{"NotWave", "RIFF" + Le(100, 4) + "AVI " + Chunk("fmt ", kPcm) + Chunk("data", kSamples),
                 false},
        WaveCase{"MidiFile", QByteArray("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14), false},
        WaveCase{"NoFormat", Riff(Chunk("data", kSamples)), false},
        WaveCase{"ShortFormat", Riff(Chunk("fmt ", kPcm.left(12)) + Chunk("data", kSamples)), false},
        WaveCase{"FormatCutByTheEnd", Riff(Chunk("fmt ", kPcm)).chopped(4), false},
        WaveCase{"NoData", Riff(Chunk("fmt ", kPcm)), false},
        WaveCase{"DataShorterThanABlock", Riff(Chunk("fmt ", kPcm) + Chunk("data", "abc")), false},
        WaveCase{"Mp3InWave", Riff(Chunk("fmt ", Format(0x55, 2, 44100, 1, 0)) + Chunk("data", kSamples)),
                 false},
        WaveCase{"Pcm12Bit", Riff(Chunk("fmt ", Format(1, 1, 44100, 2, 12)) + Chunk("data", kSamples)),
                 false},
        WaveCase{"NoChannels", Riff(Chunk("fmt ", Format(1, 0, 44100, 4, 16)) + Chunk("data", kSamples)),
                 false},
        WaveCase{"NoRate", Riff(Chunk("fmt ", Format(1, 2, 0, 4, 16)) + Chunk("data", kSamples)), false},
        // The right tag in front of another GUID: not a format the mixer knows.
        WaveCase{
            "ExtensiblePcmOtherGuid",
            Riff(Chunk("fmt ", Extensible(1, 16, "00000000100080000000AA389B71")) + Chunk("data", kSamples)),
            false},
        WaveCase{
            "ExtensiblePcmLastByteDiffers",
            Riff(Chunk("fmt ", Extensible(1, 16, "000000001000800000AA00389B72")) + Chunk("data", kSamples)),
            false},
        WaveCase{"ExtensibleMp3", Riff(Chunk("fmt ", Extensible(0x55, 16)) + Chunk("data", kSamples)), false},
        WaveCase{"ExtensibleCutShort",
                 Riff(Chunk("fmt ", Extensible(1, 16).left(30)) + Chunk("data", kSamples)), false}),
    [](const ::testing::TestParamInfo<WaveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendrel::audio
