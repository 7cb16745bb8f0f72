// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The four faces of the side panel's play/stop button. The game shows Play
// while no game runs or it is paused and Stop while one runs; the panel
// lights the face under the pointer or the keyboard's focus.

namespace quendrel::game {

// The values are the button's picture numbers (play1, stop1, play2, stop2).
enum class PlayFace : int {
  Play = 1,
  Stop = 2,
  PlayLit = 3,
  StopLit = 4,
};

}  // namespace quendrel::game
