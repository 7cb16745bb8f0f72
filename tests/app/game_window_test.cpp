// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/game_window.h"
#include "app/accessible_texts.h"
#include "app/shell_open.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "app/accessible_texts.h"
#include "app/application.h"
#include "app/bitmap_store_window.h"
#include "app/image_view.h"
#include "app/language_windows.h"
#include "app/options_dialog.h"
#include "app/splash_window.h"
#include "audio/sound_system.h"
#include "game/key_commands.h"
#include "render/board_painter.h"
#include "scratch_program.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

struct GameWindowTest : ::testing::Test {
  GameWindowTest() {
    form1 = windows.Form1.get();
    form1->setWait([this](int) { ++waits; });
    form1->setConfirmStop([this] { return confirmAnswer; });
  }
  // Shows the game window and makes it active, so menu shortcuts reach it.
  void ShowActive() {
    form1->show();
    QApplication::setActiveWindow(form1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1));
  }
  template <typename T = QAction>
  T* Find(const char* name) {
    return form1->findChild<T*>(name);
  }
  test::ScratchProgram folder;
  Application windows;
  TForm1* form1 = nullptr;
  int waits = 0;
  bool confirmAnswer = true;
};

TEST_F(GameWindowTest, WindowsCarryTheirComponentNames) {
  EXPECT_EQ(windows.bmpForm->objectName(), "bmpForm");
  EXPECT_EQ(windows.Form4->objectName(), "Form4");
  EXPECT_EQ(windows.Form1->objectName(), "Form1");
  EXPECT_EQ(form1->windowTitle(), "Quendrel - ");
  EXPECT_EQ(form1->centralWidget()->size(), QSize(639, 551));
  EXPECT_EQ(windows.bmpForm->Message(2), "Stop current game?");
  EXPECT_EQ(windows.bmpForm->Message(7), "Not Assigned");
  // The messages, then the texts read to a screen reader.
  EXPECT_EQ(windows.bmpForm->MessagesMemo->blockCount(), kAfterLastAccessibleText);
  EXPECT_EQ(windows.bmpForm->Message(kWellName), "Well");
  EXPECT_FALSE(form1->isVisible());
  EXPECT_FALSE(form1->PausedLabel->isVisible());
  EXPECT_EQ(form1->PausedLabel->text(), "Pause ");
  EXPECT_EQ(form1->findChild<QPushButton*>("start")->isVisible(), false);
  EXPECT_EQ(windows.Form4->VersionLbl->text(), "Version 1.4");
}

TEST_F(GameWindowTest, MenuItemsHaveTheirNamesShortcutsAndGroups) {
  struct Item {
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    bool visible;
  } items[] = {
      {"StartStop1", "Play/Stop", Qt::Key_F2, true},
      {"Pause1", "Pause", Qt::Key_F3, true},
      {"Exit1", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
      {"N8", "Дополнительно", {}, false},
      {"NextTripple1", "Show Next Tripple", Qt::Key_F5, true},
      {"OptionsWindow1", "Options &Window", Qt::Key_F8, true},
      {"YourBestSrores1", "&Your Best Srores", {}, true},
      {"WorldBestScores1", "&World Best Scores", {}, false},
      {"Contents1", "Contents", Qt::Key_F1, true},
      {"About1", "&About", {}, true},
      {"WebSite1", "Quendrel &Web Site", {}, true},
      {"NL10", "1&0", {}, true},
      {"NR07", "&7", {}, true},
      {"NR10", "1&0", {}, true},
      {"NC09", "&9", {}, true},
      {"Joker1", "&Joker", {}, true},
      {"MenuNextPiece", "Next Tripple", {}, true},
  };
  for (const auto& item : items) {
    QAction* action = Find(item.name);
    ASSERT_NE(action, nullptr) << item.name;
    EXPECT_EQ(action->text(), QString::fromUtf8(item.caption)) << item.name;
    EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
    EXPECT_EQ(action->isVisible(), item.visible) << item.name;
  }
  // Radio groups: checking one item unchecks the rest of its group.
  Find("NL05")->trigger();
  EXPECT_TRUE(Find("NL05")->isChecked());
  EXPECT_FALSE(Find("NL01")->isChecked());
  EXPECT_EQ(form1->GameState.Level, 5);
  Find("NC03")->trigger();
  EXPECT_EQ(form1->GameState.Colors, 3);
  EXPECT_FALSE(Find("NC06")->isChecked());
  EXPECT_EQ(Find("NC05")->actionGroup(), Find("NC02")->actionGroup());
}

TEST_F(GameWindowTest, TheIdleWellIsShownAtStartAndF2PaintsTheFirstTriple) {
  const render::BoardPainter& painter = form1->Painter;
  // A wall ball at the left edge of the first row, background in the field.
  const QRgb wall = painter.Red.pixel(render::StripCellX(11) + 16, 16);
  EXPECT_EQ(painter.les1.pixel(32 + 16, 16), wall);
  EXPECT_EQ(form1->GameState.GameStatus, game::kStop);
  const QImage before = painter.les1;

  ShowActive();
  QTest::keyClick(form1, Qt::Key_F2);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
  EXPECT_TRUE(form1->Timer1->isActive());
  EXPECT_EQ(form1->Timer1->interval(), 200 - 19 * form1->GameState.Level);
  for (int k = 0; k < 3; ++k) {
    const int colour = form1->Core.Triple[k];
    // A joker shows the animation frame current when it was painted.
    const QImage& picture =
        colour == render::kJokerColour ? painter.JokerImages[painter.JokerFrame] : painter.Red;
    const int x = colour == render::kJokerColour ? 0 : render::StripCellX(colour);
    EXPECT_EQ(painter.les1.pixel(192 + 16, 32 * k + 16), picture.pixel(x + 16, 16)) << k;
  }
  EXPECT_NE(painter.les1, before);
}

TEST_F(GameWindowTest, AJokerInTheFirstTripleShowsItsAnimationFrame) {
  const render::BoardPainter& painter = form1->Painter;
  Find("NC09")->trigger();
  Find("Joker1")->trigger();
  ShowActive();
  // Seeds until a first triple holds a joker; each other game is stopped.
  bool seen = false;
  for (std::uint32_t seed = 1; seed <= 200 && !seen; ++seed) {
    form1->Random.Seed(seed);
    QTest::keyClick(form1, Qt::Key_F2);
    for (int k = 0; k < 3; ++k) {
      if (form1->Core.Triple[k] != 9) continue;
      seen = true;
      EXPECT_EQ(painter.les1.pixel(192 + 16, 32 * k + 16),
                painter.JokerImages[painter.JokerFrame].pixel(16, 16));
      EXPECT_NE(painter.JokerImages[painter.JokerFrame].pixel(16, 16), painter.Red.pixel(16, 16));
    }
    QTest::keyClick(form1, Qt::Key_F2);
    ASSERT_EQ(form1->GameState.GameStatus, game::kStop);
  }
  EXPECT_TRUE(seen);
}

// Each command that opens a dialog interrupts a running game while the
// dialog is up and resumes it afterwards; help pauses it for good, and the
// panel's play button then resumes it.
TEST_F(GameWindowTest, DialogsInterruptTheGameAndHelpPausesIt) {
  SetDesktopOpener([](const QUrl&) { return true; });
  const struct {
    const char* what;
    std::function<void()> command;
    std::string statusAfter;
  } cases[] = {
      {"options (F8)", [this] { QTest::keyClick(form1, Qt::Key_F8); }, game::kPlay},
      {"your best scores", [this] { Find("YourBestSrores1")->trigger(); }, game::kPlay},
      {"panel's sound button", [this] { form1->MenuSoundClick(); }, game::kPlay},
      {"about", [this] { Find("About1")->trigger(); }, game::kPlay},
      {"help (F1)", [this] { QTest::keyClick(form1, Qt::Key_F1); }, game::kPaused},
  };
  ShowActive();
  QTest::keyClick(form1, Qt::Key_F2);
  for (const auto& c : cases) {
    ASSERT_EQ(form1->GameState.GameStatus, game::kPlay) << c.what;
    ShowActive();  // keys reach the window again after a dialog
    QString statusInDialog = "no dialog";
    bool timerInDialog = true;
    QTimer::singleShot(0, form1, [&] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        statusInDialog = QString::fromStdString(form1->GameState.GameStatus);
        timerInDialog = form1->Timer1->isActive();
        dialog->close();
      }
    });
    c.command();
    if (c.statusAfter == game::kPlay) {
      EXPECT_EQ(statusInDialog.toStdString(), game::kInter) << c.what;
      EXPECT_FALSE(timerInDialog) << c.what;
    }
    EXPECT_EQ(form1->GameState.GameStatus, c.statusAfter) << c.what;
    EXPECT_EQ(form1->Timer1->isActive(), c.statusAfter == game::kPlay) << c.what;
    EXPECT_EQ(form1->PausedLabel->isVisible(), c.statusAfter == game::kPaused) << c.what;
  }
  form1->Buttons.HotButton = render::kPlayButton;
  form1->Image2MouseUp();
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
  EXPECT_TRUE(form1->Timer1->isActive());
  SetDesktopOpener({});
}

TEST_F(GameWindowTest, KeysMoveTheTripleAndEscapeAsksBeforeStopping) {
  ShowActive();
  QTest::keyClick(form1, Qt::Key_F2);
  QTest::keyClick(form1, Qt::Key_Left);
  EXPECT_EQ(form1->Core.TripleCol, 9);
  QTest::keyClick(form1, Qt::Key_6, Qt::KeypadModifier);
  EXPECT_EQ(form1->Core.TripleCol, 10);
  confirmAnswer = false;
  QTest::keyClick(form1, Qt::Key_Escape);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
  EXPECT_TRUE(form1->Timer1->isActive());
  confirmAnswer = true;
  QTest::keyClick(form1, Qt::Key_F2);  // "Play/Stop" asks the same question
  EXPECT_EQ(form1->GameState.GameStatus, game::kStop);
  EXPECT_FALSE(form1->Timer1->isActive());
}

TEST_F(GameWindowTest, PauseShowsTheLabelAndStopsTheTimer) {
  ShowActive();
  QTest::keyClick(form1, Qt::Key_F2);
  QTest::keyClick(form1, Qt::Key_F3);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPaused);
  EXPECT_TRUE(form1->PausedLabel->isVisible());
  EXPECT_FALSE(form1->Timer1->isActive());
  QTest::keyClick(form1, Qt::Key_F2);  // "Play/Stop" does nothing while paused
  EXPECT_EQ(form1->GameState.GameStatus, game::kPaused);
  QTest::keyClick(form1, Qt::Key_F3);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
  EXPECT_FALSE(form1->PausedLabel->isVisible());
}

// A running game pauses when the player turns to another program or
// minimises the window, and waits for the player's F3; the game's own
// windows do not pause it. The option on the options page switches it off.
TEST_F(GameWindowTest, LeavingTheWindowPausesTheGameUntilThePlayerResumes) {
  windows.Form2->BuildChoicePages();
  auto* option = windows.Form2->findChild<QCheckBox*>("PauseLeftCB");
  ASSERT_TRUE(option);
  EXPECT_TRUE(option->isChecked());  // on by default
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"another program active", [] { QApplication::setActiveWindow(nullptr); }},
      {"minimised", [this] { form1->showMinimized(); }},
  };
  for (const bool on : {true, false}) {
    option->setChecked(on);
    windows.Form2->ApplyBtnClick();
    for (const auto& [way, leave] : ways) {
      SCOPED_TRACE(std::string(way) + (on ? ", option on" : ", option off"));
      form1->showNormal();
      ShowActive();
      if (form1->GameState.GameStatus != game::kPlay) QTest::keyClick(form1, Qt::Key_F2);
      ASSERT_EQ(form1->GameState.GameStatus, game::kPlay);
      leave();
      QApplication::processEvents();
      EXPECT_EQ(form1->GameState.GameStatus, on ? game::kPaused : game::kPlay);
      EXPECT_EQ(form1->PausedLabel->isVisibleTo(form1), on);
      EXPECT_EQ(form1->Timer1->isActive(), !on);
      // Coming back does not resume it; F3 does.
      form1->showNormal();
      ShowActive();
      EXPECT_EQ(form1->GameState.GameStatus, on ? game::kPaused : game::kPlay);
      if (on) QTest::keyClick(form1, Qt::Key_F3);
      EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
      EXPECT_TRUE(form1->Timer1->isActive());
    }
  }
  // Another window of the game taking the focus leaves the game running.
  option->setChecked(true);
  windows.Form2->ApplyBtnClick();
  ShowActive();
  QWidget* langForm = windows.langForm.get();
  langForm->show();
  QApplication::setActiveWindow(langForm);
  ASSERT_TRUE(QTest::qWaitForWindowActive(langForm));
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
  langForm->hide();
  // Stopped and paused games stay as they are.
  ShowActive();
  QTest::keyClick(form1, Qt::Key_F3);
  QApplication::setActiveWindow(nullptr);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPaused);
}

TEST_F(GameWindowTest, TheTimerDrivesTheTripleToALanding) {
  ShowActive();
  QTest::keyClick(form1, Qt::Key_F2);
  QTest::keyClick(form1, Qt::Key_Space);
  form1->Timer1Timer();
  EXPECT_EQ(form1->GameState.Dropped, 3);
  EXPECT_GT(waits, 0);  // the landing was animated through the wait
  EXPECT_EQ(form1->Core.TripleY, 0);
  EXPECT_TRUE(form1->Timer1->isActive());
}

// The regions a widget is asked to paint, and the paint requests its window
// receives.
struct PaintRecorder : QObject {
  explicit PaintRecorder(QWidget* widget) {
    widget->installEventFilter(this);
    widget->window()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) regions << static_cast<QPaintEvent*>(event)->region();
    if (event->type() == QEvent::UpdateRequest) ++requests;
    return false;
  }
  QList<QRegion> regions;
  int requests = 0;
};

// Whether the window shows the board picture, as far as the window reaches
// (its bottom rows lie below the client area).
bool ShowsTheBoard(TForm1* form1) {
  const QImage window =
      form1->screen()->grabWindow(form1->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint origin = form1->les1->mapTo(form1, QPoint(0, 0));
  const QRect shown = QRect(origin, form1->les1->size()) & window.rect();
  return !shown.isEmpty() && window.copy(shown) == form1->Painter.les1.copy(shown.translated(-origin));
}

// A falling step is on screen when the tick returns, with no paint request
// left to the event loop, and only where the triple was and is was painted.
TEST_F(GameWindowTest, ATickShowsAtOnceRepaintingOnlyWhereTheTripleMoved) {
  ShowActive();
  QTest::keyClick(form1, Qt::Key_F2);
  QApplication::processEvents();
  PaintRecorder recorder(form1->les1);
  for (int tick = 0; tick < 3; ++tick) {
    const QRect before(form1->Core.TripleX, form1->Core.TripleY, 32, 96);
    form1->Timer1Timer();
    const QRect after(form1->Core.TripleX, form1->Core.TripleY, 32, 96);
    ASSERT_EQ(recorder.regions.size(), 1) << tick;
    EXPECT_EQ(recorder.regions[0], QRegion(before) + after) << tick;
    EXPECT_TRUE(ShowsTheBoard(form1)) << tick;
    recorder.regions.clear();
    recorder.requests = 0;
    QApplication::processEvents();
    EXPECT_EQ(recorder.requests, 0) << tick;
    EXPECT_TRUE(recorder.regions.empty()) << tick;
  }
}

// Each step of a landing is on screen before the wait that holds it there.
TEST_F(GameWindowTest, EveryLandingStepIsShownBeforeItsWait) {
  ShowActive();
  QTest::keyClick(form1, Qt::Key_F2);
  QTest::keyClick(form1, Qt::Key_Space);
  int stale = 0;
  form1->setWait([&](int) {
    ++waits;
    if (!ShowsTheBoard(form1)) ++stale;
  });
  form1->Timer1Timer();
  EXPECT_GT(waits, 0);
  EXPECT_EQ(stale, 0);
  EXPECT_TRUE(ShowsTheBoard(form1));
}

// The triple that no longer fits ends the game: the board on screen shows
// it while the name box and the scores page ask, not only the picture.
TEST_F(GameWindowTest, TheLastTripleIsOnScreenWhileTheGameOverDialogsShow) {
  ShowActive();
  // Seven colours, a full well: every triple dropped in the middle soon jams it.
  windows.Form2->BuildChoicePages();
  windows.Form2->ComboBox2->setCurrentIndex(10);
  windows.Form2->ComboBox3->setCurrentIndex(2);
  QStringList dialogs;
  int stale = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    dialogs << modal->objectName();
    if (!ShowsTheBoard(form1)) ++stale;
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
  ASSERT_FALSE(dialogs.isEmpty());
  EXPECT_EQ(dialogs.last(), "Form2");
  EXPECT_EQ(stale, 0) << "the board on screen lacks the last triple";
  EXPECT_TRUE(ShowsTheBoard(form1));
}

TEST_F(GameWindowTest, ClosingTheGameWindowEndsTheProgram) {
  ShowActive();
  QTimer::singleShot(0, form1, [this] { form1->close(); });
  // Should the loop run on, this ends it with code 1 after two seconds.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
  guard.start(2000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(form1->isVisible());
}

// ------------------------------------------------ a landing in the event loop

// The game window as the player has it: the landing's waits pass in the
// event loop.
struct LandingTest : GameWindowTest {
  LandingTest() { form1->setWait(nullptr); }
  // A game whose first triple is dropped and has begun to land; with
  // piledRows, on a well of four colours that cascades.
  void BeginLanding(int piledRows = 0) {
    ShowActive();
    if (piledRows > 0) {
      form1->NR[piledRows]->trigger();
      form1->NC[4]->trigger();
    }
    form1->Random.Seed(1);
    QTest::keyClick(form1, Qt::Key_F2);
    QTest::keyClick(form1, Qt::Key_Space);
    form1->Timer1Timer();
    ASSERT_TRUE(form1->Core.IsLanding());  // the tick returned at the first wait
  }
  // Runs the event loop until the landing has ended; false after ten seconds.
  bool RunUntilLanded() {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!form1->Core.IsLanding()) loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return !form1->Core.IsLanding();
  }
};

// When each of a view's paints comes, in nanoseconds of one clock.
struct PaintTimes : QObject {
  explicit PaintTimes(QWidget* widget) {
    clock.start();
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) times.push_back(clock.nsecsElapsed());
    return false;
  }
  QElapsedTimer clock;
  std::vector<qint64> times;
};

// Between its steps the landing gives the event loop back (a 1 ms timer
// goes on firing), and each step shows no sooner than its waits allow:
// the k-th step at least k * 17.28 ms after the first.
// With effects on, the sound output is kept open while a game runs: through
// a landing too (the timer is off then, and a long cascade outlasts the
// output's quiet time), and no longer once the player has stopped the game.
TEST_F(LandingTest, TheSoundOutputStaysOpenThroughALanding) {
  form1->SoundEffects1->trigger();
  ASSERT_TRUE(form1->SoundEffects1->isChecked());
  BeginLanding(7);
  EXPECT_TRUE(windows.Sound->KeptOpen()) << "during the landing";
  ASSERT_TRUE(RunUntilLanded());
  EXPECT_TRUE(windows.Sound->KeptOpen()) << "after the landing";
  confirmAnswer = true;
  form1->FormKeyDown(game::vk::kEscape);
  ASSERT_EQ(form1->GameState.GameStatus, game::kStop);
  EXPECT_FALSE(windows.Sound->KeptOpen()) << "after the stop";
}

TEST_F(LandingTest, StepsComeFromTheEventLoopAtLeast17msApart) {
  ShowActive();
  QTest::keyClick(form1, Qt::Key_F2);
  QTest::keyClick(form1, Qt::Key_Space);
  PaintTimes paints(form1->les1);
  int loopTurns = 0;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] { ++loopTurns; });
  probe.start(1);
  form1->Timer1Timer();
  ASSERT_TRUE(form1->Core.IsLanding());
  EXPECT_FALSE(form1->Timer1->isActive());  // no tick during a landing
  ASSERT_TRUE(RunUntilLanded());
  EXPECT_EQ(form1->GameState.Dropped, 3);
  EXPECT_EQ(form1->Core.TripleY, 0);
  EXPECT_TRUE(form1->Timer1->isActive());
  ASSERT_GT(paints.times.size(), 3u);
  for (std::size_t k = 1; k < paints.times.size(); ++k) {
    EXPECT_GE(paints.times[k] - paints.times[0], static_cast<qint64>(k * 17'280'000 - 500'000))
        << "step " << k;
  }
  EXPECT_GT(loopTurns, static_cast<int>(paints.times.size()));
}

// Keys given during a landing leave it alone and act after it, in the order
// given: a pause given first makes the moves after it count for nothing.
TEST_F(LandingTest, KeysDuringALandingActAfterItInOrder) {
  struct Case {
    const char* what;
    std::vector<Qt::Key> keys;
    int column;
    bool rotated;
    std::string status;
  } cases[] = {
      {"moves, a rotation, then pause",
       {Qt::Key_Left, Qt::Key_Left, Qt::Key_Down, Qt::Key_F3},
       8,
       true,
       game::kPaused},
      {"pause, then a move", {Qt::Key_F3, Qt::Key_Left}, 10, false, game::kPaused},
      {"a move right", {Qt::Key_Right}, 11, false, game::kPlay},
  };
  for (const auto& c : cases) {
    BeginLanding();
    if (HasFatalFailure()) return;
    const std::array<std::int32_t, 3> next = form1->Core.NextTriple;
    const int landingColumn = form1->Core.TripleCol;
    for (Qt::Key key : c.keys) QTest::keyClick(form1, key);
    EXPECT_EQ(form1->Core.TripleCol, landingColumn) << c.what;
    EXPECT_EQ(form1->GameState.GameStatus, game::kPlay) << c.what;
    ASSERT_TRUE(RunUntilLanded()) << c.what;
    EXPECT_EQ(form1->Core.TripleCol, c.column) << c.what;
    const std::array<std::int32_t, 3> rotated{next[2], next[0], next[1]};
    EXPECT_EQ(form1->Core.Triple, c.rotated ? rotated : next) << c.what;
    EXPECT_EQ(form1->GameState.GameStatus, c.status) << c.what;
    EXPECT_EQ(form1->Timer1->isActive(), c.status == game::kPlay) << c.what;
    EXPECT_EQ(form1->PausedLabel->isVisible(), c.status == game::kPaused) << c.what;
    confirmAnswer = true;
    if (form1->GameState.GameStatus == game::kPaused) QTest::keyClick(form1, Qt::Key_F3);
    QTest::keyClick(form1, Qt::Key_F2);  // stop, for the next case
    ASSERT_EQ(form1->GameState.GameStatus, game::kStop);
  }
}

// The player turns away during a landing: the landing ends, then the game
// pauses, with its timer off, until F3.
TEST_F(LandingTest, LeavingDuringALandingPausesAfterIt) {
  BeginLanding();
  if (HasFatalFailure()) return;
  QApplication::setActiveWindow(nullptr);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
  ASSERT_TRUE(RunUntilLanded());
  EXPECT_EQ(form1->GameState.GameStatus, game::kPaused);
  EXPECT_FALSE(form1->Timer1->isActive());
  EXPECT_TRUE(form1->PausedLabel->isVisibleTo(form1));
  ShowActive();
  QTest::keyClick(form1, Qt::Key_F3);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
  EXPECT_TRUE(form1->Timer1->isActive());
}

// Every dialog asked for during a landing opens after it, over an
// interrupted game; the stop question too.
TEST_F(LandingTest, DialogsAskedForDuringALandingOpenAfterIt) {
  SetDesktopOpener([](const QUrl&) { return true; });
  struct Case {
    const char* what;
    std::function<void()> command;
    std::string statusAfter;
  } cases[] = {
      {"options (F8)", [this] { QTest::keyClick(form1, Qt::Key_F8); }, game::kPlay},
      {"about", [this] { Find("About1")->trigger(); }, game::kPlay},
      {"options button",
       [this] {
         form1->Buttons.HotButton = render::kOptionsButton;
         form1->Image2MouseUp();
       },
       game::kPlay},
      {"play button: the stop question",
       [this] {
         form1->Buttons.HotButton = render::kPlayButton;
         form1->Image2MouseUp();
       },
       game::kStop},
      {"help (F1)", [this] { QTest::keyClick(form1, Qt::Key_F1); }, game::kPaused},
  };
  for (const auto& c : cases) {
    BeginLanding();
    if (HasFatalFailure()) return;
    int dialogsDuringLanding = 0;
    QString statusInDialog = "no dialog";
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      if (form1->Core.IsLanding()) ++dialogsDuringLanding;
      statusInDialog = QString::fromStdString(form1->GameState.GameStatus);
      dialog->close();
    });
    watcher.start(1);
    bool askedDuringLanding = false;
    confirmAnswer = true;
    form1->setConfirmStop([&] {
      askedDuringLanding = form1->Core.IsLanding();
      statusInDialog = "asked";
      return confirmAnswer;
    });
    c.command();
    EXPECT_EQ(form1->GameState.GameStatus, game::kPlay) << c.what;
    ASSERT_TRUE(RunUntilLanded()) << c.what;
    QTest::qWait(20);  // the dialog's own loop has let the watcher in
    EXPECT_EQ(dialogsDuringLanding, 0) << c.what;
    EXPECT_FALSE(askedDuringLanding) << c.what;
    if (c.statusAfter == game::kPlay) EXPECT_EQ(statusInDialog.toStdString(), game::kInter) << c.what;
    if (c.statusAfter == game::kStop) EXPECT_EQ(statusInDialog, "asked") << c.what;
    EXPECT_EQ(form1->GameState.GameStatus, c.statusAfter) << c.what;
    if (form1->GameState.GameStatus == game::kPaused) form1->Pause1Click();
    if (form1->GameState.GameStatus == game::kPlay) form1->StartStop1Click();
    ASSERT_EQ(form1->GameState.GameStatus, game::kStop) << c.what;
  }
  SetDesktopOpener({});
}

// An option chosen from the menu during a landing takes effect after it, and
// only then is it stored.
TEST_F(LandingTest, AnOptionChosenDuringALandingChangesAndIsStoredAfterIt) {
  BeginLanding();
  if (HasFatalFailure()) return;
  ASSERT_NE(form1->GameState.Colors, 5);
  const int colours = form1->GameState.Colors;
  Find("NC05")->trigger();
  EXPECT_EQ(form1->GameState.Colors, colours);
  EXPECT_FALSE(form1->SettingsTimer->isActive());
  ASSERT_TRUE(RunUntilLanded());
  EXPECT_EQ(form1->GameState.Colors, 5);
  EXPECT_TRUE(form1->SettingsTimer->isActive());
  form1->FlushSettings();
  QFile settings(folder.dir.filePath("quendrel.ini"));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_TRUE(settings.readAll().contains("Colors=5"));
}

// Each way of closing, in the middle of a long cascade, ends the program at
// once, without finishing the landing, and still saves.
struct LandingCloseTest : LandingTest, ::testing::WithParamInterface<const char*> {
  void Close(const std::string& how) {
    if (how == "CloseBox") {
      form1->close();
    } else if (how == "ExitMenu") {
      Find("Exit1")->trigger();
    } else if (how == "CtrlQ") {
      QTest::keyClick(form1, Qt::Key_Q, Qt::ControlModifier);
    } else if (how == "PanelExitButton") {
      form1->Buttons.HotButton = render::kExitButton;
      form1->Image2MouseUp();
    }
  }
};

TEST_P(LandingCloseTest, EndsTheProgramAtOnceAndSaves) {
  const QString settingsFile = folder.dir.filePath("quendrel.ini");
  ASSERT_FALSE(QFile::exists(settingsFile));
  BeginLanding(7);
  if (HasFatalFailure()) return;
  QTimer::singleShot(50, form1, [this] { Close(GetParam()); });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
  guard.start(2000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(form1->isVisible());
  EXPECT_TRUE(form1->Core.IsLanding());  // it ended where it stood
  EXPECT_FALSE(form1->LandingTimer->isActive());
  EXPECT_FALSE(form1->Timer1->isActive());
  EXPECT_TRUE(QFile::exists(settingsFile));
}

INSTANTIATE_TEST_SUITE_P(EveryWay, LandingCloseTest,
                         ::testing::Values("CloseBox", "ExitMenu", "CtrlQ", "PanelExitButton"),
                         [](const auto& info) { return std::string(info.param); });

TEST(Splash, OkShowsTheGameWindowAtOnceAndTheTimerNeverFires) {
  test::ScratchProgram folder;
  Application windows;
  windows.ShowSplash();
  EXPECT_TRUE(windows.Form4->isVisible());
  EXPECT_TRUE(windows.Form4->Timer1->isActive());
  EXPECT_EQ(windows.Form4->Timer1->interval(), 3000);
  EXPECT_FALSE(windows.Form1->isVisible());
  windows.Form4->Button1->click();
  EXPECT_FALSE(windows.Form4->isVisible());
  EXPECT_TRUE(windows.Form1->isVisible());
  EXPECT_FALSE(windows.Form4->Timer1->isActive());
}

// Escape and Return on the splash answer like "OK", whatever has the focus.
TEST(Splash, EscapeAndReturnShowTheGameWindowAtOnce) {
  const std::pair<const char*, Qt::Key> keys[] = {
      {"Escape", Qt::Key_Escape}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
  for (const auto& [what, key] : keys) {
    SCOPED_TRACE(what);
    test::ScratchProgram folder;
    Application windows;
    windows.ShowSplash();
    QApplication::setActiveWindow(windows.Form4.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.Form4.get()));
    QWidget* target = windows.Form4->focusWidget() ? windows.Form4->focusWidget() : windows.Form4.get();
    QTest::keyClick(target, key);
    EXPECT_FALSE(windows.Form4->isVisible());
    EXPECT_TRUE(windows.Form1->isVisible());
    EXPECT_FALSE(windows.Form4->Timer1->isActive());
  }
}

// An error box during the game window's creation (here a broken skin) shows
// alone: the splash's count has not begun, and no half-built game window
// appears behind it. The count starts when the splash shows.
TEST(Splash, AnErrorBoxDuringStartUpShowsAloneAndTheCountStartsWithTheSplash) {
  test::ScratchProgram folder;
  QDir(folder.dir.path()).mkpath("skins/main");
  QFile description(folder.dir.filePath("skins/main/skin.ini"));
  ASSERT_TRUE(description.open(QIODevice::WriteOnly));
  description.write("[files]\nSkinName=Broken\nballs=balls.xyz\n[balls]\nfile=1\n");
  description.close();

  QStringList seen;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    QStringList visible;
    bool splashCounting = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w != box) visible << w->objectName();
      if (w->objectName() == "Form4") splashCounting = w->findChild<QTimer*>("Timer1")->isActive();
    }
    seen << QString("box; splash counting: %1; also visible: %2")
                .arg(splashCounting ? "yes" : "no")
                .arg(visible.join(','));
    box->close();
  });
  watcher.start(5);
  Application windows;
  watcher.stop();
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0].toStdString(), "box; splash counting: no; also visible: ");
  EXPECT_FALSE(windows.Form4->Timer1->isActive());
  EXPECT_FALSE(windows.Form1->isVisible());
  windows.ShowSplash();
  EXPECT_TRUE(windows.Form4->Timer1->isActive());
}

TEST(Splash, TheTimerShowsTheGameWindowOnce) {
  test::ScratchProgram folder;
  Application windows;
  windows.ShowSplash();
  windows.Form4->Timer1Timer();
  EXPECT_TRUE(windows.Form1->isVisible());
  EXPECT_FALSE(windows.Form4->Timer1->isActive());
}

}  // namespace
}  // namespace quendrel::app
