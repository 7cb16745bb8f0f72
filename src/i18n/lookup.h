// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Reading "key=value" lines: the language files, the mapping table and the
// found-language list all follow the same rules.

#include <QString>
#include <QStringList>

namespace quendrel::i18n {

// The text without leading and trailing blanks and control characters.
QString TrimBlanks(const QString& text);

// The value of the first line whose key equals `key`, with case; "" when no
// line has it. The key is the text before a line's first "=" and the value
// the text after it, both trimmed; lines without "=" are skipped.
QString LookupValue(const QStringList& lines, const QString& key);

}  // namespace quendrel::i18n
