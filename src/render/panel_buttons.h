// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The side panel's six picture buttons: five icons (about, help, sound,
// options, exit) and the play/stop button. They are not window controls: the
// panel follows the pointer, lights the button under it, shows a hovered
// icon's caption in the play/stop button's place, and a release of any mouse
// button runs the command of the button last lit.

#include <string>
#include <vector>

#include "render/side_panel.h"

namespace quendrel::render {

enum PanelButton : int {
  kNoButton = 0,
  kAboutButton = 1,
  kHelpButton = 2,
  kSoundButton = 3,
  kOptionsButton = 4,
  kExitButton = 5,
  kPlayButton = 6,
};

class PanelButtons {
 public:
  explicit PanelButtons(SidePanel& panel) : panel_(panel) {}

  // The button under the pointer at the last move; none at start.
  int HotButton = kNoButton;

  // The button at (x, y) of the panel: the icons first, in order, then the
  // play/stop button. The left column and top row of a rectangle do not count.
  static int HitTest(const StartupLayout& layout, int x, int y);
  // The buttons the layout places (a rectangle with room inside), in reading
  // order: top to bottom, and left to right where they start on one row.
  static std::vector<int> ReadingOrder(const StartupLayout& layout);
  // A button's rectangle in the layout.
  static const Rect& ButtonRect(const StartupLayout& layout, int button);

  // What a pointer move changed.
  enum class Move {
    Same,     // still on the same button, or still on none: nothing drawn
    Entered,  // onto another button: the menu effect plays, the hand cursor shows
    Left,     // off the buttons: the default cursor is back
  };
  // Redraws the faces for a pointer move to (x, y), given the run state.
  Move Image2MouseMove(int x, int y, const std::string& gameStatus);
  // Lights `button` (kNoButton: none) as the pointer coming onto it does:
  // the keyboard's focus on the panel's buttons shows the same way.
  Move LightButton(int button, const std::string& gameStatus);
  // Lights the hot icon again, after the panel has been painted anew.
  void RedrawHotIcon();

 private:
  void DrawIcon(int button, bool lit);

  SidePanel& panel_;
};

}  // namespace quendrel::render
