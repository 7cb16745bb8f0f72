// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Controller events to game commands: each case is a script of events on a
// fake clock (milliseconds), and the commands it must give, each with its time.
#include "input/pad_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quendrel::input {
namespace {

using Kind = ControllerEvent::Kind;

// Steps must stand in order of rising `at`, because Play walks them with a single index: a step
// whose time has already passed when its turn comes is never taken and holds up the ones behind
// it. Several steps may share a time and then run in the order written.
struct Step {
  int at;
  bool tick;  // a Tick at `at` rather than an event
  // Ignored when `tick` is set.
  ControllerEvent event;
};

Step Add(int at, int pad) { return {at, false, {.kind = Kind::Added, .controller = pad}}; }
Step Remove(int at, int pad) { return {at, false, {.kind = Kind::Removed, .controller = pad}}; }
Step Down(int at, int pad, Button b) {
  return {at, false, {.kind = Kind::ButtonDown, .controller = pad, .button = b}};
}
Step Up(int at, int pad, Button b) {
  return {at, false, {.kind = Kind::ButtonUp, .controller = pad, .button = b}};
}
// `x` is the raw axis value, negative to the left; the threshold cases use values from -32768 to
// 32767.
Step Stick(int at, int pad, int x, Axis axis = Axis::LeftX) {
  return {at, false, {.kind = Kind::AxisMoved, .controller = pad, .axis = axis, .value = x}};
}
Step Tick(int at) { return {at, true, {}}; }

const char* Letter(PadCommand c) {
  switch (c) {
    case PadCommand::MoveLeft:
      return "L";
    case PadCommand::MoveRight:
      return "R";
    case PadCommand::Rotate:
      return "Rot";
    case PadCommand::Drop:
      return "Drop";
    case PadCommand::Pause:
      return "Pause";
    case PadCommand::Stop:
      return "Stop";
    case PadCommand::Play:
      return "Play";
  }
  // Reached only by a value outside the cases above; the "?" then shows up in the compared text.
  return "?";
}

// The defaulted fields come last, so a row can stop after `expected`; one that changes `tickEvery`
// has to spell out `running` too.
struct Case {
  const char* name;
  std::vector<Step> steps;
  const char* expected;  // "time:command" separated by spaces
  bool running = true;   // a game under way
  // The poller's pace: Tick every that many milliseconds from 0 to `until`
  // (0: only the Tick steps of the script).
  int tickEvery = 1;
  // Inclusive. A step timed later than this is not played, and a direction still held goes on
  // repeating up to it.
  int until = 1000;
};

// Runs one script through a fresh mapper, so no held direction or controller carries over between
// cases, and returns the commands in the form of `expected`. The clock moves one millisecond at a
// time, so a step at any whole time from 0 to `until` is met exactly.
std::string Play(const Case& c) {
  PadMapper mapper;
  std::string out;
  // A call that gives no commands leaves no trace, so silent events and ticks need no entry in
  // `expected`.
  const auto record = [&](int at, const std::vector<PadCommand>& commands) {
    for (PadCommand command : commands) {
      if (!out.empty()) out += ' ';
      out += std::to_string(at) + ':' + Letter(command);
    }
  };
  size_t next = 0;
  for (int t = 0; t <= c.until; ++t) {
    // Events at a time come before that time's tick, as a poller reads them.
    for (; next < c.steps.size() && c.steps[next].at == t; ++next) {
      const Step& s = c.steps[next];
      record(t, s.tick ? mapper.Tick(Millis(t)) : mapper.Handle(s.event, Millis(t), c.running));
    }
    // The test for zero comes first, as it also keeps the remainder from dividing by zero.
    if (c.tickEvery > 0 && t % c.tickEvery == 0) record(t, mapper.Tick(Millis(t)));
  }
  return out;
}

TEST(PadMapper, EventScriptsGiveTheirCommands) {
  using B = Button;
  // The times follow from a 200 ms delay and a 60 ms interval. Left pressed at 100 gives 100, 300,
  // 360, 420 and 480; the release at 500 comes before 540. In the script with late polls, the
  // repeat due at 200 is read at 900: it is given once, and the next is due at 960, not at 260.
  // Read at 215 instead, it leaves the next at 260, counted from the due time and not from the
  // poll.
  const Case cases[] = {
      {"buttons during a game",
       {Add(0, 1), Down(10, 1, B::A), Up(20, 1, B::A), Down(30, 1, B::B), Down(40, 1, B::Start),
        Down(50, 1, B::Back), Down(60, 1, B::DpadDown), Down(70, 1, B::DpadUp), Down(80, 1, B::Other)},
       "10:Rot 30:Drop 40:Pause 50:Stop 60:Rot 70:Drop"},
      {"A, B and Start start a game when none runs; Back does not",
       {Add(0, 1), Down(10, 1, B::A), Down(20, 1, B::B), Down(30, 1, B::Start), Down(40, 1, B::Back)},
       "10:Play 20:Play 30:Play",
       false},
      {"a held button does not repeat",
       {Add(0, 1), Down(10, 1, B::A), Down(20, 1, B::DpadDown)},
       "10:Rot 20:Rot"},
      {"a held d-pad repeats after the delay, then at the interval",
       {Add(0, 1), Down(100, 1, B::DpadLeft), Up(500, 1, B::DpadLeft)},
       "100:L 300:L 360:L 420:L 480:L"},
      {"a tap moves once", {Add(0, 1), Down(100, 1, B::DpadRight), Up(150, 1, B::DpadRight)}, "100:R"},
      {"the stick counts beyond its threshold and lets go only well inside it",
       {Add(0, 1), Stick(10, 1, -15000), Stick(20, 1, -17000), Stick(30, 1, -11000), Stick(250, 1, -9000),
        Stick(300, 1, 17000), Stick(310, 1, 32767), Stick(320, 1, 0), Stick(400, 1, -32768),
        Stick(990, 1, 0)},
       "20:L 220:L 300:R 400:L 600:L 660:L 720:L 780:L 840:L 900:L 960:L"},
      {"the right stick's axis and the vertical ones move nothing",
       {Add(0, 1), Stick(10, 1, -32768, Axis::Other)},
       ""},
      {"the stick from one side straight to the other turns the repeat round",
       {Add(0, 1), Stick(0, 1, -30000), Stick(100, 1, 30000), Stick(400, 1, 0)},
       "0:L 100:R 300:R 360:R"},
      {"the last direction pressed repeats; letting it go does not give the repeat back",
       {Add(0, 1), Down(0, 1, B::DpadLeft), Down(100, 1, B::DpadRight), Up(330, 1, B::DpadRight),
        Up(600, 1, B::DpadLeft)},
       "0:L 100:R 300:R"},
      {"stick and d-pad the same way: the direction holds while either does",
       {Add(0, 1), Stick(0, 1, -30000), Down(50, 1, B::DpadLeft), Stick(100, 1, 0), Up(370, 1, B::DpadLeft)},
       "0:L 50:L 250:L 310:L"},
      {"two controllers play at once, each on its own pace",
       {Add(0, 1), Add(0, 2), Down(0, 1, B::DpadLeft), Down(30, 2, B::DpadRight), Up(270, 1, B::DpadLeft),
        Up(300, 2, B::DpadRight), Down(310, 2, B::A), Down(320, 1, B::B)},
       "0:L 30:R 200:L 230:R 260:L 290:R 310:Rot 320:Drop"},
      {"a controller never added, or pulled out, gives nothing",
       {Down(10, 7, B::A), Add(20, 1), Remove(30, 1), Down(40, 1, B::A), Stick(50, 1, -32768)},
       ""},
      {"pulling a controller out stops its repeat and leaves the other's",
       {Add(0, 1), Add(0, 2), Down(0, 1, B::DpadLeft), Down(0, 2, B::DpadRight), Remove(100, 1),
        Up(270, 2, B::DpadRight)},
       "0:L 0:R 200:R 260:R"},
      {"a controller plugged in again starts afresh: its old press is gone",
       {Add(0, 1), Down(0, 1, B::DpadLeft), Remove(50, 1), Add(60, 1), Up(70, 1, B::DpadLeft),
        Down(100, 1, B::DpadLeft), Up(150, 1, B::DpadLeft)},
       "0:L 100:L"},
      {"a late poll repeats once, then keeps the pace from there",
       {Add(0, 1), Down(0, 1, B::DpadLeft), Tick(100), Tick(900), Tick(930), Tick(960), Tick(1000)},
       "0:L 900:L 960:L",
       true,
       0},
      {"a poll a little late keeps the pace of the first press",
       {Add(0, 1), Down(0, 1, B::DpadLeft), Tick(215), Tick(260), Tick(320)},
       "0:L 215:L 260:L 320:L",
       true,
       0},
  };
  // `expected` is compared as text, so order, times and spacing all count. A mismatch names its
  // case and the remaining cases still run.
  for (const Case& c : cases) EXPECT_EQ(Play(c), c.expected) << c.name;
}

// Follows the due time that a caller can set a timer by, with two controllers whose repeats
// overlap.
TEST(PadMapper, NextRepeatIsDueOnlyWhileADirectionIsHeld) {
  PadMapper mapper;
  const auto event = [](Kind kind, int pad, Button b = Button::Other) {
    return ControllerEvent{.kind = kind, .controller = pad, .button = b};
  };
  mapper.Handle(event(Kind::Added, 1), Millis(0), true);
  mapper.Handle(event(Kind::Added, 2), Millis(0), true);
  EXPECT_EQ(mapper.Controllers(), 2);
  EXPECT_FALSE(mapper.NextRepeat().has_value());
  // A button that is not a direction gives its command without making a repeat due.
  mapper.Handle(event(Kind::ButtonDown, 1, Button::A), Millis(5), true);
  EXPECT_FALSE(mapper.NextRepeat().has_value());
  mapper.Handle(event(Kind::ButtonDown, 1, Button::DpadLeft), Millis(10), true);
  // 10 + 200: the delay counts from the press.
  EXPECT_EQ(mapper.NextRepeat(), Millis(210));
  mapper.Handle(event(Kind::ButtonDown, 2, Button::DpadRight), Millis(100), true);
  EXPECT_EQ(mapper.NextRepeat(), Millis(210));  // the earlier of the two
  EXPECT_EQ(mapper.Tick(Millis(210)), std::vector<PadCommand>{PadCommand::MoveLeft});
  // The first controller's next repeat, 210 + 60, still comes before the second's at 300.
  EXPECT_EQ(mapper.NextRepeat(), Millis(270));
  mapper.Handle(event(Kind::Removed, 1), Millis(220), true);
  // With the first controller gone, its 270 goes too and the second's 100 + 200 is left.
  EXPECT_EQ(mapper.NextRepeat(), Millis(300));
  mapper.Handle(event(Kind::ButtonUp, 2, Button::DpadRight), Millis(230), true);
  EXPECT_FALSE(mapper.NextRepeat().has_value());
  // Letting go of a direction does not drop the controller; only the removal lowered the count.
  EXPECT_EQ(mapper.Controllers(), 1);
}

}  // namespace
}  // namespace quendrel::input
