// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Keys as Windows virtual-key codes, the key codes the game and its settings
// file use on every platform.
//
// A key is known by what it types, not by where it sits: the French "A" key
// is A, the key that types "," is the comma key on every layout. Shift does
// not change what a key is: Shift+1 and the French "&" are both the "1" key.
// Keys that type neither a Latin letter nor a punctuation character of the
// US keyboard (the Russian "Ф", the German "ß") are known by their place on
// the US keyboard; the digit row is always the digits.

#include <Qt>
#include <QtGlobal>

#include <functional>

class QKeyEvent;

namespace quendrel::settings {

// What a keyboard layout puts on a key: its X keysyms without and with Shift,
// in the layout group in use. 0 where the key types nothing.
struct KeySyms {
  quint32 base = 0;
  quint32 shifted = 0;
};
// A layout: the keysyms of an X keycode (the evdev code + 8).
using KeyboardLayout = std::function<KeySyms(quint32 keycode)>;

// The layout of the keyboard the game reads: the X server's on the xcb
// platform; on Wayland what unshifted key presses have shown of it so far;
// empty without an X keyboard (the offscreen platform).
KeyboardLayout KeyboardInUse();

// The virtual-key code of a key event: what the windows pass on to the game
// and to the key list. vk::kNoKey for a key the game does not know.
int VirtualKeyOf(const QKeyEvent& event);

// The code of a key of an X keyboard (the xcb and Wayland platforms) on a
// known layout: keycode is the X keycode, keysym the symbol the layout gives
// the key with the modifiers held. In this order:
//   - a key that types a Latin letter (or, with the modifiers held, a Latin
//     letter or digit) is that letter or digit;
//   - the keys of the US digit row are the digits;
//   - a key that types a punctuation character of the US keyboard without
//     Shift (";" "=" "," "-" "." "/" "`" "[" "\" "]" "'") gets the code of
//     the US key of that character, wherever it sits;
//   - any other key of the character block gets the code of its US place, or,
//     when a key of the layout already has that code by its character, the
//     code that key would have had by its place (so no two keys share one);
//   - the numeric pad and the named keys (arrows, F-keys, Space ...) come
//     from the Qt key.
int VirtualKeyOnLayout(quint32 keycode, quint32 keysym, int qtKey, bool keypad, const KeyboardLayout& layout);

// The same without a known layout: keysym is taken for what the key types
// without Shift (0 when that is not known, with Shift held), and a key that
// types neither a letter nor a punctuation character gets its US place.
// Native values of 0 (no X keyboard) leave only the Qt key.
int VirtualKeyFromNative(quint32 keycode, quint32 keysym, int qtKey, bool keypad);

// The code of a Qt key alone, read as a key of the US layout. keypad tells a
// numeric-pad key (Qt::KeypadModifier) from its twin.
int VirtualKeyFromQt(int qtKey, bool keypad);

}  // namespace quendrel::settings
