// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/score_merge.h"

#include "scores/score_entry.h"
#include "scores/score_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <vector>

namespace quendrel::scores {

TScoreTable MergeUnsavedResults(const TScoreTable& onDisk, const TScoreTable& mine) {
  TScoreTable merged = onDisk;
  // The counts of the file with this copy's added.
  merged.Statistics = onDisk.Statistics.Plus(mine.UnsavedStatistics);
  merged.UnsavedStatistics = mine.UnsavedStatistics;
  for (int category = 1; category <= kJokerCategory; ++category) {
    // Rows as (table, slot): the file's first, then this copy's new ones, so
    // a stable sort leaves a new result below an equal one in the file.
    struct Row {
      const TScoreTable* table;
      int slot;
    };
    std::vector<Row> rows;
    for (int slot = FirstSlot(category); slot <= LastSlot(category); ++slot) rows.push_back({&onDisk, slot});
    const std::size_t fileRows = rows.size();
    for (int slot = FirstSlot(category); slot <= LastSlot(category); ++slot) {
      if (mine.IsUnsaved(slot)) rows.push_back({&mine, slot});
    }
    if (rows.size() == fileRows) continue;
    std::stable_sort(rows.begin(), rows.end(), [category](const Row& a, const Row& b) {
      return RanksAbove(a.table->Score(a.slot), b.table->Score(b.slot), category);
    });
    for (int row = 0; row < kSlotsPerCategory; ++row) {
      merged.SetEntry(FirstSlot(category) + row, *rows[row].table, rows[row].slot);
    }
  }
  return merged;
}

bool SaveMergedBestScores(const QString& path, TScoreTable& table) {
  // The lock file is made beside the table, so its folder must be there.
  QDir().mkpath(QFileInfo(path).path());
  const auto lock = LockBestScores(path);
  if (const std::optional<TScoreTable> onDisk = ReadBestScores(path)) {
    table = MergeUnsavedResults(*onDisk, table);
  }
  const bool detailsWritten = SaveScoreDetails(path, table);
  if (!SaveScoreTable(path, table)) return false;
  for (int slot = 1; slot <= kSlotCount; ++slot) table.SetUnsaved(slot, false);
  if (detailsWritten) table.UnsavedStatistics = {};
  return detailsWritten;
}

}  // namespace quendrel::scores
