// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/text_lines.h"

#include "files/data_file.h"
#include "files/text_codec.h"

namespace quendrel::files {

QStringList SplitLines(QStringView text, LineEnds ends) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\n') {
      // A CR just before the LF belongs to the break.
      const qsizetype end = i > start && text[i - 1] == u'\r' ? i - 1 : i;
      lines << text.sliced(start, end - start).toString();
      start = i + 1;
    } else if (c == u'\r' && ends == LineEnds::Any) {
      lines << text.sliced(start, i - start).toString();
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  // A last line without a line break still counts (a CR ending it is taken
  // as the CR of a break); a final break opens none.
  if (start < text.size()) {
    QStringView last = text.sliced(start);
    if (last.endsWith(u'\r')) last.chop(1);
    lines << last.toString();
  }
  return lines;
}

QStringList DecodeLines(QByteArrayView bytes, LineEnds ends) { return SplitLines(DecodeText(bytes), ends); }

QByteArray WholeLines(const QByteArray& bytes, qsizetype prefix) {
  return bytes.size() < prefix ? bytes : bytes.left(bytes.lastIndexOf('\n') + 1);
}

std::optional<QStringList> ReadLines(const QString& path, std::int64_t cap, LineEnds ends) {
  const std::optional<QByteArray> bytes = ReadDataFile(path, cap);
  if (!bytes) return std::nullopt;
  return DecodeLines(*bytes, ends);
}

}  // namespace quendrel::files
