// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/text_codec.h"

#include <QStringDecoder>

#include <array>

namespace quendrel::files {
namespace {

// Windows-1252 at 0x80-0x9F; the unassigned bytes map to themselves, as the
// system's own conversion does.
constexpr std::array<char16_t, 32> kHighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

bool IsUtf8(QByteArrayView bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  return !decoder.hasError();
}

QString FromWindows1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    text[i] = byte >= 0x80 && byte < 0xA0 ? QChar(kHighControls[byte - 0x80]) : QChar(byte);
  }
  return text;
}

QString DecodeText(QByteArrayView bytes) {
  if (bytes.startsWith(kByteOrderMark)) bytes = bytes.sliced(3);
  if (!IsUtf8(bytes)) return FromWindows1252(bytes);
  // One mark is the file's own and has gone; a second one is text.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return decoder.decode(bytes);
}

QByteArray EncodeText(const QString& text) { return text.toUtf8(); }

}  // namespace quendrel::files
