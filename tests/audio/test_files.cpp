// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Small sound files the tests write for themselves.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <sys/stat.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string_view>

namespace quendrel::audio::test {

// "4D 54 68 64 ..." as bytes.
QByteArray Hex(std::string_view text) {
  return QByteArray::fromHex(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

QByteArray BigEndian(quint32 value, int bytes) {
  QByteArray out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

// A Standard MIDI File around the given track bodies.
QByteArray Smf(int format, int division, const QList<QByteArray>& tracks) {
  QByteArray file = "MThd" + BigEndian(6, 4) + BigEndian(format, 2) +
                    BigEndian(static_cast<quint32>(tracks.size()), 2) + BigEndian(division, 2);
  for (const QByteArray& body : tracks) {
    file += "MTrk" + BigEndian(static_cast<quint32>(body.size()), 4) + body;
  }
  return file;
}

// A note of the given length on a General MIDI instrument: 1000 ticks a
// quarter at 60 bpm make a tick a millisecond.
QByteArray NoteMidi(int milliseconds, int program) {
  QByteArray delta(1, static_cast<char>(milliseconds & 0x7F));
  for (int rest = milliseconds >> 7; rest > 0; rest >>= 7) {
    delta.prepend(static_cast<char>(0x80 | (rest & 0x7F)));
  }
  const QByteArray start =
      Hex("00 FF 51 03 0F 42 40  00 C0") + static_cast<char>(program) + Hex("00 90 3C 60");
  return Smf(0, 1000, {start + delta + Hex("80 3C 40  00 FF 2F 00")});
}

// A valid track without a note: a tempo, then the end a second later.
QByteArray SilentMidi() { return Smf(0, 1000, {Hex("00 FF 51 03 0F 42 40  87 68 FF 2F 00")}); }

// A piano note, dying away as it is held.
QByteArray OneNoteMidi(int milliseconds) { return NoteMidi(milliseconds, 0); }

// An organ note, sounding at full strength for as long as it is held.
QByteArray OrganNoteMidi(int milliseconds) { return NoteMidi(milliseconds, 19); }

// The same file with a header of eight bytes, two more than the usual six.
QByteArray WithLongHeader(const QByteArray& smf) {
  return smf.left(4) + BigEndian(8, 4) + smf.mid(8, 6) + Hex("AB CD") + smf.mid(14);
}

// A single-track file from OneNoteMidi without its final "End of Track".
QByteArray WithoutEndOfTrack(const QByteArray& smf) {
  const QByteArray body = smf.mid(22).chopped(4);
  return smf.left(18) + BigEndian(static_cast<quint32>(body.size()), 4) + body;
}

// As loud as General MIDI gets: four loud instruments at full channel
// volume, each striking a wide eight-note chord at full velocity every
// 200 ms for two seconds (1000 ticks a quarter at 60 bpm: a tick a ms).
QByteArray DenseMidi() {
  const int programs[] = {30, 61, 48, 0};  // overdriven guitar, brass, strings, piano
  const int chord[] = {36, 43, 48, 52, 55, 60, 64, 67};
  QByteArray track = Hex("00 FF 51 03 0F 42 40");
  for (int channel = 0; channel < 4; ++channel) {
    track += Hex("00") + static_cast<char>(0xC0 | channel) + static_cast<char>(programs[channel]);
    track += Hex("00") + static_cast<char>(0xB0 | channel) + Hex("07 7F");
    track += Hex("00") + static_cast<char>(0xB0 | channel) + Hex("0B 7F");
  }
  for (int strike = 0; strike < 10; ++strike) {
    for (int channel = 0; channel < 4; ++channel) {
      for (int key : chord) {
        track += Hex("00") + static_cast<char>(0x90 | channel) + static_cast<char>(key) + Hex("7F");
      }
    }
    QByteArray delta = Hex("81 48");  // 200 ticks
    for (int channel = 0; channel < 4; ++channel) {
      for (int key : chord) {
        track += delta + static_cast<char>(0x80 | channel) + static_cast<char>(key) + Hex("40");
        delta = Hex("00");
      }
    }
  }
  return Smf(0, 1000, {track + Hex("00 FF 2F 00")});
}

// 16-bit mono PCM at 44100 Hz: a 440 Hz sine at a third of full scale,
// without fades, so its start and end are sharp in the output.
QByteArray SineWave(double seconds) {
  const int frames = static_cast<int>(seconds * 44100);
  QByteArray data;
  for (int i = 0; i < frames; ++i) {
    const double phase = 2 * std::numbers::pi * 440 * i / 44100;
    const auto s = static_cast<qint16>(std::lround(10000 * std::sin(phase)));
    data += static_cast<char>(s & 0xFF);
    data += static_cast<char>(s >> 8 & 0xFF);
  }
  auto le = [](quint32 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
  };
  const QByteArray format = le(1, 2) + le(1, 2) + le(44100, 4) + le(88200, 4) + le(2, 2) + le(16, 2);
  return "RIFF" + le(36 + data.size(), 4) + "WAVEfmt " + le(16, 4) + format + "data" + le(data.size(), 4) +
         data;
}

// A click as short as the game's: 4 ms of a 2 kHz tone at a third of full
// scale, then silence, 15 ms in all.
QByteArray ClickWave() {
  QByteArray wave = SineWave(0.015);
  const qsizetype data = wave.size() - 2 * static_cast<qsizetype>(0.015 * 44100);
  for (int i = 0; i < static_cast<int>(0.015 * 44100); ++i) {
    const double value = i < 176 ? 10000 * std::sin(2 * std::numbers::pi * 2000 * i / 44100) : 0;
    const auto s = static_cast<qint16>(std::lround(value));
    wave[data + 2 * i] = static_cast<char>(s & 0xFF);
    wave[data + 2 * i + 1] = static_cast<char>(s >> 8 & 0xFF);
  }
  return wave;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A FIFO with no writer: opening it for reading the usual way never returns.
bool MakeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

// `bytes` followed by zeros up to `size` bytes, without writing them (a
// sparse file).
bool WriteGrown(const QString& path, const QByteArray& bytes, qint64 size) {
  QFile file(path);
  return WriteFile(path, bytes) && file.resize(size);
}

}  // namespace quendrel::audio::test

// Lets failing expectations show texts and lists of texts readably.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
