/*
 * Reads and writes the play list as lines of text. Load picks the player's own file or the shipped
 * one, splits it, and sends a list headed by the relative mark through ToFullPaths. Save writes
 * the list it is given, and Load uses it to store a converted one.
 */
#include "audio/play_list_file.h"

#include "settings/data_file.h"
#include "settings/text_codec.h"

#include <QDir>
#include <QFileInfo>

namespace quendrel::audio {

namespace {

QString WithSlash(const QString& folder) { return folder.endsWith('/') ? folder : folder + '/'; }

}  // namespace

PlayListFile::PlayListFile(const QString& folder, const QString& dataFolder, MessageSink reportError)
    : dataFolder_(WithSlash(dataFolder)),
      path_(WithSlash(folder) + kFileName),
      reportError_(std::move(reportError)) {}

QStringList PlayListFile::Load() const {
  // exists() follows links, so a dangling link needs the second test to count as the player's own
  // list.
  const bool own = QFileInfo::exists(path_) || QFileInfo(path_).isSymLink();
  const QString path = own ? path_ : dataFolder_ + kFileName;
  const std::optional<QByteArray> bytes = settings::ReadDataFile(path, settings::kTextFileCap);
  if (!bytes) return {};
  QString text = settings::DecodeText(*bytes);
  if (text.isEmpty()) return {};
  if (text.endsWith('\n')) text.chop(1);  // a final line break ends the last line, it opens none
  QStringList lines = text.split('\n');
  for (QString& line : lines) {
    while (line.endsWith('\r')) line.chop(1);  // a list written on Windows (or by a confused editor)
  }
  if (lines.first() == kRelativeMark) {
    lines = ToFullPaths(std::move(lines));
    if (own) Save(lines);
  }
  return lines;
}

QStringList PlayListFile::ToFullPaths(QStringList relativeLines) const {
  relativeLines.removeFirst();  // the "[Path]" mark
  // With the data folder "/game/", "music\a.mid" becomes "/game/music/a.mid".
  for (QString& line : relativeLines) line = dataFolder_ + QString(line).replace('\\', '/');
  return relativeLines;
}

bool PlayListFile::Save(const QStringList& entries) const {
  QByteArray text;
  // An empty list still writes a file, so the next Load finds that one and does not fall back to
  // the shipped list.
  for (const QString& entry : entries) text += settings::EncodeText(entry) + '\n';
  if (settings::WriteDataFile(path_, text)) return true;
  if (reportError_) {
    reportError_(QString("Cannot create file \"%1\".").arg(QDir::toNativeSeparators(path_)));
  }
  return false;
}

}  // namespace quendrel::audio
