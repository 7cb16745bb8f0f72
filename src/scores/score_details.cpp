#include "scores/score_details.h"

#include "scores/score_entry.h"

#include "settings/text_codec.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <array>
#include <cmath>
#include <limits>

namespace quendrel::scores {
namespace {

constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr double kInt32Min = std::numeric_limits<std::int32_t>::min();

// A count read from the file: a number clamped to low .. 2^31-1; nullopt
// when the field is missing or not a number.
std::optional<std::int32_t> ClampedCount(const QJsonValue& value, double low) {
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  if (std::isnan(number)) return std::nullopt;
  return static_cast<std::int32_t>(std::floor(std::clamp(number, low, kInt32Max)));
}

std::optional<TDetailsEntry> ParseEntry(const QJsonValue& value) {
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
  if (entry.details.level) entry.details.level = std::min(*entry.details.level, kMaxLevel);
  entry.details.secondsPlayed = ClampedCount(object.value("secondsPlayed"), 0);
  entry.details.balls = ClampedCount(object.value("balls"), 0);
  return entry;
}

QJsonObject EntryObject(int category, std::int32_t score, const TResultDetails& details) {
  QJsonObject object{{"category", category}, {"score", score}, {"name", details.name}};
  if (details.entered.isValid()) object.insert("entered", details.entered.toUTC().toString(Qt::ISODate));
  if (details.level) object.insert("level", *details.level);
  if (details.secondsPlayed) object.insert("secondsPlayed", *details.secondsPlayed);
  if (details.balls) object.insert("balls", *details.balls);
  return object;
}

}  // namespace

QString DetailsPath(const QString& bestScoresPath) {
  const QFileInfo file(bestScoresPath);
  return QDir(file.path()).filePath(file.completeBaseName() + "-scores.json");
}

std::optional<std::vector<TDetailsEntry>> ParseDetails(const QByteArray& bytes) {
  const QJsonDocument document = QJsonDocument::fromJson(settings::DecodeText(bytes).toUtf8());
  if (!document.isObject()) return std::nullopt;
  const QJsonObject root = document.object();
  if (root.value("format").toString() != kDetailsFormat) return std::nullopt;
  const QJsonValue version = root.value("version");
  if (!version.isDouble() || version.toDouble() != kDetailsVersion) return std::nullopt;
  std::vector<TDetailsEntry> entries;
  const QJsonArray results = root.value("results").toArray();
  for (qsizetype i = 0; i < results.size() && i < kSlotCount; ++i) {
    if (auto entry = ParseEntry(results.at(i))) entries.push_back(std::move(*entry));
  }
  return entries;
}

void ApplyDetails(TScoreTable& table, const std::vector<TDetailsEntry>& entries) {
  std::array<bool, kSlotCount> taken{};
  for (const TDetailsEntry& entry : entries) {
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
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (const auto& details = table.Details(slot)) {
      results.append(EntryObject(CategoryOf(slot), table.Score(slot), *details));
    }
  }
  const QJsonObject root{{"format", kDetailsFormat}, {"version", kDetailsVersion}, {"results", results}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace quendrel::scores
