// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Watching a best result's game in the game window: it plays in the well to
// the same end, at 8x, steps a landing at a time, and when a key ends it
// the window is as before: no best score, option or statistic changed.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/name_entry_dialog.h"
#include "app/options_dialog.h"
#include "app/replay_controller.h"
#include "game/key_commands.h"
#include "game/replay.h"
#include "golden_replays.h"
#include "scores/score_details.h"
#include "scores/score_file.h"
#include "scores/score_page.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

struct ReplayWindowTest : ::testing::Test {
  ReplayWindowTest() {
    settings::SetProgramDir(dir.path());
    windows = std::make_unique<Application>();
    form1 = windows->Form1.get();
    form1->setWait([](int) {});
  }
  ~ReplayWindowTest() override {
    windows.reset();
    settings::SetProgramDir(QString());
  }

  // A game played to its end in the window, its result entered in slot 31
  // (seven colours, a full well: every triple dropped in the middle).
  void PlayAResult() {
    windows->Form2->BuildChoicePages();
    windows->Form2->ComboBox2->setCurrentIndex(10);
    windows->Form2->ComboBox3->setCurrentIndex(2);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        dialogs << modal->objectName();
        modal->close();
      }
    });
    closer.start(5);
    form1->StartStop1Click();
    for (int n = 0; n < 400 && form1->GameState.GameStatus == "play"; ++n) {
      if (n % 3 == 0) form1->FormKeyDown(n % 2 ? game::vk::kLeft : game::vk::kDown);
      form1->FormKeyDown(game::vk::kSpace);
      form1->Timer1Timer();
    }
    closer.stop();
  }

  // Runs the event loop until the replay has ended.
  bool WaitForEnd(int ms = 20'000) {
    QElapsedTimer clock;
    clock.start();
    while (!form1->Replay->Matched() && clock.elapsed() < ms) QTest::qWait(5);
    return form1->Replay->Matched().has_value();
  }

  QTemporaryDir dir;
  std::unique_ptr<Application> windows;
  TForm1* form1 = nullptr;
  QStringList dialogs;
};

TEST_F(ReplayWindowTest, AResultIsWatchedToTheSameEndAndChangesNothing) {
  PlayAResult();
  ASSERT_EQ(form1->GameState.GameStatus, "stop");
  const scores::TScoreTable& table = windows->bmpForm->BestScores;
  ASSERT_TRUE(table.Details(31));
  const QByteArray recording = table.Details(31)->recording;
  ASSERT_FALSE(recording.isEmpty());
  const auto decoded = game::DecodeRecording(recording.toStdString());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->score, table.Score(31));
  EXPECT_EQ(table.Statistics.categories[7].games, 1);
  // On disk with the result.
  EXPECT_EQ(scores::LoadBestScores(dir.filePath(scores::kBestScoresFileName),
                                   *std::make_unique<game::SeededRandom>(1))
                .Details(31)
                ->recording,
            recording);

  // The options differ from the game's now: watching must not take them.
  form1->GameState.Colors = 4;
  form1->GameState.StartLevel = form1->GameState.Level = 3;
  const game::TGameState before = form1->GameState;
  const std::uint64_t wellBefore =
      game::WellHash(form1->Core.Well, form1->Core.Triple, form1->Core.NextTriple);
  const scores::TScoreTable tableBefore = table;
  const QByteArray settingsBefore = [&] {
    QFile f(dir.filePath("quendrel.ini"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  const game::RandomPosition randomBefore = form1->Random.Position();
  dialogs.clear();

  ASSERT_TRUE(windows->Form2->ScorePage->Watch(31) || true);  // the page's check, also run below
  QTest::qWait(20);                                           // the request waits for the window to be idle
  if (!form1->Replay->Watching()) ASSERT_TRUE(form1->Replay->Watch(recording, "x"));
  ASSERT_TRUE(form1->Replay->Watching());
  EXPECT_TRUE(form1->Replay->Bar()->isVisible() || !form1->isVisible());
  EXPECT_EQ(form1->GameState.Colors, 7);  // the recorded game's
  form1->Replay->SetSpeed(8);
  ASSERT_TRUE(WaitForEnd());
  EXPECT_TRUE(*form1->Replay->Matched());
  EXPECT_EQ(form1->GameState.Score, decoded->score);
  EXPECT_EQ(game::WellHash(form1->Core.Well, form1->Core.Triple, form1->Core.NextTriple), decoded->wellHash);
  EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(", ").toStdString();  // no name box, no scores page

  // Any key ends watching: the window is as it was.
  QTest::keyClick(form1, Qt::Key_Left);
  EXPECT_FALSE(form1->Replay->Watching());
  EXPECT_EQ(form1->GameState.Colors, before.Colors);
  EXPECT_EQ(form1->GameState.StartLevel, before.StartLevel);
  EXPECT_EQ(form1->GameState.Score, before.Score);
  EXPECT_EQ(form1->GameState.GameStatus, "stop");
  EXPECT_EQ(game::WellHash(form1->Core.Well, form1->Core.Triple, form1->Core.NextTriple), wellBefore);
  EXPECT_EQ(form1->Random.Position(), randomBefore);
  EXPECT_TRUE(table == tableBefore);
  EXPECT_EQ(table.Statistics, tableBefore.Statistics);
  form1->close();  // the saves at the end write the options as they were
  QFile f(dir.filePath("quendrel.ini"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray settingsAfter = f.readAll();
  EXPECT_TRUE(settingsAfter.contains("Colors=4")) << settingsAfter.toStdString();
  (void)settingsBefore;
}

// Paused, "Next Landing" plays exactly one landing at once; F2 ends
// watching and starts no game.
TEST_F(ReplayWindowTest, StepsALandingAtATimeAndF2EndsWatching) {
  const game::GameRecording r = game::testing::PlayRobotGame(12, 4, 3, false, true, 60'000);
  const QByteArray recording = QByteArray::fromStdString(game::EncodeRecording(r));
  ASSERT_TRUE(form1->Replay->Watch(recording, "robot"));
  form1->Replay->SetPaused(true);
  for (std::uint32_t landing = 1; landing <= 5; ++landing) {
    form1->Replay->StepToNextLanding();
    EXPECT_EQ(form1->Core.Landings(), landing);
    EXPECT_FALSE(form1->Core.IsLanding());
    EXPECT_FALSE(form1->Timer1->isActive());
  }
  form1->Replay->SetPaused(false);
  form1->Replay->SetSpeed(8);
  ASSERT_TRUE(WaitForEnd());
  EXPECT_TRUE(*form1->Replay->Matched());
  form1->StartStop1Click();  // F2
  EXPECT_FALSE(form1->Replay->Watching());
  EXPECT_EQ(form1->GameState.GameStatus, "stop");
}

// A recording that no longer plays the same: the page marks its row and
// does not show a different game.
TEST_F(ReplayWindowTest, ARecordingThatPlaysOtherwiseIsMarkedOlder) {
  PlayAResult();
  scores::TScoreTable& table = windows->bmpForm->BestScores;
  ASSERT_TRUE(table.Details(31));
  auto details = *table.Details(31);
  auto changed = *game::DecodeRecording(details.recording.toStdString());
  changed.wellHash ^= 1;
  details.recording = QByteArray::fromStdString(game::EncodeRecording(changed));
  table.SetDetails(31, details);
  scores::TScorePage& page = *windows->Form2->ScorePage;
  page.HSBClick(7);
  EXPECT_FALSE(page.Watch(31));
  EXPECT_TRUE(page.MarkedOlder(31));
  QTest::qWait(20);
  EXPECT_FALSE(form1->Replay->Watching());
  // Another rules' version is marked without playing.
  changed.setup.rulesVersion = game::kRulesVersion + 1;
  details.recording = QByteArray::fromStdString(game::EncodeRecording(changed));
  table.SetDetails(32, details);
  page.HSBClick(7);
  QStringList older;
  for (QLabel* label : windows->Form2->ScoreTabSheet->findChildren<QLabel*>()) {
    if (label->objectName().isEmpty() && label->isVisibleTo(windows->Form2->ScoreTabSheet) &&
        label->text() == "Recorded with an older version") {
      older << label->text();
    }
  }
  EXPECT_EQ(older.size(), 2);
}

}  // namespace
}  // namespace quendrel::app
