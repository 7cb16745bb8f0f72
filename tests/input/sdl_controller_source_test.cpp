// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL source with SDL's virtual controllers, which SDL handles as it
// handles real ones: plugged in, pressed, pulled out. A scratch folder stands
// in for the device folder, where the system makes a node for each new device,
// and a scratch file for the kernel's list of input devices.
#include "input/sdl_controller_source.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <vector>

namespace quendrel::input {
namespace {

using Kind = ControllerEvent::Kind;

// A controller of SDL's own, with every button and axis of the layout.
struct VirtualController {
  VirtualController() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick = SDL_JoystickOpen(index);
  }
  ~VirtualController() { Unplug(); }
  void Unplug() {
    if (!joystick) return;
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    joystick = nullptr;
  }
  void Button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis a, int v) {
    SDL_JoystickSetVirtualAxis(joystick, a, static_cast<Sint16>(v));
  }
  int index = -1;
  SDL_Joystick* joystick = nullptr;
};

struct SdlSourceTest : ::testing::Test {
  SdlSourceTest() {
    // SDL would take these over unless told not to (and the game has its own).
    for (int s : {SIGINT, SIGTERM}) std::signal(s, SIG_DFL);
  }
  // The kernel's list of input devices: a keyboard, and a game pad when `pad`.
  void ListDevices(bool pad) {
    QFile file(list.filePath("devices"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("H: Handlers=sysrq kbd event0 leds\nB: KEY=402000000 3803078f800d001 feffffdfffefffff\n\n");
    if (pad) file.write("H: Handlers=event20\nB: KEY=7cdb000000000000 0 0 0 0\n");
  }
  void StartSource() {
    source.SetSearchTime(300);
    source.Start([this](const ControllerEvent& e) { events.push_back(e); });
  }
  // Starts the source with a game pad listed: SDL is loaded at once.
  void Start() {
    ListDevices(true);
    StartSource();
    ASSERT_TRUE(source.Running());
  }
  // A new device node, as the system makes one for a controller plugged in.
  void NewDeviceNode(const char* name) {
    QFile node(devices.filePath(name));
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
  }
  bool WaitForEvents(size_t count) {
    return QTest::qWaitFor([&] { return events.size() >= count; }, 3000);
  }
  QTemporaryDir devices;
  QTemporaryDir list;
  SdlControllerSource source{devices.path(), list.filePath("devices")};
  std::vector<ControllerEvent> events;
};

TEST_F(SdlSourceTest, StartsSdlOnlyOnceAControllerIsListedAndOnlyItsControllerParts) {
  // Only a keyboard: SDL stays unloaded, even when a device comes and goes.
  ListDevices(false);
  StartSource();
  EXPECT_FALSE(source.Running());
  NewDeviceNode("event3");
  QTest::qWait(100);
  EXPECT_FALSE(source.Running());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  EXPECT_FALSE(source.Polling());

  // A game pad plugged in: it is listed by the time its node shows.
  ListDevices(true);
  NewDeviceNode("event20");
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.Running(); }, 3000));
  EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  for (int s : {SIGINT, SIGTERM}) {
    struct sigaction now {};
    sigaction(s, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "signal " << s;
  }
  // No controller SDL can open: once the search is over, nothing reads
  // SDL's events, no timer runs.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !source.Polling(); }, 2000));
  QTest::qWait(50);
  EXPECT_TRUE(events.empty());
}

// Where the kernel's list cannot be read (a sandbox may hide it), only SDL
// can tell whether a controller is there: it is loaded at once, as before.
TEST_F(SdlSourceTest, WithoutTheKernelsListSdlIsLoadedAtOnce) {
  StartSource();
  EXPECT_TRUE(source.Running());
}

TEST_F(SdlSourceTest, APluggedInControllerIsFoundPlaysAndIsDroppedWhenPulledOut) {
  Start();
  VirtualController pad;
  ASSERT_GE(pad.index, 0) << SDL_GetError();
  // SDL is not asked until the device folder changes.
  QTest::qWait(50);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(source.Polling());

  NewDeviceNode("event7");
  ASSERT_TRUE(WaitForEvents(1));
  EXPECT_EQ(events[0].kind, Kind::Added);
  const int id = events[0].controller;
  EXPECT_EQ(id, SDL_JoystickInstanceID(pad.joystick));
  EXPECT_EQ(source.OpenControllers(), 1);

  // SDL reads a controller's state as it polls: one change at a time.
  struct Step {
    std::function<void()> change;
    Kind kind;
    Button button;
    Axis axis;
    int value;
  } steps[] = {
      {[&] { pad.Button(SDL_CONTROLLER_BUTTON_A, true); }, Kind::ButtonDown, Button::A, Axis::Other, 0},
      {[&] { pad.Button(SDL_CONTROLLER_BUTTON_A, false); }, Kind::ButtonUp, Button::A, Axis::Other, 0},
      // A button the game does not use.
      {[&] { pad.Button(SDL_CONTROLLER_BUTTON_X, true); }, Kind::ButtonDown, Button::Other, Axis::Other, 0},
      // Only the left stick's horizontal axis is passed on.
      {[&] {
         pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 20000);
         pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 20000);
         pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
       },
       Kind::AxisMoved, Button::Other, Axis::LeftX, -32768},
      {[&] { pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); }, Kind::ButtonDown, Button::DpadLeft,
       Axis::Other, 0},
  };
  for (const Step& step : steps) {
    const size_t before = events.size();
    step.change();
    ASSERT_TRUE(WaitForEvents(before + 1));
    QTest::qWait(3 * SdlControllerSource::kPollMs);
    ASSERT_EQ(events.size(), before + 1);
    const ControllerEvent& e = events.back();
    EXPECT_EQ(e.kind, step.kind) << before;
    EXPECT_EQ(e.controller, id) << before;
    EXPECT_EQ(e.button, step.button) << before;
    EXPECT_EQ(e.axis, step.axis) << before;
    EXPECT_EQ(e.value, step.value) << before;
  }

  // Pulled out: what it held is let go first, so nothing stays held.
  const size_t before = events.size();
  pad.Unplug();
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.back().kind == Kind::Removed; }, 3000));
  EXPECT_EQ(events.back().controller, id);
  EXPECT_TRUE(std::any_of(events.begin() + before, events.end(), [](const ControllerEvent& e) {
    return e.kind == Kind::ButtonUp && e.button == Button::DpadLeft;
  }));
  EXPECT_EQ(source.OpenControllers(), 0);
  // The search over, no timer runs any more.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !source.Polling(); }, 2000));
}

TEST_F(SdlSourceTest, ControllersPluggedInBeforeTheStartComeFirstAndTwoPlayApart) {
  // The test's own hold on SDL keeps the controllers until the source starts.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
  {
    VirtualController first;
    VirtualController second;
    ASSERT_GE(second.index, 0) << SDL_GetError();
    Start();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Added);
    EXPECT_EQ(events[1].kind, Kind::Added);
    EXPECT_NE(events[0].controller, events[1].controller);
    EXPECT_TRUE(source.Polling());

    second.Button(SDL_CONTROLLER_BUTTON_START, true);
    ASSERT_TRUE(WaitForEvents(3));
    EXPECT_EQ(events[2].controller, SDL_JoystickInstanceID(second.joystick));
    EXPECT_EQ(events[2].button, Button::Start);
    second.Unplug();
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.back().kind == Kind::Removed; }, 3000));
    // One controller is left: its events are still read.
    EXPECT_EQ(source.OpenControllers(), 1);
    EXPECT_TRUE(source.Polling());
    first.Button(SDL_CONTROLLER_BUTTON_BACK, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.back().kind == Kind::ButtonDown; }, 3000));
    EXPECT_EQ(events.back().controller, SDL_JoystickInstanceID(first.joystick));
    EXPECT_EQ(events.back().button, Button::Back);
  }
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
}  // namespace quendrel::input
