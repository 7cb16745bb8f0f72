// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/play_list_file.h"

#include "files/data_file.h"
#include "files/text_codec.h"
#include "files/text_lines.h"

#include <QDir>
#include <QFileInfo>

namespace quendrel::audio {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

QString WithSlash(const QString& folder) { return folder.endsWith('/') ? folder : folder + '/'; }

}  // namespace

PlayListFile::PlayListFile(const QString& folder, const QString& dataFolder, MessageSink reportError)
    : dataFolder_(WithSlash(dataFolder)),
      path_(WithSlash(folder) + kFileName),
      reportError_(std::move(reportError)) {}

QStringList PlayListFile::Load() const {
  const bool own = QFileInfo::exists(path_) || QFileInfo(path_).isSymLink();
  const QString path = own ? path_ : dataFolder_ + kFileName;
  readPath_ = path;
  read_ = files::ReadDataFileFor(path, files::kTextFileCap);
  if (!read_.bytes) return {};
  QStringList lines = files::DecodeLines(*read_.bytes, files::LineEnds::Lf);
  if (lines.isEmpty()) return {};
  for (QString& line : lines) {
    // The line break took one CR; a confused editor may have left more.
    while (line.endsWith('\r')) line.chop(1);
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
  if (read_.Refused() && readPath_ == path_) return false;
  QByteArray text;
  for (const QString& entry : entries) text += files::EncodeText(entry) + '\n';
  // Reading takes a leading byte order mark off as the file's own: an entry
  // that begins with one gets a mark in front to be taken off instead.
  if (text.startsWith(kByteOrderMark)) text.prepend(kByteOrderMark);
  if (files::WriteDataFile(path_, text)) return true;
  if (reportError_) {
    reportError_(QString("Cannot create file \"%1\".").arg(QDir::toNativeSeparators(path_)));
  }
  return false;
}

}  // namespace quendrel::audio
