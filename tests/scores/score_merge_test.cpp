// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/score_merge.h"

#include "game/random_source.h"
#include "scores/score_entry.h"
#include "scores/score_file.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace quendrel::scores {
namespace {

struct Entry {
  int colors;
  bool joker;
  std::int32_t score;
  const char* name;
};

struct Row {
  std::int32_t score;
  const char* name;
};

using Column = std::array<Row, kSlotsPerCategory>;

void Enter(TScoreTable& table, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    ASSERT_GT(InsertResult(table, e.score, e.colors, e.joker, QString::fromUtf8(e.name)), 0) << e.name;
  }
}

void ExpectColumn(const TScoreTable& table, int category, const Column& expected) {
  for (int row = 0; row < kSlotsPerCategory; ++row) {
    const int slot = FirstSlot(category) + row;
    EXPECT_EQ(table.Score(slot), expected[row].score) << "category " << category << " row " << row;
    EXPECT_EQ(table.NameText(slot), QString::fromUtf8(expected[row].name))
        << "category " << category << " row " << row;
  }
}

class ScoreMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.filePath(kBestScoresFileName);
    game::SeededRandom random(3);
    ASSERT_TRUE(SaveBestScores(path_, DefaultScoreTable(random)));
  }

  TScoreTable Load() const {
    game::SeededRandom unused(4);
    return LoadBestScores(path_, unused);
  }

  QTemporaryDir dir_;
  QString path_;
};

// Two copies read the same file, each enters results, each saves: the second
// save keeps what the first one wrote, in rank order, lower results first
// where lower is better, and the fifth falls out.
TEST_F(ScoreMergeTest, TwoCopiesThatBothSaveKeepBothCopiesResults) {
  TScoreTable first = Load();
  TScoreTable second = Load();
  Enter(first, {{6, false, 500, "First"}, {3, false, 100, "Low"}, {9, true, 10, "J10"}, {9, true, 9, "J9"}});
  Enter(second, {{6, false, 700, "Second"},
                 {3, false, 50, "Lower"},
                 {3, false, 200, "High"},
                 {9, true, 8, "J8"},
                 {9, true, 7, "J7"},
                 {6, false, 500, "Tie"}});
  ASSERT_TRUE(SaveMergedBestScores(path_, first));
  ASSERT_TRUE(SaveMergedBestScores(path_, second));

  const TScoreTable onDisk = Load();
  // Category 6 starts as 25, 24, 23, 22, 21; an equal result saved later goes below.
  ExpectColumn(onDisk, 6,
               {{{700, "Second"}, {500, "First"}, {500, "Tie"}, {25, "anonymous"}, {24, "anonymous"}}});
  ExpectColumn(
      onDisk, 3,
      {{{50, "Lower"}, {100, "Low"}, {200, "High"}, {21474847, "anonymous"}, {21474848, "anonymous"}}});
  ExpectColumn(onDisk, 10, {{{10, "J10"}, {9, "J9"}, {8, "J8"}, {7, "J7"}, {5, "anonymous"}}});
  // The copy that saved last shows the merged table.
  EXPECT_EQ(second, onDisk);
}

// A copy that saves more than once (a result enters the file at once, and
// again at the end) writes each of its results once, however often it saves.
TEST_F(ScoreMergeTest, ACopysOwnSavedResultsAreNotCountedAgain) {
  TScoreTable first = Load();
  TScoreTable second = Load();
  Enter(first, {{5, false, 100, "Once"}});
  ASSERT_TRUE(SaveMergedBestScores(path_, first));
  Enter(second, {{5, false, 90, "Other"}});
  ASSERT_TRUE(SaveMergedBestScores(path_, second));
  ASSERT_TRUE(SaveMergedBestScores(path_, first));
  Enter(first, {{5, false, 80, "Later"}});
  ASSERT_TRUE(SaveMergedBestScores(path_, first));
  ASSERT_TRUE(SaveMergedBestScores(path_, first));
  ASSERT_TRUE(SaveMergedBestScores(path_, second));

  const TScoreTable onDisk = Load();
  ExpectColumn(onDisk, 5,
               {{{100, "Once"}, {90, "Other"}, {80, "Later"}, {30, "anonymous"}, {29, "anonymous"}}});
  EXPECT_EQ(first, onDisk);
  EXPECT_EQ(second, onDisk);
}

// Whatever else the merge does, the bytes the game does not interpret stay
// those of the file, and a category this copy did not play is the file's as
// it is, even out of order.
TEST_F(ScoreMergeTest, MergeChangesOnlyTheCategoriesWithNewResults) {
  TScoreTable onDisk = Load();
  onDisk.SetScore(FirstSlot(7), 1);  // out of order, as in a damaged file
  onDisk.SetFiller(FirstSlot(7) + 2, -77);
  TScoreTable mine = Load();
  mine.SetFiller(FirstSlot(7) + 2, 12345);
  Enter(mine, {{7, false, 900, "Mine"}, {8, false, 800, "Eight"}});

  const TScoreTable merged = MergeUnsavedResults(onDisk, mine);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    EXPECT_EQ(merged.Filler(slot), onDisk.Filler(slot)) << slot;
    if (slot < FirstSlot(7) || slot > LastSlot(8)) {
      EXPECT_EQ(merged.Score(slot), onDisk.Score(slot)) << slot;
      EXPECT_EQ(merged.Name(slot), onDisk.Name(slot)) << slot;
    }
  }
  // Ranked together: the damaged first row sorts to its place.
  ExpectColumn(merged, 7,
               {{{900, "Mine"}, {19, "anonymous"}, {18, "anonymous"}, {17, "anonymous"}, {16, "anonymous"}}});
  EXPECT_TRUE(merged.IsUnsaved(FirstSlot(7)));
  EXPECT_FALSE(merged.IsUnsaved(FirstSlot(7) + 1));
}

// A copy that crashed while saving leaves its lock behind: the next save
// takes it over, saves under it and lets it go.
TEST_F(ScoreMergeTest, ALockLeftByACopyThatEndedIsTakenOver) {
  const QString lockPath = path_ + ".lock";
  {
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // No process has this number; the lock names this machine.
    lock.write(QByteArray("2147483646\nquendrel\n") + QSysInfo::machineHostName().toUtf8() + "\n");
  }
  TScoreTable mine = Load();
  Enter(mine, {{5, false, 100, "Mine"}});
  ASSERT_TRUE(SaveMergedBestScores(path_, mine));
  EXPECT_FALSE(QFile::exists(lockPath));
  EXPECT_EQ(Load().Score(FirstSlot(5)), 100);
}

TEST_F(ScoreMergeTest, AMissingOrShortFileIsReplacedByThisCopysTable) {
  TScoreTable mine = Load();
  Enter(mine, {{5, false, 100, "Mine"}});
  for (const qsizetype size : {qsizetype{-1}, qsizetype{kTableSize - 1}}) {
    QFile::remove(path_);
    if (size >= 0) {
      QFile file(path_);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(size, 'q'));
    }
    TScoreTable copy = mine;
    ASSERT_TRUE(SaveMergedBestScores(path_, copy));
    EXPECT_EQ(Load(), mine) << size;
    EXPECT_FALSE(copy.IsUnsaved(FirstSlot(5)));
  }
}

}  // namespace
}  // namespace quendrel::scores
