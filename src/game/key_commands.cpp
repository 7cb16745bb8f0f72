// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/key_commands.h"

#include <array>

namespace quendrel::game {
namespace {

// Turns a virtual-key code into a game command by two linear searches, one over the user's four
// bindings and one over a fixed table, trying the bindings first unless the default keys are
// selected.
struct DefaultKey {
  int key;
  int command;
};

constexpr std::array<DefaultKey, 8> kDefaultKeys{{
    {vk::kLeft, kMoveLeft},
    {vk::kNumPad4, kMoveLeft},
    {vk::kRight, kMoveRight},
    {vk::kNumPad6, kMoveRight},
    {vk::kDown, kRotate},
    {vk::kNumPad5, kRotate},
    {vk::kClear, kRotate},
    {vk::kSpace, kDrop},
}};

}  // namespace

int Cmd(const TGameState& state, int key, bool user) {
  if (user) {
    // The order must follow the Command values, since index n is returned as n + 1: RotateKey at
    // index 2 gives 3, kRotate.
    const std::array<std::int32_t, 4> keys{state.LeftKey, state.RightKey, state.RotateKey, state.DropKey};
    for (int n = 0; n < 4; ++n) {
      if (IsKeyCode(key) && keys[n] == key) return n + 1;
    }
    return kNone;
  }
  for (const DefaultKey& d : kDefaultKeys) {
    if (d.key == key) return d.command;
  }
  return kNone;
}

int LookupCommand(const TGameState& state, int key) {
  if (state.UseDefaultKeys) return Cmd(state, key, false);
  const int command = Cmd(state, key, true);
  return command != kNone ? command : Cmd(state, key, false);
}

}  // namespace quendrel::game
