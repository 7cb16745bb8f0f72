// SPDX-FileCopyrightText: 2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Whether the system has a game controller, from the kernel's list of input
// devices: reading it costs far less than loading SDL (some 3 MiB of
// libraries), which the game does only once a controller is there.

#include <QByteArray>
#include <QString>

#include <optional>

namespace quendrel::input {

// The kernel's list of input devices: a block of lines per device, among
// them "H: Handlers=kbd event3" and "B: KEY=<hex words>", the bit map of
// its keys, most significant word first.
inline constexpr const char* kInputDeviceList = "/proc/bus/input/devices";

// True when some device of the list is a joystick or a game controller: it
// has a joystick handler ("js0"), or one of the joystick or game-pad
// buttons (codes 0x120 to 0x13f). Keyboards, mice, touch pads and tablets
// have none of them.
bool ListsController(const QByteArray& deviceList);

// The list at `path`, read as far as a sane size; nothing when it cannot be
// opened.
std::optional<QByteArray> ReadDeviceList(const QString& path);

// Whether SDL is worth loading to look for controllers: the list at `path`
// holds one, or cannot be read at all (a sandbox may hide it), in which
// case only SDL can tell.
bool MayHaveController(const QString& path);

}  // namespace quendrel::input
