// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "i18n/languages.h"

#include <QDir>
#include <QFileInfo>

#include "files/data_file.h"
#include "files/safe_name.h"
#include "files/text_lines.h"

#include "i18n/lookup.h"
#include "i18n/translate.h"

namespace quendrel::i18n {
namespace {

// programDir must end with a path separator, since the folder name is appended directly.
QString LanguageFolder(const QString& programDir) { return programDir + "lang"; }

// True for bytes that are no text of a language file: UTF-16 or UTF-32 (a
// byte order mark, or NUL bytes between the letters).
bool IsNotText(const QByteArray& bytes) {
  return bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff") || bytes.contains('\0');
}

// True when some line of bytes is longer than kLanguageLineCap.
bool HasLongLine(const QByteArray& bytes) {
  qsizetype start = 0;
  while (start <= bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) end = bytes.size();
    if (end - start > kLanguageLineCap) return true;
    start = end + 1;
  }
  return false;
}

// The display name of the language file at path, from the start of the file;
// "" when the file cannot be used.
QString LanguageName(const QString& path) {
  const std::optional<QByteArray> bytes =
      files::ReadDataFile(path, kLanguageNamePrefix, files::Oversize::Truncate);
  if (!bytes || IsNotText(*bytes)) return {};
  const QByteArray lines = files::WholeLines(*bytes, kLanguageNamePrefix);
  if (HasLongLine(lines)) return {};
  const QString name = LookupValue(files::DecodeLines(lines, files::LineEnds::Any), "lang");
  return files::IsListName(name) ? name : QString();
}

}  // namespace

// toStdString gives UTF-8, which Message() relies on when it reads what() back.
LanguageError::LanguageError(const QString& message) : std::runtime_error(message.toStdString()) {}

LanguageFiles ListLanguageFiles(const QString& programDir) {
  const QDir folder(LanguageFolder(programDir));
  // By name, ignoring case, as the file system of the game's first home
  // listed them; hidden and system files count like any other.
  // The ending is checked by hand: a name filter would compile a regular
  // expression, and bring its library's pages in, at every start.
  const QStringList files =
      folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
  LanguageFiles found;
  for (const QString& file : files) {
    if (!file.endsWith(QLatin1String(".lng"), Qt::CaseInsensitive)) continue;
    const QString name = files::IsPlainName(file) ? LanguageName(folder.filePath(file)) : QString();
    if (name.isEmpty()) {
      found.unavailable << file;
    } else {
      found.usable << name + '=' + file;
    }
  }
  return found;
}

QStringList LanguageFileLines(const QString& programDir) { return ListLanguageFiles(programDir).usable; }

QStringList FindLanguages(const QString& programDir) {
  return QStringList{kDefaultLanguage} + LanguageFileLines(programDir);
}

QString DisplayName(const QString& foundLine) { return foundLine.section('=', 0, 0); }

int StoredLanguageIndex(const QStringList& foundLangs, const QString& lang) {
  int index = -1;
  for (int i = 1; i < foundLangs.size(); ++i)
    if (DisplayName(foundLangs[i]) == lang) index = i;
  return index;
}

QStringList ActiveTable(int index, const QStringList& foundLangs, const QString& programDir,
                        const QStringList& defaults) {
  if (index < 0 || index >= foundLangs.size()) return {};
  const QString& line = foundLangs[index];
  const qsizetype equals = line.indexOf('=');
  if (equals < 0) return defaults;
  const QString file = TrimBlanks(line.mid(equals + 1));
  const QString path = QDir(LanguageFolder(programDir)).filePath(file);
  const QString shown = QDir::toNativeSeparators(path);
  // A file that cannot be used is one that cannot be opened as a language file.
  const std::optional<QByteArray> bytes =
      files::IsPlainName(file) ? files::ReadDataFile(path, files::kTextFileCap) : std::nullopt;
  if (!bytes || IsNotText(*bytes) || HasLongLine(*bytes)) {
    throw LanguageError(QString("Cannot open file \"%1\".").arg(shown));
  }
  return files::DecodeLines(*bytes, files::LineEnds::Any);
}

QStringList ApplyLanguage(int index, const QStringList& foundLangs, const QList<QWidget*>& windows,
                          const QString& programDir, const QStringList& mapping,
                          const QStringList& defaults) {
  // This must stay ahead of TranslateWindows: a throw here leaves the windows untouched.
  const QStringList active = ActiveTable(index, foundLangs, programDir, defaults);
  TranslateWindows(windows, mapping, active);
  return active;
}

QString HelpPage(const QString& programDir, const QString& foundLine) {
  const qsizetype equals = foundLine.indexOf('=');
  if (equals >= 0) {
    // The page beside the language file, by its name alone: never another folder.
    const QString stem = QFileInfo(TrimBlanks(foundLine.mid(equals + 1))).completeBaseName();
    const QString page = QDir(LanguageFolder(programDir)).filePath(stem + ".htm");
    if (!stem.isEmpty() && files::IsDataFile(page, files::kTextFileCap)) return page;
  }
  return programDir + "index.htm";
}

}  // namespace quendrel::i18n
