// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/recording_file.h"

#include "files/data_file.h"
#include "scores/json_root.h"
#include "scores/score_details.h"
#include "scores/score_entry.h"
#include "scores/score_table.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace quendrel::scores {

// Turns a recorded game into JSON bytes and back, and saves or reads those bytes as a file.
// Reading from disk ends in the same parser as bytes already in memory. A wrong format or version
// or an unusable recording refuses the whole file, while a bad score or category falls back to a
// usable value.
QByteArray RecordingFileBytes(const TRecordingFile& file) {
  QJsonObject root{{"format", kRecordingFileFormat},
                   {"version", kRecordingFileVersion},
                   {"name", file.name},
                   {"score", file.score},
                   {"recording", RecordingText(file.recording)}};
  // Category 0 means unknown and is left out; the parser reads its absence as 0 again.
  if (file.category) root.insert("category", file.category);
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<TRecordingFile> ParseRecordingFile(const QByteArray& bytes) {
  if (bytes.size() > kRecordingFileCap) return std::nullopt;
  const std::optional<QJsonObject> read = JsonRoot(bytes, kRecordingFileFormat, kRecordingFileVersion);
  if (!read) return std::nullopt;
  const QJsonObject& root = *read;
  // A missing recording reads as empty text, which RecordingFromText refuses.
  const auto recording = RecordingFromText(root.value("recording").toString());
  if (!recording) return std::nullopt;
  TRecordingFile file;
  file.recording = *recording;
  file.name = WholeName(root.value("name").toString());
  const double score = root.value("score").toDouble(0);
  // NaN would pass through the clamp and has no defined integer value, so the score then stays 0.
  // Otherwise -5 becomes 0 and 12.9 becomes 12.
  if (!std::isnan(score)) {
    file.score = static_cast<std::int32_t>(
        std::floor(std::clamp(score, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max()))));
  }
  const double category = root.value("category").toDouble(0);
  // A category such as 1 or 5.5 is ignored and stays 0.
  if (category >= 2 && category <= kJokerCategory && category == std::floor(category)) {
    file.category = static_cast<int>(category);
  }
  return file;
}

bool SaveRecordingFile(const QString& path, const TRecordingFile& file) {
  return files::WriteDataFile(path, RecordingFileBytes(file));
}

std::optional<TRecordingFile> ReadRecordingFile(const QString& path) {
  const std::optional<QByteArray> bytes = files::ReadDataFile(path, kRecordingFileCap);
  if (!bytes) return std::nullopt;
  return ParseRecordingFile(*bytes);
}

}  // namespace quendrel::scores
