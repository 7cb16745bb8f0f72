// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The built-in translation tables: which control shows which string id, and
// the designed English text of every id. Both come from one table of rows, so
// the mapping and the English wording cannot drift apart.

#include <QStringList>

#include <span>

namespace quendrel::i18n {

// One translatable text: its string id ("F", the window's digit, two
// upper-case hexadecimal digits), the mapping key of the property that shows
// it, and its designed English text (UTF-8).
struct StringRow {
  const char* id;
  const char* key;
  const char* english;
};

// Every row, in the order the built-in tables hold them.
std::span<const StringRow> StringTable();

// The mapping table: one "mapping key=id" line per row.
QStringList MappingTable();

// The default table: "#English", "lang=English", then one "id=English text"
// line per row.
QStringList EnglishTable();

}  // namespace quendrel::i18n
