#pragma once
// Keys as Windows virtual-key codes, the key codes the game and its settings
// file use on every platform.
//
// A key is known by the key it is, not by the character it types: Shift+1
// and the French "&" are both the "1" key, and the Russian "Ф" is the key
// where the US layout has "A". So a binding means the same key whatever the
// layout and whatever modifier is held.

#include <Qt>
#include <QtGlobal>

class QKeyEvent;

namespace quendrel::settings {

// The virtual-key code of a key event: what the windows pass on to the game
// and to the key list. vk::kNoKey for a key the game does not know.
int VirtualKeyOf(const QKeyEvent& event);

// The code of a key from an X keyboard (the xcb and Wayland platforms):
// keycode is the X keycode (the evdev code + 8), keysym the symbol the
// layout gives the key with the modifiers held. A Latin letter or digit
// gives its own code; any other key of the US character block gives the
// code of its US position (digits, letters, punctuation); the numeric pad
// and the named keys (arrows, F-keys, Space ...) come from the Qt key.
// Native values of 0 (no X keyboard) leave only the Qt key.
int VirtualKeyFromNative(quint32 keycode, quint32 keysym, int qtKey, bool keypad);

// The code of a Qt key alone, read as a key of the US layout. keypad tells a
// numeric-pad key (Qt::KeypadModifier) from its twin.
int VirtualKeyFromQt(int qtKey, bool keypad);

}  // namespace quendrel::settings
