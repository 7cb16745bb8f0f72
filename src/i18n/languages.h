// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Language files: finding them in the folder "lang" of the program folder and
// applying one to the windows.
//
// A language file is text (UTF-8, or Windows-1252 when it is not valid
// UTF-8): a "lang=Display name" line, then
// "id=text" lines; every other line is ignored (by convention comments begin
// with "#"). A file without a non-empty "lang" line is not offered. The list
// of languages reads only the start of each file (kLanguageNamePrefix), where
// its "lang" line is; a file that cannot be used (unreadable, not text such
// as UTF-16, a line longer than kLanguageLineCap, no usable name) is listed
// apart, so the game can name it.
//
// The found-language list has "Default" (the built-in English table) as line
// 0, then one "Display name=file.lng" line per usable file. The options
// dialog's language box lists the same entries by display name, so a box
// index is a line index of this list.

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

#include "i18n/string_table.h"

class QWidget;

namespace quendrel::i18n {

inline const QString kDefaultLanguage = "Default";

// A chosen language file that cannot be read; the message names the file.
class LanguageError : public std::runtime_error {
 public:
  explicit LanguageError(const QString& message);
  QString Message() const { return QString::fromUtf8(what()); }
};

// The start of a language file read to find its name.
inline constexpr qsizetype kLanguageNamePrefix = 16 << 10;
// The longest line a language file may hold, in bytes.
inline constexpr qsizetype kLanguageLineCap = 8 << 10;

// The language files of programDir's folder "lang", by file name.
struct LanguageFiles {
  QStringList usable;       // one "Display name=file.lng" line each
  QStringList unavailable;  // the names of the files that cannot be used
};
LanguageFiles ListLanguageFiles(const QString& programDir);

// One "Display name=file.lng" line per usable language file of programDir's
// folder "lang", by file name; files that cannot be used are left out.
QStringList LanguageFileLines(const QString& programDir);

// The found-language list: "Default", then LanguageFileLines.
QStringList FindLanguages(const QString& programDir);

// The name the language box shows for a found-language line: the part before
// its first "=".
QString DisplayName(const QString& foundLine);

// The found-language line (1 or later) whose display name is `lang`, with
// case; of equal names the later one; -1 when none is.
int StoredLanguageIndex(const QStringList& foundLangs, const QString& lang);

// The active table for found-language line `index`: the lines of its file,
// or for a line without "=" the default table. Empty for an index out of
// range. Throws LanguageError when the file cannot be read or used (a file
// name that is not plain, text that is not UTF-8 or Windows-1252, a line over
// kLanguageLineCap).
QStringList ActiveTable(int index, const QStringList& foundLangs, const QString& programDir,
                        const QStringList& defaults = EnglishTable());

// Applies found-language line `index` to the windows (Form1, Form2, Form3,
// Form4, bmpForm) and returns the active table it used. Throws LanguageError
// when the file cannot be read; then no text has changed.
QStringList ApplyLanguage(int index, const QStringList& foundLangs, const QList<QWidget*>& windows,
                          const QString& programDir, const QStringList& mapping = MappingTable(),
                          const QStringList& defaults = EnglishTable());

// The help page for found-language line `foundLine`: the language file's
// namesake with the extension ".htm" beside it ("deutsch.lng": "deutsch.htm")
// when there is one, otherwise the English page "index.htm".
QString HelpPage(const QString& programDir, const QString& foundLine);

}  // namespace quendrel::i18n
