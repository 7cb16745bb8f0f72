// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one line reader of the game's text files: bytes, decoded as every text
// file is (files/text_codec.h), then cut into lines.
//
// Files differ only in which characters end a line: the INI files, skin
// descriptions and the music list end lines with LF (a CR just before it
// belongs to the line break, any other CR is text), the language files with
// CR LF, LF or a CR alone. In both, a final line break ends the last line
// rather than opening an empty one, so an empty text has no lines.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace quendrel::files {

enum class LineEnds {
  Lf,   // LF, with one CR just before it; a CR elsewhere is text
  Any,  // CR LF, LF, or a CR alone
};

// The lines of text, without their line breaks.
QStringList SplitLines(QStringView text, LineEnds ends);

// The lines of a text file's bytes: UTF-8 when valid, otherwise Windows-1252.
QStringList DecodeLines(QByteArrayView bytes, LineEnds ends);

// The whole lines of bytes read from the first `prefix` bytes of a file:
// when the bytes fill the prefix, the line it cuts (what follows the last
// LF) is left out, for the whole file to tell.
QByteArray WholeLines(const QByteArray& bytes, qsizetype prefix);

// The lines of the regular file at path of at most cap bytes; nullopt when
// it is missing, not a regular file, larger than cap, or cannot be read
// (files/data_file.h).
std::optional<QStringList> ReadLines(const QString& path, std::int64_t cap, LineEnds ends);

}  // namespace quendrel::files
