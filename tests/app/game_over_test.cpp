// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A game played to its end in the window: the result is entered, saved at
// once and shown; every way of closing the window saves the scores and the
// options again.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/name_entry_dialog.h"
#include "app/options_dialog.h"
#include "audio/sound_system.h"
#include "files/ini_file.h"
#include "game/key_commands.h"
#include "scores/score_file.h"
#include "scores/score_page.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

struct GameOverTest : ::testing::Test {
  GameOverTest() {
    settings::SetProgramDir(dir.path());
    windows = std::make_unique<Application>();
    form1 = windows->Form1.get();
    form1->setWait([](int) {});
  }
  ~GameOverTest() override {
    windows.reset();
    settings::SetProgramDir(QString());
  }
  QString ScoresPath() const { return dir.filePath(scores::kBestScoresFileName); }

  QTemporaryDir dir;
  std::unique_ptr<Application> windows;
  TForm1* form1 = nullptr;
};

TEST_F(GameOverTest, TheResultIsEnteredAndTheScoresPageShown) {
  // Effects on: the sound output is kept open while the game runs.
  form1->SoundEffects1->trigger();
  // Seven colours, a full well: every triple dropped in the middle soon jams it.
  windows->Form2->BuildChoicePages();
  windows->Form2->ComboBox2->setCurrentIndex(10);
  windows->Form2->ComboBox3->setCurrentIndex(2);
  QStringList dialogs;
  QString pageShown;
  QString typed;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    dialogs << modal->objectName();
    if (modal == windows->Form3.get()) {
      // The box takes up to ten letters of any script.
      for (const QChar letter : QString::fromUtf8("Александров")) {
        QTest::sendKeyEvent(QTest::Click, windows->Form3->Edit1, Qt::Key_unknown, QString(letter),
                            Qt::NoModifier);
      }
      typed = windows->Form3->Edit1->text();
    }
    if (modal == windows->Form2.get()) {
      pageShown = windows->Form2->PageControl1->currentWidget()->objectName();
    }
    modal->close();
  });
  closer.start(5);
  form1->StartStop1Click();
  for (int n = 0; n < 400 && form1->GameState.GameStatus == game::kPlay; ++n) {
    form1->FormKeyDown(game::vk::kSpace);
    form1->Timer1Timer();
  }
  closer.stop();
  ASSERT_EQ(form1->GameState.GameStatus, game::kStop);
  // 7 colours: higher is better; above the default best (20) it goes first.
  ASSERT_GT(form1->GameState.Score, 20);
  EXPECT_EQ(dialogs, (QStringList{"Form3", "Form2"}));
  EXPECT_EQ(pageShown, "ScoreTabSheet");
  EXPECT_EQ(typed, QString::fromUtf8("Александро"));
  const scores::TScoreTable& table = windows->bmpForm->BestScores;
  EXPECT_EQ(table.NameText(31), QString::fromUtf8("Александро"));
  EXPECT_EQ(table.Score(31), form1->GameState.Score);
  // What the game knew when the result entered.
  ASSERT_TRUE(table.Details(31).has_value());
  const scores::TResultDetails& details = *table.Details(31);
  EXPECT_EQ(details.level, form1->GameState.Level);
  EXPECT_EQ(details.balls, form1->GameState.Balls);
  EXPECT_EQ(details.secondsPlayed, form1->GameState.PlayedMs / 1000);
  EXPECT_GT(form1->GameState.PlayedMs, 0);
  EXPECT_LE(std::abs(details.entered.secsTo(QDateTime::currentDateTimeUtc())), 60);
  // Already on disk, before anything closes: whole in the companion file,
  // its first five letters in the best-scores file.
  game::SeededRandom random(1);
  const scores::TScoreTable onDisk = scores::LoadBestScores(ScoresPath(), random);
  EXPECT_EQ(onDisk.Score(31), form1->GameState.Score);
  EXPECT_EQ(onDisk.Details(31), table.Details(31));
  EXPECT_EQ(onDisk.Name(31), QByteArray("Алекс"));
  EXPECT_EQ(windows->Form2->ScorePage->ShownCategory(), 7);
  EXPECT_FALSE(form1->Timer1->isActive());
  // The game ended in its last landing: the output may close when quiet.
  EXPECT_FALSE(windows->Sound->KeptOpen());
}

// The game ends (a quit signal closes the window) while the name box asks:
// the result is kept, under the player's login name rather than no name.
TEST_F(GameOverTest, AResultWhoseNameBoxWasLeftOpenTakesTheLoginName) {
  const QByteArray user = qgetenv("USER");
  qputenv("USER", "mara");
  windows->Form2->BuildChoicePages();
  windows->Form2->ComboBox2->setCurrentIndex(10);
  windows->Form2->ComboBox3->setCurrentIndex(2);
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == windows->Form3.get()) {
      form1->close();  // what a quit signal does
    } else if (modal) {
      modal->close();
    }
  });
  closer.start(5);
  // Played from within the event loop, as in the running game.
  QTimer::singleShot(0, [&] {
    form1->StartStop1Click();
    for (int n = 0; n < 400 && form1->GameState.GameStatus == game::kPlay; ++n) {
      form1->FormKeyDown(game::vk::kSpace);
      form1->Timer1Timer();
    }
    QApplication::quit();
  });
  QApplication::exec();
  closer.stop();
  qputenv("USER", user);
  ASSERT_EQ(form1->GameState.GameStatus, game::kStop);
  ASSERT_GT(form1->GameState.Score, 20);
  game::SeededRandom random(1);
  const scores::TScoreTable saved = scores::LoadBestScores(ScoresPath(), random);
  EXPECT_EQ(saved.Score(31), form1->GameState.Score);
  EXPECT_EQ(saved.NameText(31), "mara");
}

// Exit (also Ctrl+Q) and the close event (close box, Alt+F4, the window manager); the quit
// signals go the same way and are tested on a running program.
TEST_F(GameOverTest, EveryWayOfClosingSavesTheScoresAndTheOptions) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"Exit", [this] { form1->Exit1Click(); }},
      {"Ctrl+Q",
       [this] {
         form1->show();
         QApplication::setActiveWindow(form1);
         ASSERT_TRUE(QTest::qWaitForWindowActive(form1));
         QTest::keyClick(form1, Qt::Key_Q, Qt::ControlModifier);
       }},
      {"close event", [this] { form1->close(); }},
  };
  for (const auto& [way, close] : ways) {
    SCOPED_TRACE(way);
    windows.reset();  // one set of windows at a time
    windows = std::make_unique<Application>();
    form1 = windows->Form1.get();
    QFile::remove(ScoresPath());
    QFile::remove(dir.filePath("quendrel.ini"));
    windows->bmpForm->BestScores.SetScore(11, 12345);
    form1->findChild<QAction*>("NL07")->trigger();
    close();
    game::SeededRandom random(1);
    EXPECT_EQ(scores::LoadBestScores(ScoresPath(), random).Score(11), 12345);
    EXPECT_EQ(files::IniFile(dir.filePath("quendrel.ini")).ReadInteger("Options", "Level", 0), 7);
  }
}

TEST_F(GameOverTest, AFileThatCannotBeWrittenIsReportedOnceByName) {
  QStringList messages;
  form1->setMessageSink([&](const QString& text) { messages << text; });
  // A folder where the scores file should be: the rename cannot replace it.
  ASSERT_TRUE(QDir(dir.path()).mkdir(scores::kBestScoresFileName));
  form1->Exit1Click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(scores::kBestScoresFileName)) << messages[0].toStdString();
}

}  // namespace
}  // namespace quendrel::app
