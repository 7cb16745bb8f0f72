// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where controller events come from: SDL in the game (sdl_controller_source.h),
// a script in the tests.

#include <functional>

#include "input/pad_mapping.h"

namespace quendrel::input {

class ControllerSource {
 public:
  using Deliver = std::function<void(const ControllerEvent&)>;
  virtual ~ControllerSource() = default;

  // Begins handing every event to `deliver`, in order, on the calling
  // thread's event loop: first an Added for each controller plugged in
  // already, then what happens, controllers plugged in or pulled out
  // included. Called once. A source that cannot work (no SDL) stays silent.
  virtual void Start(Deliver deliver) = 0;
};

}  // namespace quendrel::input
