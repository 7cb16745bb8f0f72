#pragma once
// The names under which keys are shown in the options dialog's key list.

#include <QString>

namespace quendrel::settings {

// The display name of a virtual-key code ("Key A", "NumPad 5", "F12",
// "Left Arrow", "~", ";" ...), or "" for a key that has no name and so cannot
// be bound: Escape, Clear, numeric-pad plus and every code no key gives.
QString KeyName(int code);

}  // namespace quendrel::settings
