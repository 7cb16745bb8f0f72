// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/score_details.h"

#include "game/random_source.h"
#include "scores/score_entry.h"
#include "scores/score_file.h"
#include "scores/score_merge.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel::scores {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray Json(const QJsonObject& root) { return QJsonDocument(root).toJson(); }

QJsonObject DetailsRoot(const QJsonArray& results, int version = kDetailsVersion) {
  return {{"format", kDetailsFormat}, {"version", version}, {"results", results}};
}

TResultDetails Played(const char* name) {
  TResultDetails details;
  details.name = QString::fromUtf8(name);
  details.entered = QDateTime::fromSecsSinceEpoch(1798800000, Qt::UTC);
  details.level = 4;
  details.secondsPlayed = 312;
  details.balls = 87;
  return details;
}

class ScoreDetailsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.filePath(kBestScoresFileName);
    game::SeededRandom random(3);
    defaults_ = DefaultScoreTable(random);
  }

  TScoreTable Load() const {
    game::SeededRandom unused(4);
    return LoadBestScores(path_, unused);
  }

  // The name bytes of a slot as the file stores them, unscrambled.
  QByteArray StoredName(int slot) const {
    QByteArray image = ReadAll(path_);
    Scramble(image);
    return TScoreTable::FromBytes(image).Name(slot);
  }

  QTemporaryDir dir_;
  QString path_;
  TScoreTable defaults_;
};

TEST_F(ScoreDetailsTest, TheCompanionSitsBesideTheBestScoresFile) {
  EXPECT_EQ(DetailsPath(path_), dir_.filePath("quendrel-scores.json"));
}

// A nine-letter Cyrillic name is kept whole with what the game knew; the
// best-scores file holds its first five letters (10 bytes), so an older game
// shows a name cut between letters.
TEST_F(ScoreDetailsTest, AWholeNameAndItsDetailsSurviveSaveAndLoad) {
  TScoreTable table = defaults_;
  const int slot = InsertResult(table, 5000, 5, false, Played("Александр"));
  const int other = InsertResult(table, 40, 3, false, Played("Łukasz Müll"));  // eleven letters: ten kept
  ASSERT_TRUE(SaveBestScores(path_, table));

  const TScoreTable loaded = Load();
  EXPECT_EQ(loaded, table);
  EXPECT_EQ(loaded.NameText(slot), QString::fromUtf8("Александр"));
  EXPECT_EQ(loaded.Details(slot), Played("Александр"));
  EXPECT_EQ(loaded.NameText(other), QString::fromUtf8("Łukasz Mül"));
  EXPECT_EQ(StoredName(slot), QByteArray("Алекс"));
  EXPECT_EQ(StoredName(other), QByteArray("Łukasz M"));
  EXPECT_TRUE(ReadAll(DetailsPath(path_)).contains("Александр"));
}

// Without the companion (or with one of another version or format, or with
// one too large, or a folder in its place) the game shows what
// "quendrel.bs" holds.
TEST_F(ScoreDetailsTest, WithoutAUsableCompanionTheBestScoresFileNamesAreShown) {
  TScoreTable table = defaults_;
  const int slot = InsertResult(table, 5000, 5, false, Played("Александр"));
  ASSERT_TRUE(SaveBestScores(path_, table));
  const QByteArray good = ReadAll(DetailsPath(path_));
  QByteArray huge = good;
  huge.insert(huge.lastIndexOf('}'), QByteArray(",\"padding\":\"") + QByteArray(kDetailsFileCap, 'x') + "\"");

  const QJsonArray entry{
      QJsonObject{{"category", 5}, {"score", 5000}, {"name", QString::fromUtf8("Александр")}}};
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"good", good},
      {"missing", {}},
      {"too large", huge},
      {"newer version", Json(DetailsRoot(entry, 2))},
      {"version as text",
       Json(QJsonObject{{"format", kDetailsFormat}, {"version", "1"}, {"results", entry}})},
      {"another format", Json(QJsonObject{{"format", "something"}, {"version", 1}, {"results", entry}})},
      {"not JSON", "\xff\xfe{"},
      {"a list", "[1, 2, 3]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(DetailsPath(path_));
    if (!c.bytes.isEmpty()) WriteAll(DetailsPath(path_), c.bytes);
    const TScoreTable loaded = Load();
    EXPECT_EQ(loaded.Bytes(), table.Bytes());
    EXPECT_EQ(loaded.NameText(slot), QString::fromUtf8(c.bytes == good ? "Александр" : "Алекс"));
  }
  QFile::remove(DetailsPath(path_));
  ASSERT_TRUE(QDir(dir_.path()).mkdir("quendrel-scores.json"));
  EXPECT_EQ(Load().NameText(slot), QString::fromUtf8("Алекс"));
}

// A hostile companion cannot put anything but whole names and sane numbers
// into the table, nor two entries on one row, nor an entry on a row that is
// not its own.
TEST_F(ScoreDetailsTest, AbsurdEntriesAreClampedOrPassedOver) {
  TScoreTable table = defaults_;
  table.SetNameText(FirstSlot(5), QString::fromUtf8("Александр"));
  table.SetScore(FirstSlot(5), 5000);
  table.SetNameText(FirstSlot(6), "Zed");
  table.SetScore(FirstSlot(6), 700);
  ASSERT_TRUE(SaveScoreTable(path_, table));
  const QString name = QString::fromUtf8("Александр");
  const QJsonArray results{
      QJsonObject{{"category", 5},
                  {"score", 5000},
                  {"name", name},
                  {"level", 1e300},
                  {"secondsPlayed", -5},
                  {"balls", 1e12},
                  {"entered", "yesterday"},
                  {"recording", "later"}},
      QJsonObject{{"category", 5}, {"score", 5000}, {"name", name}, {"level", 7}},  // no second row
      QJsonObject{{"category", 6}, {"score", 700.5}, {"name", "Zed"}},              // no such score
      QJsonObject{{"category", 6}, {"score", 700}, {"name", "Zed and more"}},       // not this row's name
      QJsonObject{{"category", 11}, {"score", 700}, {"name", "Zed"}},
      QJsonObject{{"category", 5}, {"score", 29}, {"name", QString("anonymous").repeated(1000)}},
  };
  WriteAll(DetailsPath(path_), Json(DetailsRoot(results)));

  const TScoreTable loaded = Load();
  EXPECT_EQ(loaded.Bytes(), table.Bytes());
  ASSERT_TRUE(loaded.Details(FirstSlot(5)).has_value());
  const TResultDetails& first = *loaded.Details(FirstSlot(5));
  EXPECT_EQ(first.name, name);
  EXPECT_EQ(first.level, kMaxLevel);
  EXPECT_EQ(first.secondsPlayed, 0);
  EXPECT_EQ(first.balls, INT32_MAX);
  EXPECT_FALSE(first.entered.isValid());
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (slot != FirstSlot(5)) {
      EXPECT_FALSE(loaded.Details(slot).has_value()) << slot;
    }
  }

  // More entries than rows: only the first fifty are looked at.
  QJsonArray many;
  for (int n = 0; n < 60; ++n) many.append(QJsonObject{{"category", 6}, {"score", 1}, {"name", "x"}});
  many.append(QJsonObject{{"category", 6}, {"score", 700}, {"name", "Zed"}});
  WriteAll(DetailsPath(path_), Json(DetailsRoot(many)));
  EXPECT_FALSE(Load().Details(FirstSlot(6)).has_value());
}

// Entries follow their results when another copy has saved: equal results
// with different names keep their own names, and an entry whose result has
// fallen out of the table is dropped.
TEST_F(ScoreDetailsTest, MergingKeepsEachWholeNameWithItsResult) {
  ASSERT_TRUE(SaveBestScores(path_, defaults_));
  TScoreTable first = Load();
  TScoreTable second = Load();
  // Equal results whose names shorten alike ("Алекс"), in two copies.
  InsertResult(first, 900, 9, true, Played("Александра"));
  InsertResult(second, 900, 9, true, Played("Алексей"));
  for (int n = 0; n < 3; ++n) InsertResult(second, 1000 + n, 9, true, Played("Дмитрий"));
  // A result the other copy's better ones push out of the table.
  InsertResult(first, 50, 5, false, Played("Сергей"));
  for (int n = 0; n < 5; ++n) InsertResult(second, 100 + n, 5, false, Played("Ольга"));
  ASSERT_TRUE(SaveMergedBestScores(path_, first));
  ASSERT_TRUE(SaveMergedBestScores(path_, second));

  const TScoreTable loaded = Load();
  EXPECT_EQ(loaded, second);
  const int joker = FirstSlot(kJokerCategory);
  const char* const names[] = {"Дмитрий", "Дмитрий", "Дмитрий", "Александра", "Алексей"};
  for (int row = 0; row < kSlotsPerCategory; ++row) {
    EXPECT_EQ(loaded.NameText(joker + row), QString::fromUtf8(names[row])) << row;
  }
  EXPECT_EQ(loaded.Score(joker + 3), 900);
  EXPECT_EQ(loaded.Score(joker + 4), 900);
  EXPECT_EQ(loaded.NameText(FirstSlot(5)), QString::fromUtf8("Ольга"));
  EXPECT_FALSE(ReadAll(DetailsPath(path_)).contains(QString::fromUtf8("Сергей").toUtf8()));
}

}  // namespace
}  // namespace quendrel::scores
