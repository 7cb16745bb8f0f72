// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "i18n/lookup.h"

namespace quendrel::i18n {
namespace {

// The first test takes the space and the control codes below it, tab and line breaks included; the
// category test adds U+007F to U+009F. A no-break space passes neither, so it stays.
bool IsBlank(QChar c) { return c.unicode() <= ' ' || c.category() == QChar::Other_Control; }

}  // namespace

QString TrimBlanks(const QString& text) {
  qsizetype first = 0;
  qsizetype end = text.size();
  while (first < end && IsBlank(text[first])) ++first;
  while (end > first && IsBlank(text[end - 1])) --end;
  return text.mid(first, end - first);
}

QString LookupValue(const QStringList& lines, const QString& key) {
  for (const QString& line : lines) {
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) continue;
    // The first match ends the search even when its value is empty.
    if (TrimBlanks(line.left(equals)) == key) return TrimBlanks(line.mid(equals + 1));
  }
  return {};
}

}  // namespace quendrel::i18n
