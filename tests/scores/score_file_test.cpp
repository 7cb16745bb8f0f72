// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/score_file.h"

#include "game/random_source.h"
#include "scores/score_entry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quendrel::scores {
namespace {

// Counts up from 1000 and remembers the bounds it was asked for.
class CountingRandom final : public game::RandomSource {
 public:
  // The bound is only recorded and does not limit the result, so a caller that relies on the value
  // being below a small bound can't use this source.
  int Below(int bound) override {
    bounds.push_back(bound);
    return next++;
  }
  double Real() override { return 0.0; }

  std::vector<int> bounds;
  // The value the next call hands out. Starting at 1000, the draw for slot n is 999 + n if slots
  // are filled in order.
  int next = 1000;
};

// A file that can't be opened gives an empty array, the same as an empty file, so callers that
// need the content check its size.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces any old content. The file is closed on return, so the bytes are there for the next
// reader. A failed ASSERT leaves only this helper; the calling test goes on.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A table with something of everything: a negative filler, odd names,
// stray bytes after a name, extreme results.
TScoreTable SampleTable() {
  game::SeededRandom random(7);
  TScoreTable table = DefaultScoreTable(random);
  table.SetFiller(1, -2);
  table.SetName(3, "ten chars!");
  // Only the count drops to zero: the letters of "anonymous" stay in the slot as uncounted bytes,
  // which saving has to keep too.
  table.SetName(4, "");
  table.SetName(9, "\xFF\x01");
  // "Łukasz€" fills the ten bytes exactly (2 + 5 + 3), so "Müller" is cut off.
  table.SetNameText(10, QString::fromUtf8("Łukasz€Müller"));
  table.SetNameText(11, QString::fromUtf8("Юлия"));
  table.SetName(12, "M\xFCller");  // as older versions stored it
  table.SetScore(12, INT32_MIN);
  table.SetScore(50, INT32_MAX);
  return table;
}

// Each test gets a fixture of its own and so an empty folder of its own, which is removed with it.
class ScoreFileTest : public ::testing::Test {
 protected:
  QString PathOf(const char* name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

TEST(DefaultScoreTableTest, FillersComeFromTheRandomSourceInTheFullPositiveRange) {
  CountingRandom random;
  const TScoreTable table = DefaultScoreTable(random);
  // Checks the number of draws as well as their bounds: one for each slot, none for anything else.
  ASSERT_EQ(random.bounds, std::vector<int>(kSlotCount, INT32_MAX));
  for (int slot = 1; slot <= kSlotCount; ++slot) EXPECT_EQ(table.Filler(slot), 999 + slot);
}

TEST(DefaultScoreTableTest, EveryNameIsAnonymousFollowedByZeroBytes) {
  game::SeededRandom random(1);
  const TScoreTable table = DefaultScoreTable(random);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    EXPECT_EQ(table.NameText(slot), "anonymous");
    // Offset 4 of a slot holds the name length and 5 to 13 the nine letters, so 14 is the unused
    // tenth name byte and 15 the pad.
    EXPECT_EQ(table.Bytes().mid((slot - 1) * kSlotSize + 14, 2), QByteArray(2, '\0'));
  }
}

TEST(DefaultScoreTableTest, ResultsAreHugeWhereLowerIsBetterAndTinyWhereHigherIsBetter) {
  const struct {
    int category;
    std::int32_t best;
    int step;  // from one row to the next
  } cases[] = {
      {2, 21474842, 1}, {3, 21474847, 1}, {4, 21474852, 1}, {5, 30, -1}, {9, 10, -1}, {10, 5, -1},
  };
  game::SeededRandom random(1);
  const TScoreTable table = DefaultScoreTable(random);
  for (const auto& c : cases) {
    for (int row = 0; row < kSlotsPerCategory; ++row) {
      // Category 5 runs 30, 29, 28, 27, 26, and category 2 runs from 21474842 up to 21474846.
      EXPECT_EQ(table.Score(FirstSlot(c.category) + row), c.best + row * c.step)
          << "category " << c.category << " row " << row;
    }
  }
}

TEST(ScrambleTest, ChangesEveryByteButTheFirstFillerAndUndoesItself) {
  const QByteArray plain(kTableSize, 'a');
  QByteArray image = plain;
  Scramble(image);
  // The first four bytes are the filler of slot 1, which stays readable in the file.
  EXPECT_EQ(image.left(4), plain.left(4));
  for (int offset = 4; offset < kTableSize; ++offset) ASSERT_NE(image[offset], 'a') << offset;
  Scramble(image);
  EXPECT_EQ(image, plain);
}

TEST(ScrambleTest, KeyByteFollowsTheOffset) {
  QByteArray image(kTableSize, '\0');
  Scramble(image);
  for (int offset = 4; offset < kTableSize; ++offset) {
    // The key index runs one ahead of the offset and wraps at 14: offset 4 uses entry 5, offset 13
    // entry 0. The cast is needed because a plain char may be negative and would then not equal
    // the key byte.
    ASSERT_EQ(static_cast<std::uint8_t>(image[offset]), kScrambleKey[(offset + 1) % 14]) << offset;
  }
}

// A table made without the random source, so that it stays the same.
TScoreTable FixedTable() {
  TScoreTable table;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // Gives both signs: slot 24 gets -27928, slot 25 gets 12575.
    table.SetFiller(slot, slot * 40503 - 1000000);
    table.SetName(slot, QByteArray("slot") + QByteArray::number(slot));
    // Slots 1 to 20 are categories 1 to 4, where lower is better, so results rise there and fall
    // from slot 21 on. The extremes set below break that order on purpose of the check: saving and
    // loading must not rank anything.
    table.SetScore(slot, slot <= 20 ? slot * 1000 : 100000 - slot * 7);
  }
  table.SetName(7, "ten chars!");
  table.SetNameText(8, QString::fromUtf8("Юлия"));
  table.SetScore(9, INT32_MIN);
  table.SetScore(50, INT32_MAX);
  return table;
}

// The stored bytes of a fixed table, made once and kept with the tests: any
// change to the key or the layout makes every player's best scores
// unreadable, and fails here.
TEST_F(ScoreFileTest, FileBytesMatchTheKeptGoldenFile) {
  // The folder macro is joined to the literal at compile time, so it has to be a string literal
  // that ends with a separator.
  const QString golden = QStringLiteral(QUENDREL_TESTS_SOURCE_DIR "scores/data/golden.bs");
  const QString path = PathOf(kBestScoresFileName);
  ASSERT_TRUE(SaveBestScores(path, FixedTable()));
  const QByteArray expected = ReadAll(golden);
  // Comes first because a missing golden file reads as empty; this stops the test and prints the
  // path.
  ASSERT_EQ(expected.size(), kTableSize) << golden.toStdString();
  EXPECT_EQ(ReadAll(path), expected);
  // Read from a copy: loading takes a lock beside the file.
  WriteAll(PathOf("golden.bs"), expected);
  game::SeededRandom unused(1);
  EXPECT_EQ(LoadBestScores(PathOf("golden.bs"), unused), FixedTable());
}

TEST_F(ScoreFileTest, SavedTableLoadsBackUnchangedFromAScrambledFile) {
  const TScoreTable table = SampleTable();
  const QString path = PathOf(kBestScoresFileName);
  ASSERT_TRUE(SaveBestScores(path, table));

  const QByteArray file = ReadAll(path);
  ASSERT_EQ(file.size(), kTableSize);
  EXPECT_EQ(qFromLittleEndian<std::int32_t>(file.constData()), table.Filler(1));
  EXPECT_FALSE(file.contains("anonymous"));
  EXPECT_NE(file, table.Bytes());

  // Seeded differently from SampleTable, so a fallback to the default table could not pass for the
  // saved one.
  game::SeededRandom unused(99);
  const TScoreTable loaded = LoadBestScores(path, unused);
  EXPECT_EQ(loaded, table);
  const struct {
    int slot;
    const char* name;
  } names[] = {{10, "Łukasz€"}, {11, "Юлия"}, {12, "Müller"}};
  for (const auto& n : names) {
    EXPECT_EQ(loaded.NameText(n.slot), QString::fromUtf8(n.name)) << n.name;
  }
}

TEST_F(ScoreFileTest, MissingOrUnreadableFileGivesTheDefaultTable) {
  game::SeededRandom expectedRandom(5);
  const TScoreTable defaults = DefaultScoreTable(expectedRandom);
  for (const QString& path : {PathOf("missing.bs"), PathOf("")}) {  // the second is a folder
    // A fresh source with the same seed for each path: the fillers match only if the draws start
    // from the beginning.
    game::SeededRandom random(5);
    EXPECT_EQ(LoadBestScores(path, random), defaults) << path.toStdString();
  }
}

TEST_F(ScoreFileTest, ShortFileKeepsItsWholeSlotsAndGivesDefaultsForTheRest) {
  const TScoreTable table = SampleTable();
  const QString path = PathOf(kBestScoresFileName);
  ASSERT_TRUE(SaveBestScores(path, table));
  const QByteArray whole = ReadAll(path);
  game::SeededRandom defaultsRandom(1);
  const TScoreTable defaults = DefaultScoreTable(defaultsRandom);
  // Cut inside slot 4, on the edge of slot 3, one byte short of the table.
  for (const int kept : {3 * kSlotSize + 7, 3 * kSlotSize, kTableSize - 1}) {
    WriteAll(path, whole.left(kept));
    // Same seed as the expected defaults. The filler of slot 4 must equal the fourth draw, so the
    // slots kept from the file still have to use up their draws.
    game::SeededRandom random(1);
    const TScoreTable loaded = LoadBestScores(path, random);
    const int wholeSlots = kept / kSlotSize;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      const TScoreTable& expected = slot <= wholeSlots ? table : defaults;
      EXPECT_EQ(loaded.Score(slot), expected.Score(slot)) << kept << " slot " << slot;
      EXPECT_EQ(loaded.Name(slot), expected.Name(slot)) << kept << " slot " << slot;
      EXPECT_EQ(loaded.Filler(slot), expected.Filler(slot)) << kept << " slot " << slot;
    }
  }
}

TEST_F(ScoreFileTest, LongerFileIsReadNoFurtherThanTheTable) {
  const TScoreTable table = SampleTable();
  const QString path = PathOf(kBestScoresFileName);
  ASSERT_TRUE(SaveBestScores(path, table));
  WriteAll(path, ReadAll(path) + QByteArray(64, '\x55'));
  game::SeededRandom random(1);
  EXPECT_EQ(LoadBestScores(path, random), table);
}

TEST_F(ScoreFileTest, SaveReplacesAnOldFileAndReportsAFolderThatCannotBeMade) {
  const QString path = PathOf(kBestScoresFileName);
  // Longer than the table, so a save that overwrote only the start would leave a tail and fail the
  // size check.
  WriteAll(path, QByteArray(3000, 'z'));
  ASSERT_TRUE(SaveBestScores(path, SampleTable()));
  EXPECT_EQ(ReadAll(path).size(), kTableSize);
  // A missing folder is made; a file where a folder must be fails.
  EXPECT_TRUE(SaveBestScores(PathOf("new/folder/quendrel.bs"), SampleTable()));
  EXPECT_FALSE(SaveBestScores(path + "/quendrel.bs", SampleTable()));
}

}  // namespace
}  // namespace quendrel::scores
