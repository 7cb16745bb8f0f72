// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Reading "key=value" lines: the language files, the mapping table and the
// found-language list all follow the same rules.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace quendrel::i18n {

// The text without leading and trailing blanks and control characters.
QString TrimBlanks(const QString& text);

// The value of the first line whose key equals `key`, with case; "" when no
// line has it. The key is the text before a line's first "=" and the value
// the text after it, both trimmed; lines without "=" are skipped.
QString LookupValue(const QStringList& lines, const QString& key);

// Text (UTF-8, or Windows-1252 when not valid UTF-8) split into lines that
// end with CR LF, LF or CR: the line rule of language files
// (files/text_lines.h).
QStringList SplitLines(const QByteArray& bytes);

// The lines of a text file; nothing when it cannot be read.
std::optional<QStringList> ReadLines(const QString& path);

}  // namespace quendrel::i18n
