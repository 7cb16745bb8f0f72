// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The controller glue on Qt's event loop: a scripted source, the commands it
// gives, and the repeat timer that runs only while a direction is held.
#include "input/gamepads.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "scripted_source.h"

namespace quendrel::input {
namespace {

using Kind = ControllerEvent::Kind;

using testing::ScriptedSource;

struct GamepadsTest : ::testing::Test {
  GamepadsTest() {
    auto owned = std::make_unique<ScriptedSource>();
    source = owned.get();
    gamepads = std::make_unique<Gamepads>(std::move(owned),
                                          Gamepads::Hooks{.gameRunning = [this] { return running; },
                                                          .run =
                                                              [this](PadCommand c) {
                                                                commands.push_back(c);
                                                                if (onRun) onRun(c);
                                                              }});
  }
  int Count(PadCommand c) const { return static_cast<int>(std::count(commands.begin(), commands.end(), c)); }
  ScriptedSource* source;
  std::unique_ptr<Gamepads> gamepads;
  bool running = false;
  std::vector<PadCommand> commands;
  std::function<void(PadCommand)> onRun;
};

TEST_F(GamepadsTest, StartsTheSourceOnceAndAsksWhetherAGameRunsAtEachPress) {
  EXPECT_EQ(source->starts, 0);
  gamepads->Start();
  gamepads->Start();
  EXPECT_EQ(source->starts, 1);
  source->Send(Kind::Added);
  source->Send(Kind::ButtonDown, Button::A);
  running = true;
  source->Send(Kind::ButtonDown, Button::A);
  source->Send(Kind::ButtonDown, Button::Start);
  EXPECT_EQ(commands, (std::vector<PadCommand>{PadCommand::Play, PadCommand::Rotate, PadCommand::Pause}));
}

TEST_F(GamepadsTest, AHeldDirectionRepeatsOnTheTimerUntilLetGoOrPulledOut) {
  running = true;
  gamepads->Start();
  source->Send(Kind::Added);
  EXPECT_FALSE(gamepads->Repeating());
  source->Send(Kind::ButtonDown, Button::DpadRight);
  EXPECT_EQ(Count(PadCommand::MoveRight), 1);
  EXPECT_TRUE(gamepads->Repeating());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Count(PadCommand::MoveRight) >= 3; }, 3000));
  source->Send(Kind::ButtonUp, Button::DpadRight);
  EXPECT_FALSE(gamepads->Repeating());
  const int moves = Count(PadCommand::MoveRight);
  QTest::qWait(2 * PadMapper::kRepeatInterval.count());
  EXPECT_EQ(Count(PadCommand::MoveRight), moves);

  source->Send(Kind::ButtonDown, Button::DpadLeft);
  EXPECT_TRUE(gamepads->Repeating());
  source->Send(Kind::Removed);
  EXPECT_FALSE(gamepads->Repeating());
}

// A command may open a dialog whose event loop hands over more events
// before the command returns: they are taken in turn, and the repeat they
// start runs.
TEST_F(GamepadsTest, EventsDuringACommandAreTakenInTurn) {
  running = true;
  gamepads->Start();
  source->Send(Kind::Added);
  onRun = [this](PadCommand c) {
    if (c != PadCommand::Stop) return;
    onRun = nullptr;
    source->Send(Kind::ButtonDown, Button::DpadLeft);
    source->Send(Kind::ButtonDown, Button::B);
  };
  source->Send(Kind::ButtonDown, Button::Back);
  EXPECT_EQ(commands, (std::vector<PadCommand>{PadCommand::Stop, PadCommand::MoveLeft, PadCommand::Drop}));
  EXPECT_TRUE(gamepads->Repeating());
}

}  // namespace
}  // namespace quendrel::input
