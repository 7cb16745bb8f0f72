// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The texts a screen reader reads for the painted parts of the game window
// (the well, the side panel's buttons, numbers and preview). They are lines
// of the message list of bmpForm, so the language files translate them like
// every other message; these are the lines and their English wording.

#include <array>

namespace quendrel::app {

enum AccessibleText : int {
  kWellName = 29,
  kWellDescription,  // %1 balls in the well, %2 the level
  kPanelName,
  kPreviewName,    // %1, %2, %3: the colours of the coming triple, top first
  kPreviewHidden,  // the preview switched off
  kFirstColourName,
  kLastColourName = kFirstColourName + 8,  // colours 1 .. 9, the joker last
  kAboutDescription,
  kHelpDescription,
  kSoundDescription,
  kOptionsDescription,
  kExitDescription,
  kPlayDescription,    // no game runs, or the well is between games
  kStopDescription,    // a game runs
  kResumeDescription,  // the game is paused
  kPlayListName,       // the options window's music play list, which has no caption
  kAfterLastAccessibleText,
};

inline constexpr std::array<const char*, kAfterLastAccessibleText - kWellName> kAccessibleEnglish{
    "Well",
    "Well: %1 balls, level %2",
    "Side panel",
    "Next triple: %1, %2, %3",
    "Next triple: not shown",
    "red",
    "green",
    "yellow",
    "cyan",
    "grey",
    "magenta",
    "blue",
    "brown",
    "joker",
    "Shows who made the game",
    "Opens the help page",
    "Opens the sound options",
    "Opens the options window",
    "Saves the best scores and ends the game",
    "Starts a new game",
    "Asks to stop the running game",
    "Resumes the paused game",
    "Music play list",
};

}  // namespace quendrel::app
