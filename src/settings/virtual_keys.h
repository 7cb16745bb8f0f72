#pragma once
// Qt's keys as Windows virtual-key codes, the key codes the game and its
// settings file use on every platform.

#include <Qt>

namespace quendrel::settings {

// The virtual-key code of a key, or 0 when it has none the game knows.
// keypad tells a numeric-pad key (Qt::KeypadModifier) from its twin.
int VirtualKeyFromQt(int qtKey, bool keypad);

}  // namespace quendrel::settings
