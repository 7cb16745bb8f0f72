// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The client area shown at any window size: the fitting, the scale the
// pictures are kept at, the pointer on the scaled panel and full screen.

#include "app/scaled_client.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/application.h"
#include "app/game_window.h"
#include "app/image_view.h"
#include "render/board_painter.h"
#include "scratch_program.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

const QSize kClient(TForm1::kClientWidth, TForm1::kClientHeight);

TEST(FitClient, TheClientIsAsLargeAsFitsInProportionAndCentred) {
  struct Case {
    QSize area;
    qreal factor;
    QRect rect;
  } cases[] = {
      {{639, 551}, 1.0, {0, 0, 639, 551}},
      {{1278, 1102}, 2.0, {0, 0, 1278, 1102}},
      // Wider than the client: grey left and right, the odd pixel right.
      {{1000, 551}, 1.0, {180, 0, 639, 551}},
      {{640, 551}, 1.0, {0, 0, 639, 551}},
      // Taller: grey above and below.
      {{639, 1000}, 1.0, {0, 224, 639, 551}},
      // A maximised window on 1920 x 1080 and on 3840 x 2160.
      {{1920, 1061}, 1061.0 / 551, {345, 0, 1230, 1061}},
      {{3840, 2141}, 2141.0 / 551, {678, 0, 2483, 2141}},
      // Half the default: the height limits by a hair.
      {{320, 276}, 320.0 / 639, {0, 0, 320, 276}},
      {{958, 826}, 826.0 / 551, {0, 0, 958, 826}},
      // Nothing to fit into: the client at its own size.
      {{0, 0}, 1.0, {0, 0, 639, 551}},
  };
  for (const Case& c : cases) {
    const ClientFit fit = FitClient(c.area, kClient);
    EXPECT_DOUBLE_EQ(fit.factor, c.factor) << c.area.width() << "x" << c.area.height();
    EXPECT_EQ(fit.rect, c.rect) << c.area.width() << "x" << c.area.height();
    if (!c.area.isEmpty()) EXPECT_TRUE(QRect(QPoint(0, 0), c.area).contains(fit.rect));
  }
}

struct ScaledWindow : ::testing::Test {
  ScaledWindow() {
    form1 = windows.Form1.get();
    form1->setWait([](int) {});
    form1->setMessageSink([](const QString&) {});
    form1->setConfirmStop([this] {
      ++stopQuestions;
      return false;
    });
  }
  // Shows the window with its client area at the given size and lets it
  // paint, so the pictures can follow.
  void ShowWithClient(QSize client) {
    form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
    form1->resize(form1->size() - form1->centralWidget()->size() + client);
    form1->layout()->activate();
    ASSERT_EQ(form1->centralWidget()->size(), client);
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
  }
  // Moves the pointer to a point of the panel picture's widget.
  void MoveOnPanel(QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, form1->Image2->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form1->Image2, &move);
  }
  test::ScratchProgram folder{test::ScratchProgram::Skins::Shipped};
  Application windows;
  TForm1* form1 = nullptr;
  int stopQuestions = 0;
};

// The pictures are kept at the whole factor of device pixels one client
// pixel covers, rounded up, at most 3; the views span the scaled client.
TEST_F(ScaledWindow, ThePicturesFollowTheSizeTheClientIsShownAt) {
  if (form1->devicePixelRatioF() != 1) GTEST_SKIP() << "for a screen of scale 1";
  struct Case {
    QSize client;
    int scale;
  } cases[] = {{{1278, 1102}, 2}, {{958, 826}, 2}, {{1917, 1653}, 3},
               {{2556, 2204}, 3}, {{639, 551}, 1}, {{320, 276}, 1}};
  for (const Case& c : cases) {
    ShowWithClient(c.client);
    const qreal factor = FitClient(c.client, kClient).factor;
    EXPECT_EQ(form1->WorkingScale(), c.scale) << c.client.width();
    EXPECT_EQ(form1->Painter.les1.devicePixelRatio(), c.scale) << c.client.width();
    EXPECT_EQ(form1->les1->size(), QSize(Scaled(385, factor), Scaled(577, factor))) << c.client.width();
    EXPECT_EQ(form1->Image2->pos(), QPoint(Scaled(384, factor), 0)) << c.client.width();
    EXPECT_EQ(form1->les1->parentWidget()->geometry(), FitClient(c.client, kClient).rect) << c.client.width();
  }
}

// At twice the size on a screen of scale 1 the 2x pictures reach the
// screen pixel for pixel: nothing is scaled, so nothing is blurred.
TEST_F(ScaledWindow, AtTwiceTheSizeThePicturesAreShownOneToOne) {
  if (form1->devicePixelRatioF() != 1) GTEST_SKIP() << "for a screen of scale 1";
  ShowWithClient(kClient * 2);
  ASSERT_EQ(form1->WorkingScale(), 2);
  form1->StartStop1Click();
  for (int tick = 0; tick < 5; ++tick) form1->Timer1Timer();
  QApplication::processEvents();
  const QImage board = form1->les1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage expected = form1->Painter.les1;
  expected.setDevicePixelRatio(1);
  EXPECT_EQ(board, expected);
}

// Scaled smoothly, the partial paints of a moving triple leave on the screen
// what a paint of the whole board shows: no seams at their edges.
TEST_F(ScaledWindow, ThePaintsOfAMovingTripleOnTheScaledBoardLeaveNoTrace) {
  ShowWithClient(QSize(1100, 949));  // 1.72 times the client
  form1->Random.Seed(1);
  form1->StartStop1Click();
  QApplication::processEvents();
  for (int tick = 0; tick < 12; ++tick) form1->Timer1Timer();
  QApplication::processEvents();
  // What the window holds on screen where the board is.
  const auto shown = [this] {
    const QImage window =
        form1->screen()->grabWindow(form1->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    return window.copy(QRect(form1->les1->mapTo(form1, QPoint(0, 0)), form1->les1->size()));
  };
  const QImage painted = shown();
  form1->les1->repaint();
  const QImage whole = shown();
  ASSERT_EQ(painted.size(), whole.size());
  int largest = 0;
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) {
      const QRgb p = painted.pixel(x, y), q = whole.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  }
  EXPECT_LE(largest, 3);
}

// The panel's buttons answer where they are shown: a pointer position on
// the scaled panel is a position of the panel picture divided by the factor.
TEST_F(ScaledWindow, APointerOnTheScaledPanelHitsTheButtonShownThere) {
  ShowWithClient(kClient * 2);
  const render::StartupLayout& layout = form1->Panel.Startup;
  ASSERT_GT(layout.PlayRect.width(), 2);
  std::vector<std::pair<int, render::Rect>> buttons;
  for (int k = render::kAboutButton; k <= render::kExitButton; ++k)
    buttons.push_back({k, layout.IconRects[k - 1]});
  buttons.push_back({render::kPlayButton, layout.PlayRect});
  for (const auto& [button, r] : buttons) {
    const QPointF centre((r.left + r.right) / 2.0 * 2, (r.top + r.bottom) / 2.0 * 2);
    MoveOnPanel(centre);
    EXPECT_EQ(form1->Buttons.HotButton, button) << button;
    // A rectangle's left column does not count: on the scaled panel that is
    // two pixels wide, and the third is the button's.
    MoveOnPanel(QPointF(2 * r.left + 1.5, centre.y()));
    EXPECT_NE(form1->Buttons.HotButton, button) << button;
    MoveOnPanel(QPointF(2 * r.left + 2.5, centre.y()));
    EXPECT_EQ(form1->Buttons.HotButton, button) << button;
  }
  // A release runs the lit button's command: the play button starts a game.
  MoveOnPanel(QPointF((layout.PlayRect.left + layout.PlayRect.right),
                      (layout.PlayRect.top + layout.PlayRect.bottom)));
  ASSERT_EQ(form1->Buttons.HotButton, render::kPlayButton);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), form1->Image2->mapToGlobal(QPointF(1, 1)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form1->Image2, &release);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
}

TEST_F(ScaledWindow, ThePauseLabelKeepsItsPlaceAndSizeInTheClient) {
  form1->show();
  form1->StartStop1Click();
  form1->Pause1Click();
  const QRect atOne = form1->PausedLabel->geometry();
  ASSERT_TRUE(form1->PausedLabel->isVisible());
  ASSERT_EQ(atOne.topLeft(), QPoint(144, 200));
  ShowWithClient(kClient * 2);
  const QRect atTwo = form1->PausedLabel->geometry();
  EXPECT_EQ(atTwo.topLeft(), QPoint(288, 400));
  EXPECT_EQ(form1->PausedLabel->font().pixelSize(), 96);
  // Text scales a little unevenly; it stays within a few pixels of twice.
  EXPECT_NEAR(atTwo.width(), 2 * atOne.width(), 6);
  EXPECT_NEAR(atTwo.height(), 2 * atOne.height(), 6);
  EXPECT_TRUE(form1->PausedLabel->isVisible());
}

// F11 and the menu item switch full screen on and off; the client follows
// the window, the menu bar stays, and Escape keeps its meaning in the game.
TEST_F(ScaledWindow, F11TogglesFullScreenAndEscapeStillAsksToStop) {
  form1->show();
  QApplication::setActiveWindow(form1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form1));
  const QSize normal = form1->size();
  QAction* item = form1->FullScreen1;
  ASSERT_EQ(item->shortcut(), QKeySequence(Qt::Key_F11));
  EXPECT_FALSE(item->isChecked());

  QTest::keyClick(form1, Qt::Key_F11);
  QApplication::processEvents();
  EXPECT_TRUE(form1->isFullScreen());
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(form1->size(), form1->screen()->geometry().size());
  EXPECT_TRUE(form1->menuBar()->isVisible());
  const ClientFit fit = FitClient(form1->centralWidget()->size(), kClient);
  EXPECT_EQ(form1->les1->parentWidget()->geometry(), fit.rect);
  EXPECT_GT(fit.factor, 1.0);

  form1->StartStop1Click();
  QTest::keyClick(form1, Qt::Key_Escape);
  EXPECT_EQ(stopQuestions, 1);
  EXPECT_TRUE(form1->isFullScreen());

  item->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(form1->isFullScreen());
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(form1->size(), normal);
}

}  // namespace
}  // namespace quendrel::app
