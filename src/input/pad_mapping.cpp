// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/pad_mapping.h"

#include <algorithm>

namespace quendrel::input {
namespace {

PadCommand MoveOf(int direction) { return direction < 0 ? PadCommand::MoveLeft : PadCommand::MoveRight; }

}  // namespace

PadMapper::Pad* PadMapper::Find(int id) {
  const auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
  return it == pads_.end() ? nullptr : &*it;
}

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
    if (Pad* known = Find(event.controller)) {
      *known = Pad{.id = event.controller};
    } else {
      pads_.push_back(Pad{.id = event.controller});
    }
    return out;
  }
  if (event.kind == Kind::Removed) {
    std::erase_if(pads_, [&](const Pad& p) { return p.id == event.controller; });
    return out;
  }
  Pad* pad = Find(event.controller);
  if (!pad) return out;

  if (event.kind == Kind::AxisMoved) {
    if (event.axis != Axis::LeftX) return out;
    const int v = event.value;
    if (pad->stickLeft && v > -kStickRelease) Release(*pad, pad->stickLeft, kLeft);
    if (pad->stickRight && v < kStickRelease) Release(*pad, pad->stickRight, kRight);
    if (v <= -kStickPress) Press(*pad, pad->stickLeft, kLeft, now, out);
    if (v >= kStickPress) Press(*pad, pad->stickRight, kRight, now, out);
    return out;
  }

  const bool down = event.kind == Kind::ButtonDown;
  switch (event.button) {
    case Button::DpadLeft:
      if (down) {
        Press(*pad, pad->dpadLeft, kLeft, now, out);
      } else {
        Release(*pad, pad->dpadLeft, kLeft);
      }
      return out;
    case Button::DpadRight:
      if (down) {
        Press(*pad, pad->dpadRight, kRight, now, out);
      } else {
        Release(*pad, pad->dpadRight, kRight);
      }
      return out;
    default:
      break;
  }
  if (!down) return out;
  switch (event.button) {
    case Button::A:
      out.push_back(gameRunning ? PadCommand::Rotate : PadCommand::Play);
      break;
    case Button::B:
      out.push_back(gameRunning ? PadCommand::Drop : PadCommand::Play);
      break;
    case Button::Start:
      out.push_back(gameRunning ? PadCommand::Pause : PadCommand::Play);
      break;
    case Button::Back:
      if (gameRunning) out.push_back(PadCommand::Stop);
      break;
    case Button::DpadDown:
      out.push_back(PadCommand::Rotate);
      break;
    case Button::DpadUp:
      out.push_back(PadCommand::Drop);
      break;
    default:
      break;
  }
  return out;
}

std::vector<PadCommand> PadMapper::Tick(Millis now) {
  std::vector<PadCommand> out;
  for (Pad& pad : pads_) {
    if (pad.held == kNoDirection || now < pad.next) continue;
    out.push_back(MoveOf(pad.held));
    pad.next += kRepeatInterval;
    if (pad.next <= now) pad.next = now + kRepeatInterval;
  }
  return out;
}

std::optional<Millis> PadMapper::NextRepeat() const {
  std::optional<Millis> next;
  for (const Pad& pad : pads_) {
    if (pad.held != kNoDirection && (!next || pad.next < *next)) next = pad.next;
  }
  return next;
}

}  // namespace quendrel::input
