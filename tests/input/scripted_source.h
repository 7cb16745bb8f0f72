// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A controller source for tests: events sent by hand, delivered at once.

#include "input/controller_source.h"

namespace quendrel::input::testing {

struct ScriptedSource : ControllerSource {
  using Kind = ControllerEvent::Kind;
  void Start(Deliver d) override {
    ++starts;
    deliver = std::move(d);
  }
  void Send(Kind kind, Button button = Button::Other, int pad = 1) {
    deliver({.kind = kind, .controller = pad, .button = button});
  }
  void Stick(int x, int pad = 1) {
    deliver({.kind = Kind::AxisMoved, .controller = pad, .axis = Axis::LeftX, .value = x});
  }
  // A press and its release.
  void Press(Button button, int pad = 1) {
    Send(Kind::ButtonDown, button, pad);
    Send(Kind::ButtonUp, button, pad);
  }
  int starts = 0;
  Deliver deliver;
};

}  // namespace quendrel::input::testing
