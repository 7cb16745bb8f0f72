// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What game controllers do in the game, in plain C++: their events (from any
// source: SDL in the game, a script in the tests) turned into game commands,
// with the repeat of a held left or right on a clock the caller gives.
//
//   PadMapper mapper;
//   for (PadCommand c : mapper.Handle(event, now, gameRunning)) Run(c);
//   for (PadCommand c : mapper.Tick(now)) Run(c);   // at mapper.NextRepeat()

#include <chrono>
#include <optional>
#include <vector>

namespace quendrel::input {

// Milliseconds on a monotonic clock.
using Millis = std::chrono::milliseconds;

// The buttons the game uses, named as in SDL's game-controller layout (A is
// the bottom face button, B the right one, Back the left middle button).
enum class Button { A, B, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Other };

// The axes the game uses: the left stick's horizontal one.
enum class Axis { LeftX, Other };

struct ControllerEvent {
  enum class Kind { Added, Removed, ButtonDown, ButtonUp, AxisMoved };
  Kind kind = Kind::Added;
  // The controller, by an id that stays unique while it is plugged in.
  int controller = 0;
  Button button = Button::Other;  // ButtonDown, ButtonUp
  Axis axis = Axis::Other;        // AxisMoved
  int value = 0;                  // AxisMoved: -32768 (left) .. 32767 (right)
};

// What a controller asks of the game. Play starts a game (as F2 when none
// runs), Pause pauses and resumes (as F3), Stop asks to stop (as Escape);
// the others are the four moves of the falling triple.
enum class PadCommand { MoveLeft, MoveRight, Rotate, Drop, Pause, Stop, Play };

class PadMapper {
 public:
  // A held left or right moves at once, again after kRepeatDelay, then every
  // kRepeatInterval, like a held key.
  static constexpr Millis kRepeatDelay{200};
  static constexpr Millis kRepeatInterval{60};
  // The stick counts as pushed beyond kStickPress from the middle, and as
  // let go again within kStickRelease, so that a stick held near the
  // threshold does not flicker.
  static constexpr int kStickPress = 16000;
  static constexpr int kStickRelease = 10000;

  // The commands an event gives at time `now`. `gameRunning` says whether a
  // game is under way (playing, paused or interrupted): when none is, A, B
  // and Start start one, and Back does nothing. Events of a controller that
  // was never added (or has been removed) give nothing.
  std::vector<PadCommand> Handle(const ControllerEvent& event, Millis now, bool gameRunning);

  // The repeats due by `now`: one at most for each controller holding left
  // or right. A late call repeats once and keeps the pace from then on, so
  // a busy moment never releases a burst of moves.
  std::vector<PadCommand> Tick(Millis now);

  // When the next repeat is due; none while no direction is held.
  std::optional<Millis> NextRepeat() const;

  // The controllers added and not removed.
  int Controllers() const { return static_cast<int>(pads_.size()); }

 private:
  enum Direction { kNoDirection = 0, kLeft = -1, kRight = 1 };
  struct Pad {
    int id = 0;
    bool dpadLeft = false;
    bool dpadRight = false;
    bool stickLeft = false;
    bool stickRight = false;
    // The direction that repeats: the last one pressed, while it is held.
    Direction held = kNoDirection;
    Millis next{0};
    bool Holds(Direction d) const { return d == kLeft ? (dpadLeft || stickLeft) : (dpadRight || stickRight); }
  };

  Pad* Find(int id);
  // A direction source going down (true) or up: the move and repeat it starts.
  void Press(Pad& pad, bool& source, Direction direction, Millis now, std::vector<PadCommand>& out);
  static void Release(Pad& pad, bool& source, Direction direction);
  // The steps of Handle: a controller added (added again, it starts
  // afresh), the left stick moved sideways, a d-pad left or right button
  // going down or up (false for any other button), and the command a press
  // of any other button gives, if any.
  void Add(int id);
  void MoveStick(Pad& pad, int value, Millis now, std::vector<PadCommand>& out);
  bool MoveDpad(Pad& pad, Button button, bool down, Millis now, std::vector<PadCommand>& out);
  static std::optional<PadCommand> ButtonCommand(Button button, bool gameRunning);

  std::vector<Pad> pads_;
};

}  // namespace quendrel::input
