// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The keyboard layout in use, as the windowing system has it.

#include "settings/virtual_keys.h"

namespace quendrel::settings {

// The layout a key press is read with, given the press's X keycode and
// keysym and whether Shift was held. On the xcb platform: the X server's
// keyboard mapping, in the layout group that gives the key this keysym
// (read again when the mapping no longer gives it, after a layout change).
// On Wayland, where the layout is not at hand: what unshifted presses have
// shown of it, this one included. Empty on other platforms.
KeyboardLayout KeyboardForPress(quint32 keycode, quint32 keysym, bool shift);

}  // namespace quendrel::settings
