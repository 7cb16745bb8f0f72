// Small sound files the tests write for themselves.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <sys/stat.h>

#include <cmath>
#include <ostream>
#include <numbers>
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

// A piano note of the given length: 1000 ticks a quarter at 60 bpm make a
// tick a millisecond.
QByteArray OneNoteMidi(int milliseconds) {
  QByteArray delta(1, static_cast<char>(milliseconds & 0x7F));
  for (int rest = milliseconds >> 7; rest > 0; rest >>= 7) {
    delta.prepend(static_cast<char>(0x80 | (rest & 0x7F)));
  }
  const QByteArray start = Hex("00 FF 51 03 0F 42 40  00 C0 00  00 90 3C 60");
  return Smf(0, 1000, {start + delta + Hex("80 3C 40  00 FF 2F 00")});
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
  return "RIFF" + le(36 + data.size(), 4) + "WAVEfmt " + le(16, 4) + format + "data" +
         le(data.size(), 4) + data;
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
