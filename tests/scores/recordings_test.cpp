// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recordings kept with the best results, in the companion file and in files
// of their own, and the statistics of what has been played.
#include "game/game_recording.h"
#include "game/replay.h"
#include "golden_replays.h"
#include "scores/recording_file.h"
#include "scores/score_details.h"
#include "scores/score_entry.h"
#include "scores/score_file.h"
#include "scores/score_merge.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace quendrel::scores {
namespace {

QByteArray Compact(const game::GameRecording& recording) {
  return QByteArray::fromStdString(game::EncodeRecording(recording));
}

// Three half-hour games of the robot: two colours and three.
const std::vector<QByteArray>& HalfHourRecordings() {
  static const std::vector<QByteArray> recordings = [] {
    std::vector<QByteArray> all;
    for (auto [seed, colors] : {std::pair{30u, 2}, std::pair{32u, 2}, std::pair{34u, 3}}) {
      const game::GameRecording r = game::testing::PlayRobotGame(seed, 1, colors, false, true, 30 * 60'000);
      all.push_back(Compact(r));
    }
    return all;
  }();
  return recordings;
}

TScoreTable TableWithRecordings(const std::vector<QByteArray>& recordings) {
  game::SeededRandom random(3);
  TScoreTable table = DefaultScoreTable(random);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    TResultDetails details;
    details.name = QString::fromUtf8("Жанна%1").arg(slot % 10);
    details.entered = QDateTime::fromSecsSinceEpoch(1'800'000'000 + slot, Qt::UTC);
    details.level = 10;
    details.secondsPlayed = 1800;
    details.balls = 4000;
    details.recording = recordings[slot % recordings.size()];
    table.SetDetails(slot, details);
  }
  return table;
}

// Fifty results, each with a half-hour game: the companion file stays under
// a megabyte and gives every recording back.
TEST(Recordings, FiftyHalfHourGamesKeepTheCompanionUnderAMegabyte) {
  for (const QByteArray& r : HalfHourRecordings()) {
    const auto decoded = game::DecodeRecording(r.toStdString());
    ASSERT_TRUE(decoded);
    ASSERT_GE(decoded->ticks, 30'000u);
  }
  TScoreTable table = TableWithRecordings(HalfHourRecordings());
  table.AddGame(5, 1800, 4000, 7, 12345);
  const QByteArray bytes = DetailsBytes(table);
  std::printf("companion file of 50 results with half-hour recordings: %lld bytes\n",
              static_cast<long long>(bytes.size()));
  EXPECT_LT(bytes.size(), 1'000'000);
  const auto entries = ParseDetails(bytes);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 50u);
  TScoreTable back = TScoreTable::FromBytes(table.Bytes());
  ApplyDetails(back, *entries);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    ASSERT_TRUE(back.Details(slot)) << slot;
    EXPECT_EQ(back.Details(slot)->recording, table.Details(slot)->recording) << slot;
  }
  EXPECT_EQ(ParseStatistics(bytes), table.Statistics);
}

// Recordings that would pass the budget of a file go without: the file keeps
// its cap, the results their other details.
TEST(Recordings, ACompanionFileKeepsItsRecordingsWithinItsBudget) {
  // Incompressible stand-ins of the largest size kept.
  std::vector<QByteArray> big;
  for (int k = 0; k < 3; ++k) {
    game::GameRecording r;
    r.end = game::GameEnd::GameOver;
    game::SeededRandom noise(k);
    for (int n = 0; n < 200'000; ++n) {
      r.inputs.push_back({static_cast<std::uint32_t>(n * 3 + noise.Below(3)),
                          static_cast<std::uint32_t>(n / 4), static_cast<game::InputKind>(1 + noise.Below(4)),
                          0});
    }
    r.ticks = r.inputs.back().tick;
    r.landings = r.inputs.back().landing;
    big.push_back(Compact(r));
    ASSERT_LE(RecordingText(big.back()).size(), kMaxRecordingText);
  }
  const QByteArray bytes = DetailsBytes(TableWithRecordings(big));
  EXPECT_LT(bytes.size(), kDetailsFileCap);
  const auto entries = ParseDetails(bytes);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 50u);
  int kept = 0;
  for (const TDetailsEntry& e : *entries) {
    kept += !e.details.recording.isEmpty();
    EXPECT_EQ(e.details.level, 10);
  }
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, 50);
}

// A recording in the file that is not one is dropped and the entry kept.
TEST(Recordings, AHostileRecordingInTheCompanionIsDropped) {
  const QByteArray good = HalfHourRecordings()[2];
  const QString goodText = RecordingText(good);
  ASSERT_EQ(RecordingFromText(goodText), good);
  QByteArray lyingLength = QByteArray::fromBase64(goodText.toLatin1());
  lyingLength[0] = 0x7f;  // a claimed size of 2 GB
  QByteArray shortLength = QByteArray::fromBase64(goodText.toLatin1());
  shortLength[2] = 0;  // too little room for what it unpacks to
  QByteArray notRecording = qCompress(QByteArray("QRC\x01 a game of something else"));
  const QStringList texts{"not base64!",
                          goodText.left(goodText.size() - 4),
                          QString::fromLatin1(QByteArray("plain bytes").toBase64()),
                          QString::fromLatin1(lyingLength.toBase64()),
                          QString::fromLatin1(shortLength.toBase64()),
                          QString::fromLatin1(notRecording.toBase64()),
                          QString(kMaxRecordingText + 4, u'A')};
  for (const QString& text : texts) {
    SCOPED_TRACE(text.left(40).toStdString());
    EXPECT_FALSE(RecordingFromText(text));
    const QByteArray file = QStringLiteral(R"({"format": "quendrel best scores", "version": 1, "results": [
        {"category": 5, "score": 30, "name": "anonymous", "level": 3, "recording": "%1"}]})")
                                .arg(text)
                                .toUtf8();
    const auto entries = ParseDetails(file);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_TRUE(entries->front().details.recording.isEmpty());
    EXPECT_EQ(entries->front().details.level, 3);
  }
}

// Two copies of the game that save in turn: the counts add up, the largest
// cascade and the best score are the better of both; a copy's games are
// counted once however often it saves.
TEST(Recordings, StatisticsOfCopiesAddUp) {
  QTemporaryDir dir;
  const QString path = dir.filePath(kBestScoresFileName);
  game::SeededRandom random(1);
  TScoreTable first = LoadBestScores(path, random);
  TScoreTable second = LoadBestScores(path, random);
  first.AddGame(5, 100, 40, 2, 300);
  first.AddGame(3, 50, 10, 1, 900);
  ASSERT_TRUE(SaveMergedBestScores(path, first));
  ASSERT_TRUE(SaveMergedBestScores(path, first));
  second.AddGame(5, 60, 30, 4, 200);
  second.AddGame(3, 70, 20, 1, 700);  // lower is better with three colours
  ASSERT_TRUE(SaveMergedBestScores(path, second));
  const TPlayStatistics& s = LoadBestScores(path, random).Statistics;
  EXPECT_EQ(s.categories[5], (TCategoryStatistics{2, 160, 70, 4, 300}));
  EXPECT_EQ(s.categories[3], (TCategoryStatistics{2, 120, 30, 1, 700}));
  EXPECT_EQ(s.categories[6], TCategoryStatistics{});
  EXPECT_EQ(second.Statistics, s);
  // Counts read are clamped.
  const QByteArray hostile =
      R"({"format": "quendrel best scores", "version": 1, "results": [], "statistics": [
      {"category": 5, "games": -4, "secondsPlayed": 1e300, "balls": "many", "largestCascade": 1e20},
      {"category": 11, "games": 3}, {"category": 5, "games": 2, "bestScore": 44}]})";
  const auto clamped = ParseStatistics(hostile);
  ASSERT_TRUE(clamped);
  EXPECT_EQ(clamped->categories[5],
            (TCategoryStatistics{2, kMaxStatisticsCount, 0, std::numeric_limits<std::int32_t>::max(), 44}));
}

TEST(Recordings, ARecordingFileIsReadBackAndAHostileOneRefused) {
  QTemporaryDir dir;
  const QString path = dir.filePath("game.qrec");
  const QByteArray recording = HalfHourRecordings()[0];
  ASSERT_TRUE(SaveRecordingFile(path, {QString::fromUtf8("Zoë"), 4321, 2, recording}));
  const auto back = ReadRecordingFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, QString::fromUtf8("Zoë"));
  EXPECT_EQ(back->score, 4321);
  EXPECT_EQ(back->category, 2);
  EXPECT_EQ(back->recording, recording);

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray good = file.readAll();
  const auto with = [&good](const char* from, const char* to) { return QByteArray(good).replace(from, to); };
  const QList<QByteArray> hostile{with("\"version\": 1", "\"version\": 2"),
                                  with("quendrel recording", "quendrel best scores"),
                                  with("\"recording\": \"", "\"recording\": \"A"), QByteArray("[]"),
                                  good + QByteArray(kRecordingFileCap, ' ')};
  for (const QByteArray& bytes : hostile)
    EXPECT_FALSE(ParseRecordingFile(bytes)) << bytes.left(80).toStdString();
  // Names are cut, numbers clamped.
  const auto odd = ParseRecordingFile(with("4321", "-5").replace("Zo\xc3\xab", "abcdefghijklmnop"));
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->score, 0);
  EXPECT_EQ(odd->name, "abcdefghij");
  // A folder is no recording file.
  EXPECT_FALSE(ReadRecordingFile(dir.path()));
}

}  // namespace
}  // namespace quendrel::scores
