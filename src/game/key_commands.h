// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which key gives which game command. Keys are Windows virtual-key codes
// everywhere (the settings file stores them), whatever the platform.

#include <cstdint>

#include "game/game_state.h"

namespace quendrel::game {

// Virtual-key codes the game itself knows by name.
namespace vk {
// No virtual-key code: a key the game does not know. It is no key code (see
// IsKeyCode), so it matches no binding, whatever a settings file holds.
inline constexpr int kNoKey = 0;
inline constexpr int kBackspace = 0x08;
inline constexpr int kClear = 0x0C;  // numeric-pad 5 with Num Lock off
inline constexpr int kEnter = 0x0D;
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kPageUp = 0x21;
inline constexpr int kPageDown = 0x22;
inline constexpr int kEnd = 0x23;
inline constexpr int kHome = 0x24;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kInsert = 0x2D;
inline constexpr int kDelete = 0x2E;
inline constexpr int kDigit0 = 0x30;
inline constexpr int kDigit9 = 0x39;
inline constexpr int kLetterA = 0x41;
inline constexpr int kLetterP = 0x50;
inline constexpr int kLetterZ = 0x5A;
inline constexpr int kNumPad0 = 0x60;
inline constexpr int kNumPad4 = 0x64;
inline constexpr int kNumPad5 = 0x65;
inline constexpr int kNumPad6 = 0x66;
inline constexpr int kNumPad9 = 0x69;
inline constexpr int kMultiply = 0x6A;
inline constexpr int kAdd = 0x6B;  // numeric-pad plus: raises the level
inline constexpr int kSubtract = 0x6D;
inline constexpr int kDecimal = 0x6E;
inline constexpr int kDivide = 0x6F;
inline constexpr int kF1 = 0x70;
inline constexpr int kF12 = 0x7B;
// The punctuation keys, named by the character of their US key. A key gets
// one of these by the character it types on the player's layout.
inline constexpr int kOemSemicolon = 0xBA;     // ;
inline constexpr int kOemPlus = 0xBB;          // =
inline constexpr int kOemComma = 0xBC;         // ,
inline constexpr int kOemMinus = 0xBD;         // -
inline constexpr int kOemPeriod = 0xBE;        // .
inline constexpr int kOemSlash = 0xBF;         // /
inline constexpr int kTilde = 0xC0;            // `
inline constexpr int kOemOpenBracket = 0xDB;   // [
inline constexpr int kOemBackslash = 0xDC;     // backslash
inline constexpr int kOemCloseBracket = 0xDD;  // ]
inline constexpr int kOemQuote = 0xDE;         // '
inline constexpr int kOem102 = 0xE2;           // the extra key of ISO keyboards, left of Z
}  // namespace vk

// True for a real virtual-key code (1 to 254). A key the game does not know
// arrives as vk::kNoKey, and a user key without a binding is stored as -1
// (a settings file may hold 0 or anything else too): none of these ever
// matches anything.
constexpr bool IsKeyCode(int key) { return key >= 1 && key <= 254; }

// Game commands.
enum Command : int { kNone = 0, kMoveLeft = 1, kMoveRight = 2, kRotate = 3, kDrop = 4 };

// The command of a key: from the fixed default table when user is false, from
// the four user keys (Left, Right, Rotate, Drop; first match wins) when true.
int Cmd(const TGameState& state, int key, bool user);

// The command of a key pressed during play: the user keys first when they are
// in use, and the default table for every key no user binding claims.
int LookupCommand(const TGameState& state, int key);

}  // namespace quendrel::game
