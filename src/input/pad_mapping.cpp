// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/pad_mapping.h"

#include <algorithm>

namespace quendrel::input {
namespace {

// Keeps one Pad per controller, with a flag for each of its four left/right sources and a single
// direction that repeats. Handle updates these from events and returns the immediate commands;
// Tick adds the repeats that have come due, and NextRepeat tells the caller when to call it. No
// clock is read here, so both must be given times from the same one.
PadCommand MoveOf(int direction) { return direction < 0 ? PadCommand::MoveLeft : PadCommand::MoveRight; }

}  // namespace

// The pointer goes into pads_, so it holds only until a controller is added or removed.
PadMapper::Pad* PadMapper::Find(int id) {
  const auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
  return it == pads_.end() ? nullptr : &*it;
}

// `source` is one of the pad's own four flags. A press at 1000 moves at once and sets the first
// repeat for 1200; the latest press takes the repeat over from the other direction.
void PadMapper::Press(Pad& pad, bool& source, Direction direction, Millis now, std::vector<PadCommand>& out) {
  if (source) return;  // already down: no new press
  source = true;
  pad.held = direction;
  pad.next = now + kRepeatDelay;
  out.push_back(MoveOf(direction));
}

void PadMapper::Release(Pad& pad, bool& source, Direction direction) {
  source = false;
  // The other source of the same direction may still hold it; a direction
  // held from before the last press does not take the repeat back.
  if (pad.held == direction && !pad.Holds(direction)) pad.held = kNoDirection;
}

std::vector<PadCommand> PadMapper::Handle(const ControllerEvent& event, Millis now, bool gameRunning) {
  std::vector<PadCommand> out;
  using Kind = ControllerEvent::Kind;
  if (event.kind == Kind::Added) {
    Add(event.controller);
    return out;
  }
  if (event.kind == Kind::Removed) {
    // Dropping the pad also ends its repeat, as no release will follow.
    std::erase_if(pads_, [&](const Pad& p) { return p.id == event.controller; });
    return out;
  }
  Pad* pad = Find(event.controller);
  if (!pad) return out;
  if (event.kind == Kind::AxisMoved) {
    if (event.axis == Axis::LeftX) MoveStick(*pad, event.value, now, out);
    return out;
  }
  const bool down = event.kind == Kind::ButtonDown;
  // MoveDpad comes before the test of `down` because it needs the releases too; other buttons act
  // on the press only.
  if (MoveDpad(*pad, event.button, down, now, out) || !down) return out;
  if (const std::optional<PadCommand> command = ButtonCommand(event.button, gameRunning))
    out.push_back(*command);
  return out;
}

void PadMapper::Add(int id) {
  if (Pad* known = Find(id)) {
    *known = Pad{.id = id};
  } else {
    pads_.push_back(Pad{.id = id});
  }
}

void PadMapper::MoveStick(Pad& pad, int value, Millis now, std::vector<PadCommand>& out) {
  // Between the two thresholds the flags stay as they are: 16000 presses right, 12000 keeps it,
  // 9999 releases it. A jump from -20000 to 20000 releases left and presses right in one event.
  if (pad.stickLeft && value > -kStickRelease) Release(pad, pad.stickLeft, kLeft);
  if (pad.stickRight && value < kStickRelease) Release(pad, pad.stickRight, kRight);
  if (value <= -kStickPress) Press(pad, pad.stickLeft, kLeft, now, out);
  if (value >= kStickPress) Press(pad, pad.stickRight, kRight, now, out);
}

bool PadMapper::MoveDpad(Pad& pad, Button button, bool down, Millis now, std::vector<PadCommand>& out) {
  bool* source = nullptr;
  Direction direction = kNoDirection;
  if (button == Button::DpadLeft) {
    source = &pad.dpadLeft;
    direction = kLeft;
  } else if (button == Button::DpadRight) {
    source = &pad.dpadRight;
    direction = kRight;
  } else {
    return false;
  }
  if (down) {
    Press(pad, *source, direction, now, out);
  } else {
    Release(pad, *source, direction);
  }
  return true;
}

std::optional<PadCommand> PadMapper::ButtonCommand(Button button, bool gameRunning) {
  switch (button) {
    case Button::A:
      return gameRunning ? PadCommand::Rotate : PadCommand::Play;
    case Button::B:
      return gameRunning ? PadCommand::Drop : PadCommand::Play;
    case Button::Start:
      return gameRunning ? PadCommand::Pause : PadCommand::Play;
    case Button::Back:
      if (gameRunning) return PadCommand::Stop;
      return std::nullopt;
    // Rotate and Drop from the d-pad are returned whether or not a game runs.
    case Button::DpadDown:
      return PadCommand::Rotate;
    case Button::DpadUp:
      return PadCommand::Drop;
    default:
      return std::nullopt;
  }
}

std::vector<PadCommand> PadMapper::Tick(Millis now) {
  std::vector<PadCommand> out;
  for (Pad& pad : pads_) {
    if (pad.held == kNoDirection || now < pad.next) continue;
    out.push_back(MoveOf(pad.held));
    pad.next += kRepeatInterval;
    // Due at 1200 and called at 1215, the next repeat stays on the beat at 1260. Called at 1300,
    // 1260 has passed too, so it becomes 1360 and the missed one is dropped.
    if (pad.next <= now) pad.next = now + kRepeatInterval;
  }
  return out;
}

std::optional<Millis> PadMapper::NextRepeat() const {
  std::optional<Millis> next;
  for (const Pad& pad : pads_) {
    // The earliest time among the pads wins, and it may already lie in the past.
    if (pad.held != kNoDirection && (!next || pad.next < *next)) next = pad.next;
  }
  return next;
}

}  // namespace quendrel::input
