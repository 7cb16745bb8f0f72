// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A recorded game saved to a file of its own, to be shared and watched
// elsewhere. In UTF-8:
//
//   {
//     "format": "quendrel recording",
//     "version": 1,
//     "name": "Александр", "score": 1234, "category": 5,
//     "recording": "eJz..."
//   }
//
// "recording" is as in the companion file (RecordingText). The name and the
// score say whose game it is; the recording alone is what plays.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace quendrel::scores {

inline constexpr char kRecordingFileFormat[] = "quendrel recording";
inline constexpr int kRecordingFileVersion = 1;
// A recording file is read only up to this size.
inline constexpr std::int64_t kRecordingFileCap = 1 << 20;
// The extension offered by the file dialogs.
inline constexpr char kRecordingFileSuffix[] = "qrec";

struct TRecordingFile {
  QString name;            // a whole name, as the companion file keeps it
  std::int32_t score = 0;  // the final score the recording claims
  int category = 0;        // 2 .. 10, or 0 when unknown
  QByteArray recording;    // the compact form; it decodes
};

QByteArray RecordingFileBytes(const TRecordingFile& file);
// nullopt for anything but a recording file of this version whose recording
// decodes; the name is cut to a whole name and the numbers clamped.
std::optional<TRecordingFile> ParseRecordingFile(const QByteArray& bytes);

// Written atomically; false when it cannot be.
bool SaveRecordingFile(const QString& path, const TRecordingFile& file);
// Read when it is a regular file within kRecordingFileCap.
std::optional<TRecordingFile> ReadRecordingFile(const QString& path);

}  // namespace quendrel::scores
