// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game window on screens of more than one device pixel per logical pixel.
// The HiDpi tests run on a screen of scale 2 (QT_SCALE_FACTOR=2, a test of its
// own in tests/CMakeLists.txt) and skip themselves elsewhere; the others
// force the working scale and run anywhere.

#include "app/game_window.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/application.h"
#include "app/bitmap_store_window.h"
#include "app/image_view.h"
#include "app/options_dialog.h"
#include "render/raster.h"
#include "scratch_program.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

using render::BoardPainter;

// Everything of the game that a new working scale must leave alone.
struct GameSnapshot {
  game::TGameState state;
  game::TWell well;
  std::array<std::int32_t, 3> triple, next;
  int x, y;

  explicit GameSnapshot(const TForm1& form1)
      : state(form1.Core.GameState),
        well(form1.Core.Well),
        triple(form1.Core.Triple),
        next(form1.Core.NextTriple),
        x(form1.Core.TripleX),
        y(form1.Core.TripleY) {}

  bool operator==(const GameSnapshot& other) const {
    for (int i = 1; i <= game::kColumns; ++i) {
      for (int j = 1; j <= game::kRows; ++j) {
        if (well(i, j) != other.well(i, j)) return false;
      }
    }
    return state.Score == other.state.Score && state.Level == other.state.Level &&
           state.Balls == other.state.Balls && state.Dropped == other.state.Dropped &&
           state.GameStatus == other.state.GameStatus && triple == other.triple && next == other.next &&
           x == other.x && y == other.y;
  }
};

struct GameWindowScale : ::testing::Test {
  GameWindowScale() {
    form1 = windows.Form1.get();
    form1->setWait([](int) {});
    form1->setMessageSink([](const QString&) {});
  }
  // A game under way in a skin chosen after "main": balls landed in the well,
  // a triple half-way down, paused with the preview shown and the pointer on
  // an icon, whose caption shows in the play button's place.
  void PlayAWhile() {
    form1->SkinCBChange("Amber");
    form1->MenuNextPiece->setChecked(true);
    form1->StartStop1Click();
    while (form1->GameState.Dropped < 9) form1->Timer1Timer();
    for (int tick = 0; tick < 20; ++tick) form1->Timer1Timer();
    form1->Pause1Click();
    const render::Rect icon = form1->Panel.Startup.IconRects[1];
    form1->Image2MouseMove(icon.left + 2, icon.top + 2);
    ASSERT_EQ(form1->Buttons.HotButton, render::kHelpButton);
  }
  test::ScratchProgram folder{test::ScratchProgram::Skins::Shipped};
  Application windows;
  TForm1* form1 = nullptr;
};

// Going to scale 2 and back changes nothing of the game, and the board and
// the panel come back exactly as they were: drawn again from the game's
// state, not from a picture.
TEST_F(GameWindowScale, AnotherScaleAndBackChangesNothingOfTheGameOrItsPictures) {
  ASSERT_EQ(form1->WorkingScale(), 1);
  const QImage mainPanel = form1->Painter.Image2;
  PlayAWhile();
  const GameSnapshot game(*form1);
  const QImage board = form1->Painter.les1;
  const QImage panel = form1->Painter.Image2;
  ASSERT_NE(panel.copy(0, 0, 300, 100), mainPanel.copy(0, 0, 300, 100));  // the skin shows

  form1->SetWorkingScale(2);
  EXPECT_EQ(form1->Painter.les1.size(), QSize(BoardPainter::kBoardWidth, BoardPainter::kBoardHeight) * 2);
  EXPECT_EQ(form1->Painter.Image2.size(), render::kPanelSize * 2);
  EXPECT_EQ(form1->les1->size(), QSize(BoardPainter::kBoardWidth, BoardPainter::kBoardHeight));
  EXPECT_EQ(windows.bmpForm->Store.Balls256.devicePixelRatio(), 2);
  EXPECT_TRUE(GameSnapshot(*form1) == game);
  EXPECT_TRUE(form1->PausedLabel->isVisibleTo(form1));

  form1->SetWorkingScale(1);
  EXPECT_TRUE(GameSnapshot(*form1) == game);
  EXPECT_EQ(form1->Painter.les1, board);
  EXPECT_EQ(form1->Painter.Image2, panel);
}

// --- On a screen of scale 2. ---

// The largest difference of a colour channel between two images of one size.
int LargestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

struct HiDpiWindow : GameWindowScale {
  void SetUp() override {
    if (render::StartScreenScale() == 1) GTEST_SKIP() << "needs a screen of scale 2 (QT_SCALE_FACTOR=2)";
  }
  void ShowExposed() {
    form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
  }
  // The screen's copy of the window, in the screen's pixels (Qt's offscreen
  // screen gives as many as the window has logical pixels: its top-left part).
  QImage ScreenCopy() const {
    return form1->screen()->grabWindow(form1->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }
  // What a view paints, in the screen's pixels.
  static QImage Painted(QWidget* view) {
    return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // Whether the screen shows the pictures one to one: a scale of 2 on a
  // screen of 2, not on one of 1.5.
  bool OneToOne() const { return form1->devicePixelRatioF() == form1->WorkingScale(); }
};

TEST_F(HiDpiWindow, TheBoardAndThePanelAreKeptAndShownAtTheScreensScale) {
  EXPECT_EQ(form1->WorkingScale(), 2);
  if (!OneToOne()) GTEST_SKIP() << "the screen's scale is not whole";
  EXPECT_EQ(windows.bmpForm->StoreScale(), 2);
  EXPECT_EQ(form1->Painter.les1.size(), QSize(BoardPainter::kBoardWidth, BoardPainter::kBoardHeight) * 2);
  EXPECT_EQ(form1->les1->size(), QSize(BoardPainter::kBoardWidth, BoardPainter::kBoardHeight));
  ShowExposed();
  form1->StartStop1Click();
  for (int tick = 0; tick < 5; ++tick) form1->Timer1Timer();
  QApplication::processEvents();
  // Pixel for pixel: no scaling between the pictures and the screen.
  EXPECT_EQ(Painted(form1->les1), form1->Painter.les1);
  EXPECT_EQ(Painted(form1->Image2), form1->Painter.Image2);
}

// What the partial paints of a moving triple leave on the screen is what a
// paint of the whole board shows: no seams where pixels are scaled smoothly.
TEST_F(HiDpiWindow, ThePaintsOfAMovingTripleLeaveNoTrace) {
  ShowExposed();
  form1->Random.Seed(1);
  form1->StartStop1Click();
  QApplication::processEvents();
  for (int tick = 0; tick < 12; ++tick) form1->Timer1Timer();
  QApplication::processEvents();
  const QImage painted = ScreenCopy();
  form1->les1->repaint();
  // Smooth scaling of a part may round a colour differently by a little; a
  // trace left behind differs by far more.
  EXPECT_LE(LargestDifference(painted, ScreenCopy()), 3);
}

// A paint on a screen of another scale than the pictures' brings them to it.
TEST_F(HiDpiWindow, APaintAtAnotherScaleBringsThePicturesToTheScreensScale) {
  ShowExposed();
  form1->StartStop1Click();
  // The game holds still meanwhile: a tick during the events below would move it.
  form1->Timer1->stop();
  const GameSnapshot game(*form1);
  form1->SetWorkingScale(1);
  form1->les1->update();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(form1->WorkingScale(), 2);
  EXPECT_EQ(form1->Painter.les1.devicePixelRatio(), 2);
  EXPECT_TRUE(GameSnapshot(*form1) == game);
}

// A window made larger on such a screen takes the pictures of the device
// pixels a client pixel then covers: twice the size at 1.5x or 2x is 3x.
TEST_F(HiDpiWindow, ALargerWindowTakesThePicturesOfTheLargerScale) {
  ShowExposed();
  const GameSnapshot game(*form1);
  form1->resize(form1->size() + form1->centralWidget()->size());
  form1->layout()->activate();
  for (int round = 0; round < 3; ++round) QApplication::processEvents();
  ASSERT_EQ(form1->centralWidget()->size(), QSize(2 * TForm1::kClientWidth, 2 * TForm1::kClientHeight));
  EXPECT_EQ(form1->WorkingScale(), 3);
  EXPECT_EQ(form1->Painter.Image2.devicePixelRatio(), 3);
  EXPECT_EQ(form1->Image2->size(), render::kPanelSize * 2);
  EXPECT_TRUE(GameSnapshot(*form1) == game);
}

TEST_F(HiDpiWindow, TheCreditsPictureIsDrawnAtTheScreensScale) {
  windows.Form2->BuildChoicePages();
  const auto* credits = windows.Form2->findChild<QLabel*>("CreditsPicture");
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(credits->pixmap().devicePixelRatio(), 2);
}

}  // namespace
}  // namespace quendrel::app
