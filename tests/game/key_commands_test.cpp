// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/key_commands.h"

#include <gtest/gtest.h>

namespace quendrel::game {
namespace {

TEST(KeyCommands, DefaultTable) {
  TGameState s;
  struct Case {
    int key, command;
  } cases[] = {{vk::kLeft, kMoveLeft},     {vk::kNumPad4, kMoveLeft}, {vk::kRight, kMoveRight},
               {vk::kNumPad6, kMoveRight}, {vk::kDown, kRotate},      {vk::kNumPad5, kRotate},
               {vk::kClear, kRotate},      {vk::kSpace, kDrop},       {vk::kUp, kNone},
               {vk::kLetterA, kNone},      {vk::kEscape, kNone}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cmd(s, c.key, false), c.command) << c.key;
    EXPECT_EQ(LookupCommand(s, c.key), c.command) << c.key;
  }
}

TEST(KeyCommands, UserKeysComeFirstAndDefaultsStillWork) {
  TGameState s;
  s.UseDefaultKeys = false;
  s.LeftKey = 'A';
  s.RotateKey = vk::kLeft;
  s.DropKey = 'A';  // also Left: the first command in order wins
  struct Case {
    int key, command;
  } cases[] = {{'A', kMoveLeft},    {vk::kLeft, kRotate}, {vk::kNumPad4, kMoveLeft},
               {vk::kSpace, kDrop}, {'B', kNone},         {-1, kNone}};
  for (const auto& c : cases) EXPECT_EQ(LookupCommand(s, c.key), c.command) << c.key;
}

// A key the game does not know arrives as vk::kNoKey; a settings file may
// hold 0, -1 or anything else for a user key. Only real key codes ever match.
TEST(KeyCommands, NoKeyCodeEverMatchesAUserKey) {
  TGameState s;
  s.UseDefaultKeys = false;
  for (const int stored : {0, -1, 255, -7}) {
    s.LeftKey = s.RightKey = s.RotateKey = s.DropKey = stored;
    EXPECT_EQ(LookupCommand(s, stored), kNone) << stored;
    EXPECT_EQ(LookupCommand(s, vk::kNoKey), kNone) << stored;
  }
}

TEST(KeyCommands, UserKeysAreIgnoredWhileDefaultKeysAreChosen) {
  TGameState s;
  s.LeftKey = 'A';
  s.RotateKey = vk::kLeft;
  EXPECT_EQ(LookupCommand(s, 'A'), kNone);
  EXPECT_EQ(LookupCommand(s, vk::kLeft), kMoveLeft);
  EXPECT_EQ(Cmd(s, 'A', true), kMoveLeft);
}

}  // namespace
}  // namespace quendrel::game
