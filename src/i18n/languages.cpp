#include "i18n/languages.h"

#include <QDir>
#include <QFileInfo>

#include "settings/data_file.h"

#include "i18n/lookup.h"
#include "i18n/translate.h"

namespace quendrel::i18n {
namespace {

QString LanguageFolder(const QString& programDir) { return programDir + "lang"; }

}  // namespace

LanguageError::LanguageError(const QString& message) : std::runtime_error(message.toStdString()) {}

QStringList LanguageFileLines(const QString& programDir) {
  const QDir folder(LanguageFolder(programDir));
  // By name, ignoring case, as the file system of the game's first home
  // listed them; hidden and system files count like any other.
  const QStringList files =
      folder.entryList({"*.lng"}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
  QStringList found;
  for (const QString& file : files) {
    const std::optional<QStringList> lines = ReadLines(folder.filePath(file));
    if (!lines) continue;
    const QString name = LookupValue(*lines, "lang");
    if (!name.isEmpty()) found << name + '=' + file;
  }
  return found;
}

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
  const QString path = QDir(LanguageFolder(programDir)).filePath(TrimBlanks(line.mid(equals + 1)));
  const std::optional<QStringList> lines = ReadLines(path);
  if (!lines) throw LanguageError(QString("Cannot open file \"%1\".").arg(QDir::toNativeSeparators(path)));
  return *lines;
}

QStringList ApplyLanguage(int index, const QStringList& foundLangs, const QList<QWidget*>& windows,
                          const QString& programDir, const QStringList& mapping,
                          const QStringList& defaults) {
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
    if (!stem.isEmpty() && settings::IsDataFile(page, settings::kTextFileCap)) return page;
  }
  return programDir + "index.htm";
}

}  // namespace quendrel::i18n
