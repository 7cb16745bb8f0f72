// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The companion of the best-scores file: what "quendrel.bs" has no room for.
// Each result of the table may have an entry with the player's whole name
// (up to 10 letters of any script; the 10 name bytes of "quendrel.bs" hold a
// shortened one), when it entered the table, the level reached, the time in
// play and the balls erased. The file sits beside "quendrel.bs" as
// "quendrel-scores.json", in UTF-8:
//
//   {
//     "format": "quendrel best scores",
//     "version": 1,
//     "results": [
//       {"category": 5, "score": 1234, "name": "Александр",
//        "entered": "2027-01-02T20:31:07Z", "level": 4, "secondsPlayed": 312, "balls": 87,
//        "recording": "eJz..."}
//     ],
//     "statistics": [
//       {"category": 5, "games": 12, "secondsPlayed": 4711, "balls": 2034,
//        "largestCascade": 4, "bestScore": 1234}
//     ]
//   }
//
// "recording" is the game of the result (game/game_recording.h), its compact
// form deflated (zlib, with Qt's four-byte length first) in base64; one that
// does not decode is dropped, the entry kept. "statistics" holds what has
// been played in each category (scores/play_statistics.h).
//
// Only "category", "score" and "name" are needed; fields may be added to an
// entry without a new version (a reader passes over those it does not know);
// a file of another version or format is not read. An entry belongs to the
// row of its category with its score and the shortened form of its name; an
// entry without such a row belongs to a result that has left the table and is
// dropped. A game that never had the file shows the names "quendrel.bs" holds.

#include "scores/score_table.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace quendrel::scores {

inline constexpr char kDetailsFormat[] = "quendrel best scores";
inline constexpr int kDetailsVersion = 1;
// Fifty entries with their recordings, and room to spare for fields of
// later versions.
inline constexpr std::int64_t kDetailsFileCap = 4 << 20;
// The longest recording text kept with a result: hours of play. A longer one
// is not written.
inline constexpr qsizetype kMaxRecordingText = 256 << 10;
// The recording texts of one file together: when the fifty would pass it,
// the last ones written (the lower ranks of the later categories) go
// without their recordings.
inline constexpr qsizetype kRecordingsBudget = 3 << 20;
inline constexpr std::int32_t kMaxLevel = 10;

// "quendrel-scores.json" for ".../quendrel.bs": the folder of the
// best-scores file, its name without the extension, then "-scores.json".
QString DetailsPath(const QString& bestScoresPath);

struct TDetailsEntry {
  int category = 0;
  std::int32_t score = 0;
  TResultDetails details;
};

// The entries of a companion file; nullopt when it is not one (not JSON, not
// an object, another format or version). Entries without a category of 1 to
// 10, an integral score or a name are passed over, and so is every entry past
// the fiftieth. Names are cut to whole names, numbers clamped (level to 1 ..
// 10, time and balls to 0 .. 2^31-1), a date that does not read is left
// unknown.
std::optional<std::vector<TDetailsEntry>> ParseDetails(const QByteArray& bytes);

// Gives each row of table the details of the first entry not yet used with
// its category, score and name bytes, in the order of the entries.
void ApplyDetails(TScoreTable& table, const std::vector<TDetailsEntry>& entries);

// The companion file for table: one entry for each slot with details, best
// first in each category, and the statistics.
QByteArray DetailsBytes(const TScoreTable& table);

// The statistics of a companion file: nullopt when it is not one; entries of
// categories other than 2 to 10 are passed over, counts clamped to 0 ..
// kMaxStatisticsCount, a category's later entries added to its earlier ones.
std::optional<TPlayStatistics> ParseStatistics(const QByteArray& bytes);

// A recording's text in the file, and back: nullopt for a text that is not
// base64 of a deflated recording that decodes (or too long). The recording
// comes back in its compact form.
QString RecordingText(const QByteArray& compact);
std::optional<QByteArray> RecordingFromText(const QString& text);

}  // namespace quendrel::scores
