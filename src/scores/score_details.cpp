// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/score_details.h"

#include "scores/json_root.h"
#include "scores/score_entry.h"

#include "game/game_recording.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <zlib.h>

#include <array>
#include <cmath>
#include <limits>

namespace quendrel::scores {
namespace {

// Reads and writes the JSON companion of the best scores: details of single results, their
// recordings and the play statistics. DetailsBytes writes a whole table, while ParseDetails and
// ParseStatistics each take their own part from the same bytes. ApplyDetails then attaches the
// parsed entries to matching rows, so the table must hold its scores and names beforehand.
// Recordings travel as compressed base64 text and are kept only when they decode.
constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr double kInt32Min = std::numeric_limits<std::int32_t>::min();

// A count read from the file: a number clamped to low .. 2^31-1; nullopt
// when the field is missing or not a number.
std::optional<std::int32_t> ClampedCount(const QJsonValue& value, double low) {
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  if (std::isnan(number)) return std::nullopt;
  // Clamping comes before the cast so that the value fits 32 bits: with low 0, -3 gives 0 and 7.9
  // gives 7.
  return static_cast<std::int32_t>(std::floor(std::clamp(number, low, kInt32Max)));
}

// Category, score and name are required because ApplyDetails finds the row by them; the other
// fields may be missing or unusable without losing the entry.
std::optional<TDetailsEntry> ParseEntry(const QJsonValue& value) {
  // A value that is no object becomes an empty one, which the type check below refuses.
  const QJsonObject object = value.toObject();
  const QJsonValue category = object.value("category");
  const QJsonValue score = object.value("score");
  const QJsonValue name = object.value("name");
  if (!category.isDouble() || !score.isDouble() || !name.isString()) return std::nullopt;
  const double categoryNumber = category.toDouble();
  const double scoreNumber = score.toDouble();
  // A score outside 32 bits or with a fraction belongs to no row.
  if (!(categoryNumber >= 1 && categoryNumber <= kJokerCategory) ||
      categoryNumber != std::floor(categoryNumber) ||
      !(scoreNumber >= kInt32Min && scoreNumber <= kInt32Max) || scoreNumber != std::floor(scoreNumber)) {
    return std::nullopt;
  }
  TDetailsEntry entry;
  entry.category = static_cast<int>(categoryNumber);
  entry.score = static_cast<std::int32_t>(scoreNumber);
  entry.details.name = WholeName(name.toString());
  const QDateTime entered = QDateTime::fromString(object.value("entered").toString(), Qt::ISODate);
  // Kept to the second, as it is written.
  if (entered.isValid()) {
    entry.details.entered = QDateTime::fromSecsSinceEpoch(entered.toSecsSinceEpoch(), Qt::UTC);
  }
  entry.details.level = ClampedCount(object.value("level"), 1);
  // The level has a tighter upper limit than ClampedCount applies.
  if (entry.details.level) entry.details.level = std::min(*entry.details.level, kMaxLevel);
  entry.details.secondsPlayed = ClampedCount(object.value("secondsPlayed"), 0);
  entry.details.balls = ClampedCount(object.value("balls"), 0);
  // A recording that does not decode is dropped, and the rest of the entry stays.
  if (const auto recording = RecordingFromText(object.value("recording").toString())) {
    entry.details.recording = *recording;
  }
  return entry;
}

// Unlike ClampedCount, gives 0 for a missing or non-numeric field, so that it adds nothing to a
// total.
std::int64_t ClampedTotal(const QJsonValue& value) {
  if (!value.isDouble() || std::isnan(value.toDouble())) return 0;
  return static_cast<std::int64_t>(
      std::floor(std::clamp(value.toDouble(), 0.0, static_cast<double>(kMaxStatisticsCount))));
}

// Categories without any play are skipped. The casts to double are exact for counts up to
// kMaxStatisticsCount, which is 2^50.
QJsonArray StatisticsArray(const TPlayStatistics& statistics) {
  QJsonArray array;
  for (int category = 2; category <= kJokerCategory; ++category) {
    const TCategoryStatistics& c = statistics.categories[category];
    if (c == TCategoryStatistics{}) continue;
    QJsonObject object{{"category", category},
                       {"games", static_cast<double>(c.games)},
                       {"secondsPlayed", static_cast<double>(c.secondsPlayed)},
                       {"balls", static_cast<double>(c.balls)},
                       {"largestCascade", c.largestCascade}};
    if (c.bestScore) object.insert("bestScore", *c.bestScore);
    array.append(object);
  }
  return array;
}

// recordingsBudget is shared by all entries of one file and shrinks by each recording text
// written. With 100 characters left, a text of 120 is left out, yet a later one of 80 still goes
// in and leaves 20.
QJsonObject EntryObject(int category, std::int32_t score, const TResultDetails& details,
                        qsizetype& recordingsBudget) {
  QJsonObject object{{"category", category}, {"score", score}, {"name", details.name}};
  if (details.entered.isValid()) object.insert("entered", details.entered.toUTC().toString(Qt::ISODate));
  if (details.level) object.insert("level", *details.level);
  if (details.secondsPlayed) object.insert("secondsPlayed", *details.secondsPlayed);
  if (details.balls) object.insert("balls", *details.balls);
  if (!details.recording.isEmpty()) {
    const QString text = RecordingText(details.recording);
    if (text.size() <= kMaxRecordingText && text.size() <= recordingsBudget) {
      object.insert("recording", text);
      recordingsBudget -= text.size();
    }
  }
  return object;
}

// The root object of a companion file, or nullopt.
std::optional<QJsonObject> DetailsRoot(const QByteArray& bytes) {
  return JsonRoot(bytes, kDetailsFormat, kDetailsVersion);
}

}  // namespace

QString DetailsPath(const QString& bestScoresPath) {
  const QFileInfo file(bestScoresPath);
  // Only the last suffix is replaced: "quendrel.bs" gives "quendrel-scores.json" in the same
  // folder.
  return QDir(file.path()).filePath(file.completeBaseName() + "-scores.json");
}

std::optional<std::vector<TDetailsEntry>> ParseDetails(const QByteArray& bytes) {
  const std::optional<QJsonObject> root = DetailsRoot(bytes);
  if (!root) return std::nullopt;
  std::vector<TDetailsEntry> entries;
  const QJsonArray results = root->value("results").toArray();
  // The limit counts array elements, so unusable entries use it up too.
  for (qsizetype i = 0; i < results.size() && i < kSlotCount; ++i) {
    if (auto entry = ParseEntry(results.at(i))) entries.push_back(std::move(*entry));
  }
  return entries;
}

void ApplyDetails(TScoreTable& table, const std::vector<TDetailsEntry>& entries) {
  // Marks rows that already received an entry. Two results with equal category, score and short
  // name thus go to two different rows; without it the second would overwrite the first. Slots
  // count from 1, hence the index slot - 1.
  std::array<bool, kSlotCount> taken{};
  for (const TDetailsEntry& entry : entries) {
    // Rows are compared by the short name, since the table's own name bytes may hold less than the
    // whole name.
    const QByteArray shortName = ShortName(entry.details.name);
    for (int slot = FirstSlot(entry.category); slot <= LastSlot(entry.category); ++slot) {
      if (taken[slot - 1] || table.Score(slot) != entry.score || table.Name(slot) != shortName) continue;
      taken[slot - 1] = true;
      // The name bytes stay as they are: they are the ones the file holds.
      table.SetDetails(slot, entry.details);
      break;
    }
  }
}

QByteArray DetailsBytes(const TScoreTable& table) {
  QJsonArray results;
  // Spent in slot order, so lower slots get room for their recordings first.
  qsizetype recordingsBudget = kRecordingsBudget;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (const auto& details = table.Details(slot)) {
      results.append(EntryObject(CategoryOf(slot), table.Score(slot), *details, recordingsBudget));
    }
  }
  QJsonObject root{{"format", kDetailsFormat}, {"version", kDetailsVersion}, {"results", results}};
  if (!table.Statistics.Empty()) root.insert("statistics", StatisticsArray(table.Statistics));
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// nullopt means the root was refused; a valid file without statistics gives empty ones.
std::optional<TPlayStatistics> ParseStatistics(const QByteArray& bytes) {
  const std::optional<QJsonObject> root = DetailsRoot(bytes);
  if (!root) return std::nullopt;
  TPlayStatistics statistics;
  const QJsonArray array = root->value("statistics").toArray();
  for (qsizetype i = 0; i < array.size() && i < kJokerCategory; ++i) {
    const QJsonObject object = array.at(i).toObject();
    const double category = object.value("category").toDouble(0);
    // The negated range test also refuses NaN, which fails both comparisons.
    if (!(category >= 2 && category <= kJokerCategory) || category != std::floor(category)) continue;
    TPlayStatistics one;
    TCategoryStatistics& c = one.categories[static_cast<int>(category)];
    c.games = ClampedTotal(object.value("games"));
    c.secondsPlayed = ClampedTotal(object.value("secondsPlayed"));
    c.balls = ClampedTotal(object.value("balls"));
    c.largestCascade = ClampedCount(object.value("largestCascade"), 0).value_or(0);
    const QJsonValue best = object.value("bestScore");
    // A best score that is missing or outside 32 bits stays empty instead of being clamped.
    if (best.isDouble() && best.toDouble() >= kInt32Min && best.toDouble() <= kInt32Max) {
      c.bestScore = static_cast<std::int32_t>(std::floor(best.toDouble()));
    }
    // Adding through Plus merges repeated categories: entries with 3 and 4 games give 7, and the
    // counts stay capped.
    statistics = statistics.Plus(one);
  }
  return statistics;
}

// qCompress puts the unpacked length in four bytes before the zlib data, which RecordingFromText
// relies on.
QString RecordingText(const QByteArray& compact) {
  return QString::fromLatin1(qCompress(compact, 9).toBase64());
}

std::optional<QByteArray> RecordingFromText(const QString& text) {
  if (text.isEmpty() || text.size() > kMaxRecordingText) return std::nullopt;
  const auto decoded =
      QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // Fewer than four bytes cannot hold the length prefix.
  if (!decoded || decoded.decoded.size() < 4) return std::nullopt;
  // The length Qt puts first: nothing larger than a recording is unpacked.
  const QByteArray& packed = decoded.decoded;
  // The highest byte comes first: 0, 0, 1, 44 gives 256 + 44 = 300. The casts through uint8_t keep
  // bytes above 127 from being sign-extended.
  const std::uint32_t length = (static_cast<std::uint32_t>(static_cast<std::uint8_t>(packed[0])) << 24) |
                               (static_cast<std::uint32_t>(static_cast<std::uint8_t>(packed[1])) << 16) |
                               (static_cast<std::uint32_t>(static_cast<std::uint8_t>(packed[2])) << 8) |
                               static_cast<std::uint32_t>(static_cast<std::uint8_t>(packed[3]));
  if (length == 0 || length > game::kMaxRecordingBytes) return std::nullopt;
  // Unpacked into that room and no more, so a small text cannot blow up.
  QByteArray compact(static_cast<qsizetype>(length), Qt::Uninitialized);
  // Holds the room on entry and the bytes written on return. Data longer than the stated length
  // makes uncompress fail; shorter data succeeds but is caught by the comparison with length.
  uLongf unpacked = length;
  if (uncompress(reinterpret_cast<Bytef*>(compact.data()), &unpacked,
                 reinterpret_cast<const Bytef*>(packed.constData() + 4),
                 static_cast<uLong>(packed.size() - 4)) != Z_OK ||
      unpacked != length) {
    return std::nullopt;
  }
  // Decoding serves only as a check here; the compact bytes themselves are returned.
  if (!game::DecodeRecording(std::string_view(compact.constData(), compact.size()))) return std::nullopt;
  return compact;
}

}  // namespace quendrel::scores
