// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the best scores while another copy of the game has saved: two
// best-scores files, the one this copy read and the one on disk at the save,
// and the results this copy entered in between (the rest of the input). The
// merged table keeps at most the five best of each category it changes, in
// order; each of its results is one of the file on disk or a new one of this
// copy, never one counted twice; what it saves reads back the same, and
// saving again changes nothing.
#include "fuzz_support.h"

#include "game/random_source.h"
#include "scores/score_details.h"
#include "scores/score_entry.h"
#include "scores/score_file.h"
#include "scores/score_merge.h"
#include "scores/score_table.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <utility>

namespace quendrel::fuzz {
namespace {

namespace scores = quendrel::scores;
using scores::TScoreTable;

constexpr int kMaxNewResults = 20;
constexpr qsizetype kResultBytes = 5;  // colours and joker, then the score

using Result = std::pair<std::int32_t, QByteArray>;  // score and name bytes

std::map<Result, int> ResultsOf(const TScoreTable& table, int category, bool unsavedOnly) {
  std::map<Result, int> results;
  for (int slot = scores::FirstSlot(category); slot <= scores::LastSlot(category); ++slot) {
    if (!unsavedOnly || table.IsUnsaved(slot)) ++results[{table.Score(slot), table.Name(slot)}];
  }
  return results;
}

bool SameCategory(const TScoreTable& a, const TScoreTable& b, int category) {
  for (int slot = scores::FirstSlot(category); slot <= scores::LastSlot(category); ++slot) {
    if (a.Score(slot) != b.Score(slot) || a.Name(slot) != b.Name(slot)) return false;
  }
  return true;
}

void CheckMerged(const TScoreTable& merged, const TScoreTable& onDisk, const TScoreTable& mine) {
  for (int category = 1; category <= scores::kJokerCategory; ++category) {
    const std::map<Result, int> added = ResultsOf(mine, category, true);
    if (added.empty()) {
      Check(SameCategory(merged, onDisk, category), "a category without new results is the file's");
      continue;
    }
    for (int slot = scores::FirstSlot(category); slot < scores::LastSlot(category); ++slot) {
      Check(!scores::RanksAbove(merged.Score(slot + 1), merged.Score(slot), category),
            "a category with new results is in order");
    }
    std::map<Result, int> allowed = ResultsOf(onDisk, category, false);
    for (const auto& [result, count] : added) allowed[result] += count;
    for (const auto& [result, count] : ResultsOf(merged, category, false)) {
      Check(count <= allowed[result], "every result is one of the file's or a new one, counted once");
    }
  }
  for (int slot = 1; slot <= scores::kSlotCount; ++slot) {
    Check(merged.Filler(slot) == onDisk.Filler(slot), "the fillers are the file's");
  }
}

void Test(const QByteArray& bytes, std::span<const std::uint8_t>) {
  const QString readPath = ScratchDir() + "read.bs";
  const QString path = ScratchDir() + scores::kBestScoresFileName;
  QFile::remove(scores::DetailsPath(readPath));
  QFile::remove(scores::DetailsPath(path));
  WriteScratchFile(readPath, bytes.left(scores::kTableSize));
  const QByteArray disk = bytes.mid(scores::kTableSize, scores::kTableSize);
  WriteScratchFile(path, disk);

  quendrel::game::SeededRandom random(1);
  TScoreTable mine = scores::LoadBestScores(readPath, random);
  const QByteArray entries = bytes.mid(2 * scores::kTableSize);
  for (qsizetype at = 0, n = 0; at + kResultBytes <= entries.size() && n < kMaxNewResults;
       at += kResultBytes, ++n) {
    const auto code = static_cast<std::uint8_t>(entries[at]);
    const int colors = 2 + code % 8;
    const bool joker = code & 0x80;
    const auto score = qFromLittleEndian<std::int32_t>(entries.constData() + at + 1);
    scores::InsertResult(mine, score, colors, joker, QString("new %1").arg(n));
  }
  const TScoreTable before = mine;
  const std::optional<TScoreTable> onDisk = scores::ReadBestScores(path);
  Check(onDisk.has_value() == (disk.size() == scores::kTableSize), "a whole file on disk is read");

  Check(scores::SaveMergedBestScores(path, mine), "the merged table is saved");
  if (onDisk) {
    CheckMerged(mine, *onDisk, before);
  } else {
    Check(mine == before, "a short or missing file is replaced by this copy's table");
  }
  for (int slot = 1; slot <= scores::kSlotCount; ++slot)
    Check(!mine.IsUnsaved(slot), "saved results are saved");
  quendrel::game::SeededRandom unused(2);
  Check(scores::LoadBestScores(path, unused) == mine, "the merged table reads back the same");
  TScoreTable again = mine;
  Check(scores::SaveMergedBestScores(path, again) && again == mine, "saving again changes nothing");
}

}  // namespace

const Target kTarget{.qt = QtKind::Core, .test = Test};

}  // namespace quendrel::fuzz
