// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The names under which keys are shown in the options dialog's key list.

#include <QString>

#include "settings/virtual_keys.h"

namespace quendrel::settings {

// The display name of a virtual-key code ("Key A", "NumPad 5", "F12",
// "Left Arrow", "~", ";" ...), or "" for a key that has no name and so cannot
// be bound: Escape, Clear, numeric-pad plus and every code no key gives.
// Punctuation keys are named by their US character.
QString KeyName(int code);

// The same on a layout: a punctuation key (0xBA .. 0xE2) is named by the
// character the layout prints on the key that gives the code, in capitals
// ("Ж" for the Russian key of code 0xBA, ":" for the French key of 0xBE);
// the keys of the US layout keep their names of KeyName ("~" for 0xC0).
QString KeyNameOnLayout(int code, const KeyboardLayout& layout);

// The name on the layout of the keyboard in use (KeyboardInUse).
QString KeyDisplayName(int code);

}  // namespace quendrel::settings
