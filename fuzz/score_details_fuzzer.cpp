// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The companion of the best-scores file, "quendrel-scores.json": any file
// reads without a crash; what it gives is clamped (whole names, levels 1 to
// 10, no negative counts, at most one entry per row); each entry lands on a
// row whose name bytes are its shortened name, and only details change; the
// details written back read back the same.
#include "fuzz_support.h"

#include "game/game_recording.h"
#include "game/random_source.h"
#include "scores/score_details.h"
#include "scores/score_entry.h"
#include "scores/score_file.h"
#include "scores/score_table.h"

#include <QFile>

namespace quendrel::fuzz {
namespace {

namespace scores = quendrel::scores;
using scores::TScoreTable;

// The default table with a few rows the seeds name.
TScoreTable SampleTable() {
  quendrel::game::SeededRandom random(1);
  TScoreTable table = scores::DefaultScoreTable(random);
  table.SetNameText(scores::FirstSlot(5), QString::fromUtf8("Александр"));
  table.SetScore(scores::FirstSlot(5), 1234);
  table.SetNameText(scores::FirstSlot(3), "Zo\xc3\xab");
  table.SetScore(scores::FirstSlot(3), 77);
  return table;
}

void CheckDetails(const scores::TResultDetails& details) {
  Check(scores::NameFits(details.name), "a name is a whole name");
  Check(!details.level || (*details.level >= 1 && *details.level <= scores::kMaxLevel), "a level is 1 to 10");
  Check(!details.secondsPlayed || *details.secondsPlayed >= 0, "the time played is not negative");
  Check(!details.balls || *details.balls >= 0, "the balls are not negative");
  Check(!details.entered.isValid() || details.entered.timeSpec() == Qt::UTC, "a date is in UTC");
  Check(details.recording.isEmpty() || quendrel::game::DecodeRecording(details.recording.toStdString()),
        "a recording kept decodes");
}

void CheckStatistics(const scores::TPlayStatistics& statistics) {
  for (const scores::TCategoryStatistics& c : statistics.categories) {
    for (std::int64_t count : {c.games, c.secondsPlayed, c.balls}) {
      Check(count >= 0 && count <= scores::kMaxStatisticsCount, "a count is 0 to its cap");
    }
    Check(c.largestCascade >= 0, "a cascade is not negative");
  }
  Check(statistics.categories[0] == scores::TCategoryStatistics{} &&
            statistics.categories[1] == scores::TCategoryStatistics{},
        "no statistics for categories 0 and 1");
}

void Test(const QByteArray& bytes, std::span<const std::uint8_t>) {
  const auto entries = scores::ParseDetails(bytes);
  if (entries) {
    Check(entries->size() <= static_cast<std::size_t>(scores::kSlotCount), "at most fifty entries");
    for (const scores::TDetailsEntry& entry : *entries) {
      Check(entry.category >= 1 && entry.category <= scores::kJokerCategory, "a category is 1 to 10");
      CheckDetails(entry.details);
    }
  }

  if (const auto statistics = scores::ParseStatistics(bytes)) CheckStatistics(*statistics);

  // Through the files, as the game reads them.
  const QString path = ScratchDir() + scores::kBestScoresFileName;
  const TScoreTable sample = SampleTable();
  Check(scores::SaveScoreTable(path, sample), "the table is saved");
  WriteScratchFile(scores::DetailsPath(path), bytes);
  quendrel::game::SeededRandom unused(2);
  const TScoreTable loaded = scores::LoadBestScores(path, unused);
  Check(loaded.Bytes() == sample.Bytes(), "the companion changes no byte of the table");
  CheckStatistics(loaded.Statistics);
  for (int slot = 1; slot <= scores::kSlotCount; ++slot) {
    const auto& details = loaded.Details(slot);
    if (!details) continue;
    Check(entries.has_value(), "only a companion that reads gives details");
    CheckDetails(*details);
    Check(scores::ShortName(details->name) == loaded.Name(slot), "an entry's row holds its shortened name");
    Check(loaded.NameText(slot) == details->name, "the whole name is shown");
  }

  // Written back and read again: the same details on the same rows.
  const QString copy = ScratchDir() + "copy.bs";
  Check(scores::SaveBestScores(copy, loaded), "the table and its details are saved");
  Check(scores::LoadBestScores(copy, unused) == loaded, "the details read back the same");
}

}  // namespace

const Target kTarget{.qt = QtKind::Core, .test = Test};

}  // namespace quendrel::fuzz
