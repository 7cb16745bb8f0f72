#include "audio/play_list_file.h"

#include "settings/data_file.h"

#include <QDir>

namespace quendrel::audio {

PlayListFile::PlayListFile(const QString& programDir, MessageSink reportError)
    : programDir_(programDir.endsWith('/') ? programDir : programDir + '/'),
      path_(programDir_ + kFileName),
      reportError_(std::move(reportError)) {}

QStringList PlayListFile::Load() const {
  const std::optional<QByteArray> bytes = settings::ReadDataFile(path_, settings::kTextFileCap);
  if (!bytes) return {};
  QString text = QString::fromUtf8(*bytes);
  if (text.isEmpty()) return {};
  if (text.endsWith('\n')) text.chop(1);  // a final line break ends the last line, it opens none
  QStringList lines = text.split('\n');
  for (QString& line : lines) {
    while (line.endsWith('\r')) line.chop(1);  // a list written on Windows (or by a confused editor)
  }
  if (lines.first() == kRelativeMark) {
    lines = ToFullPaths(std::move(lines));
    Save(lines);
  }
  return lines;
}

QStringList PlayListFile::ToFullPaths(QStringList relativeLines) const {
  relativeLines.removeFirst();  // the "[Path]" mark
  for (QString& line : relativeLines) line = programDir_ + QString(line).replace('\\', '/');
  return relativeLines;
}

bool PlayListFile::Save(const QStringList& entries) const {
  QByteArray text;
  for (const QString& entry : entries) text += entry.toUtf8() + '\n';
  if (settings::WriteDataFile(path_, text)) return true;
  if (reportError_) {
    reportError_(QString("Cannot create file \"%1\".").arg(QDir::toNativeSeparators(path_)));
  }
  return false;
}

}  // namespace quendrel::audio
