// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Saving the best scores when more than one copy of the game may be running
// (two sessions of one player, or two starts): each save reads the file again
// under a lock and adds this copy's new results to what it finds, so a result
// another copy saved in the meantime is kept.

#include "scores/score_table.h"

#include <QString>

namespace quendrel::scores {

// The table on disk with this copy's unsaved results (TScoreTable::IsUnsaved)
// entered into it: in each category that has any, the rows of onDisk and the
// unsaved rows of mine ranked together (an unsaved result below an equal one
// on disk), the best five kept. Categories without unsaved results are those
// of onDisk as they are. The fillers are those of onDisk; the rows taken from
// mine stay unsaved.
TScoreTable MergeUnsavedResults(const TScoreTable& onDisk, const TScoreTable& mine);

// Under the lock beside path, reads the best-scores file (and its companion)
// again, merges this copy's unsaved results into it and writes the result;
// table becomes the merged table, its results saved once the file is written.
// A missing, unreadable or short file is replaced by table as it is. False
// when a file cannot be written.
bool SaveMergedBestScores(const QString& path, TScoreTable& table);

}  // namespace quendrel::scores
