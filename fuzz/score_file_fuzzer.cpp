// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The best-scores file: any file reads without a crash; every slot the file
// holds whole is written back byte for byte, and a saved table reads back as
// the same table.
#include "fuzz_support.h"

#include "files/data_file.h"
#include "game/random_source.h"
#include "scores/score_file.h"
#include "scores/score_table.h"

#include <algorithm>

namespace quendrel::fuzz {
namespace {

using scores::TScoreTable;

void ReadEverySlot(const TScoreTable& table) {
  for (int slot = 1; slot <= scores::kSlotCount; ++slot) {
    Check(table.Name(slot).size() <= scores::kMaxNameLength, "a name has at most ten bytes");
    table.NameText(slot);
    table.Score(slot);
    table.Filler(slot);
  }
}

void Test(const QByteArray& bytes, std::span<const std::uint8_t>) {
  const QString path = ScratchDir() + scores::kBestScoresFileName;
  const QString copy = ScratchDir() + "copy.bs";
  WriteScratchFile(path, bytes);

  quendrel::game::SeededRandom random(1);
  const scores::TScoreTable table = scores::LoadBestScores(path, random);
  ReadEverySlot(table);
  Check(scores::SaveBestScores(copy, table), "the best scores can be saved");

  const auto saved = quendrel::files::ReadDataFile(copy, scores::kTableSize);
  Check(saved && saved->size() == scores::kTableSize, "the whole table is saved");
  const qsizetype whole =
      std::min<qsizetype>(bytes.size(), scores::kTableSize) / scores::kSlotSize * scores::kSlotSize;
  Check(saved->left(whole) == bytes.left(whole), "the slots of the file are written back byte for byte");
  Check(scores::LoadBestScores(copy, random) == table, "a saved table reads back the same");
}

}  // namespace

const Target kTarget{.qt = QtKind::Core, .test = Test};

}  // namespace quendrel::fuzz
