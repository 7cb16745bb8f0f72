// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's place, remembered in the settings file between runs.

#include "app/window_place.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/game_window.h"
#include "files/data_file.h"
#include "files/ini_file.h"
#include "scratch_program.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

TEST(MostlyOnAScreen, HalfTheWindowOnOneScreenIsEnough) {
  const QList<QRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    QRect window;
    bool on;
  } cases[] = {
      {{100, 100, 640, 570}, true},    {{1600, 100, 640, 570}, true},  // across both, most on the first
      {{1700, 100, 640, 570}, true},                                   // across both, most on the second
      {{1600, 900, 640, 400}, false},   // a quarter on one, little on the other
      {{-320, 0, 640, 570}, true},      // half off the left edge
      {{-321, 0, 640, 570}, false},     // a pixel more
      {{3000, 900, 640, 570}, false},   // the second screen is shorter
      {{5000, 5000, 640, 570}, false},  // where a screen used to be
      {{0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MostlyOnAScreen(c.window, screens), c.on)
        << c.window.x() << "," << c.window.y() << " " << c.window.width() << "x" << c.window.height();
  }
  EXPECT_FALSE(MostlyOnAScreen({0, 0, 100, 100}, {}));
}

TEST(OpeningPlace, ARememberedPlaceOffEveryScreenFallsBackToTheDefaultCentred) {
  const QList<QRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  const QSize size(639, 570);
  EXPECT_EQ(OpeningPlace({100, 50, 800, 700, 0}, size, screens), QRect(100, 50, 800, 700));
  EXPECT_EQ(OpeningPlace({2000, 50, 800, 700, 1}, size, screens), QRect(2000, 50, 800, 700));
  const QRect centred(640, 255, 639, 570);
  EXPECT_EQ(OpeningPlace({5000, 50, 800, 700, 0}, size, screens), centred);
  EXPECT_EQ(OpeningPlace({}, size, screens), centred);                        // nothing remembered
  EXPECT_EQ(OpeningPlace({100, 50, 4000, 3000, 0}, size, screens), centred);  // larger than any screen
}

// The game started with a settings file, as at the next run.
struct RememberedPlace : ::testing::Test {
  std::unique_ptr<Application> Start(const QByteArray& ini = {}) {
    if (!ini.isEmpty()) files::WriteDataFile(folder.filePath("quendrel.ini"), ini);
    auto windows = std::make_unique<Application>();
    windows->Form1->setWait([](int) {});
    windows->Form1->setMessageSink([](const QString&) {});
    return windows;
  }
  static QRect Place(QWidget* window) { return QRect(window->pos(), window->size()); }
  static QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  test::ScratchProgram folder;
};

TEST_F(RememberedPlace, TheFirstStartIsCentredAtTheDefaultSize) {
  auto windows = Start();
  TForm1* form1 = windows->Form1.get();
  EXPECT_EQ(form1->centralWidget()->size(), QSize(639, 551));
  QRect centred(QPoint(0, 0), form1->size());
  centred.moveCenter(Screen().center());
  EXPECT_EQ(Place(form1), centred);
  EXPECT_EQ(form1->windowState(), Qt::WindowNoState);
}

TEST_F(RememberedPlace, APlaceSavedAtCloseComesBackAtTheNextStart) {
  const QRect moved(Screen().topLeft() + QPoint(30, 20), QSize(700, 640));
  {
    auto windows = Start();
    TForm1* form1 = windows->Form1.get();
    form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
    form1->setGeometry(moved);
    form1->move(moved.topLeft());
    QApplication::processEvents();
    ASSERT_EQ(Place(form1), moved);
    form1->close();
  }
  const settings::WindowGeometry saved =
      settings::ReadWindowGeometry(files::IniFile(folder.filePath("quendrel.ini")));
  EXPECT_EQ(QRect(saved.Left, saved.Top, saved.Width, saved.Height), moved);
  EXPECT_EQ(saved.State, settings::kWindowNormal);

  auto windows = Start();
  EXPECT_EQ(Place(windows->Form1.get()), moved);
}

// Maximised or full screen, the window remembers its state and the place it
// had before, to go back to.
TEST_F(RememberedPlace, AMaximisedOrFullScreenWindowKeepsItsNormalPlace) {
  const QRect moved(Screen().topLeft() + QPoint(40, 10), QSize(660, 600));
  struct Case {
    Qt::WindowStates state;
    std::int32_t saved;
  } cases[] = {{Qt::WindowMaximized, settings::kWindowMaximized},
               {Qt::WindowFullScreen, settings::kWindowFullScreen},
               {Qt::WindowMaximized | Qt::WindowFullScreen, settings::kWindowFullScreenMaximized}};
  for (const Case& c : cases) {
    {
      auto windows = Start();
      TForm1* form1 = windows->Form1.get();
      form1->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
      form1->setGeometry(moved);
      form1->move(moved.topLeft());
      // The place counts once the window has kept it a while.
      QTest::qWait(WindowPlace::kSettleMilliseconds + 100);
      // Full screen over a maximised window is F11 on it.
      form1->setWindowState(c.state & ~Qt::WindowFullScreen ? c.state & ~Qt::WindowFullScreen : c.state);
      ASSERT_TRUE(QTest::qWaitFor([&] { return Place(form1) != moved; })) << c.saved;
      if (c.state != form1->windowState()) form1->FullScreen1->trigger();
      ASSERT_TRUE(QTest::qWaitFor([&] { return form1->windowState() == c.state; })) << c.saved;
      form1->close();
    }
    const settings::WindowGeometry saved =
        settings::ReadWindowGeometry(files::IniFile(folder.filePath("quendrel.ini")));
    EXPECT_EQ(QRect(saved.Left, saved.Top, saved.Width, saved.Height), moved) << c.saved;
    EXPECT_EQ(saved.State, c.saved);

    auto windows = Start();
    TForm1* form1 = windows->Form1.get();
    EXPECT_EQ(form1->windowState(), c.state) << c.saved;
    EXPECT_EQ(form1->normalGeometry().size(), moved.size()) << c.saved;
  }
}

TEST_F(RememberedPlace, APlaceOffEveryScreenOpensTheDefaultCentred) {
  const QRect screen = Screen();
  auto windows = Start(QString("[Window]\nLeft=%1\nTop=%2\nWidth=700\nHeight=600\nState=1\n")
                           .arg(screen.right() + 10)
                           .arg(screen.top())
                           .toUtf8());
  TForm1* form1 = windows->Form1.get();
  EXPECT_EQ(form1->centralWidget()->size(), QSize(639, 551));
  QRect centred(QPoint(0, 0), form1->size());
  centred.moveCenter(screen.center());
  EXPECT_EQ(Place(form1), centred);
  // Nor does the state come back without its place.
  EXPECT_EQ(form1->windowState(), Qt::WindowNoState);
}

TEST_F(RememberedPlace, AWindowTooSmallIsKeptAtItsMinimum) {
  auto windows = Start("[Window]\nLeft=0\nTop=0\nWidth=20\nHeight=10\n");
  TForm1* form1 = windows->Form1.get();
  EXPECT_EQ(form1->centralWidget()->minimumSize(), QSize(320, 276));
  EXPECT_GE(form1->centralWidget()->width(), 320);
  EXPECT_GE(form1->centralWidget()->height(), 276);
}

}  // namespace
}  // namespace quendrel::app
