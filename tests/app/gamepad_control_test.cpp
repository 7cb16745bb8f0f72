// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Game controllers in the real game window, with a scripted source standing
// in for SDL: from the splash or an idle window to a game played and paused.
#include "app/gamepad_control.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../input/scripted_source.h"
#include "app/application.h"
#include "app/game_window.h"
#include "app/splash_window.h"
#include "game/key_commands.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

using input::Button;
using Kind = input::ControllerEvent::Kind;

struct GamepadWindowTest : ::testing::Test {
  GamepadWindowTest() {
    settings::SetProgramDir(folder.path());
    windows = std::make_unique<Application>();
    form1 = windows->Form1.get();
    form1->setWait([](int) {});
    form1->setConfirmStop([this] {
      ++questions;
      return confirmAnswer;
    });
    auto owned = std::make_unique<input::testing::ScriptedSource>();
    pad = owned.get();
    form1->UseControllers(std::move(owned));
  }
  ~GamepadWindowTest() override {
    windows.reset();
    settings::SetProgramDir(QString());
  }
  void ShowActive(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(QTest::qWaitFor([this] { return pad->starts > 0; }));
    pad->Send(Kind::Added);
  }
  const std::string& Status() const { return form1->GameState.GameStatus; }

  QTemporaryDir folder;
  std::unique_ptr<Application> windows;
  TForm1* form1 = nullptr;
  input::testing::ScriptedSource* pad = nullptr;
  int questions = 0;
  bool confirmAnswer = false;
};

TEST_F(GamepadWindowTest, TheSourceStartsOnlyOnceTheFirstWindowIsOnTheScreen) {
  QTest::qWait(50);
  EXPECT_EQ(pad->starts, 0);
  windows->ShowSplash();
  EXPECT_TRUE(QTest::qWaitFor([this] { return pad->starts == 1; }));
  windows->Form4->Button1Click();
  QTest::qWait(50);
  EXPECT_EQ(pad->starts, 1);
}

TEST_F(GamepadWindowTest, APressOnTheSplashClosesItAndStartsAGame) {
  windows->ShowSplash();
  ShowActive(windows->Form4.get());
  pad->Press(Button::DpadLeft);  // moves nothing and leaves the splash up
  EXPECT_TRUE(windows->Form4->isVisible());
  pad->Press(Button::A);
  EXPECT_FALSE(windows->Form4->isVisible());
  EXPECT_TRUE(form1->isVisible());
  EXPECT_EQ(Status(), game::kPlay);
  EXPECT_EQ(form1->Core.TripleY, 0);
}

TEST_F(GamepadWindowTest, StartsMovesDropsPausesAndAsksToStop) {
  // The player's own keys take the arrows over: the controller still moves
  // as the default keys do.
  form1->GameState.UseDefaultKeys = false;
  form1->GameState.LeftKey = game::vk::kRight;
  form1->GameState.RightKey = game::vk::kLeft;
  form1->GameState.DropKey = game::vk::kDown;
  ShowActive(form1);
  ASSERT_EQ(Status(), game::kStop);
  pad->Press(Button::Back);  // nothing to stop
  EXPECT_EQ(questions, 0);
  pad->Press(Button::Start);
  ASSERT_EQ(Status(), game::kPlay);
  game::Game& core = form1->Core;
  const int entry = core.TripleCol;

  pad->Press(Button::DpadLeft);
  pad->Press(Button::DpadLeft);
  EXPECT_EQ(core.TripleCol, entry - 2);
  pad->Stick(32767);
  pad->Stick(0);
  EXPECT_EQ(core.TripleCol, entry - 1);
  const auto colours = core.Triple;
  pad->Press(Button::A);
  EXPECT_EQ(core.Triple, (std::array<std::int32_t, 3>{colours[2], colours[0], colours[1]}));

  pad->Press(Button::Start);
  EXPECT_EQ(Status(), game::kPaused);
  EXPECT_TRUE(form1->PausedLabel->isVisible());
  pad->Press(Button::DpadRight);  // ignored while paused, as keys are
  EXPECT_EQ(core.TripleCol, entry - 1);
  pad->Press(Button::Start);
  EXPECT_EQ(Status(), game::kPlay);
  EXPECT_FALSE(form1->PausedLabel->isVisible());

  const int room = core.CheckPos(core.TripleCol, core.TripleY + 64);
  ASSERT_GT(room, 0);
  const int y = core.TripleY;
  const int score = form1->GameState.Score;
  pad->Press(Button::B);
  EXPECT_EQ(core.TripleY, y + room);
  EXPECT_GT(form1->GameState.Score, score);

  pad->Press(Button::Back);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(Status(), game::kPlay);  // Cancel: the game goes on
  confirmAnswer = true;
  pad->Press(Button::Back);
  EXPECT_EQ(Status(), game::kStop);

  // No game runs: A starts the next one.
  pad->Press(Button::A);
  EXPECT_EQ(Status(), game::kPlay);
  EXPECT_EQ(core.TripleCol, entry);
  EXPECT_EQ(core.TripleY, 0);
}

TEST_F(GamepadWindowTest, ADialogOverTheGameHoldsTheControllersAsItHoldsTheKeys) {
  ShowActive(form1);
  pad->Press(Button::Start);
  ASSERT_EQ(Status(), game::kPlay);
  QDialog dialog(form1);
  QTimer::singleShot(0, &dialog, [&] {
    pad->Press(Button::Start);
    pad->Press(Button::DpadLeft);
    dialog.reject();
  });
  const int column = form1->Core.TripleCol;
  dialog.exec();
  EXPECT_EQ(Status(), game::kPlay);
  EXPECT_EQ(form1->Core.TripleCol, column);
  // Closed, the controller reaches the game again.
  pad->Press(Button::DpadLeft);
  EXPECT_EQ(form1->Core.TripleCol, column - 1);
}

// A controller's presses during a landing leave it alone and act after it,
// in order, as keys do.
TEST_F(GamepadWindowTest, PressesDuringALandingActAfterIt) {
  form1->setWait(nullptr);  // the landing's waits pass in the event loop
  ShowActive(form1);
  pad->Press(Button::Start);
  pad->Press(Button::B);
  form1->Timer1Timer();
  game::Game& core = form1->Core;
  ASSERT_TRUE(core.IsLanding());
  const int column = core.TripleCol;
  const auto next = core.NextTriple;
  pad->Press(Button::DpadLeft);
  pad->Press(Button::A);
  pad->Press(Button::Back);
  EXPECT_EQ(core.TripleCol, column);
  EXPECT_EQ(questions, 0);

  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!core.IsLanding()) loop.quit();
  });
  poll.start(1);
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  ASSERT_FALSE(core.IsLanding());
  // The next triple came in, moved left once and rotated; then the question.
  EXPECT_EQ(core.TripleCol, game::Game::kEntryColumn - 1);
  EXPECT_EQ(core.Triple, (std::array<std::int32_t, 3>{next[2], next[0], next[1]}));
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(Status(), game::kPlay);
}

}  // namespace
}  // namespace quendrel::app
