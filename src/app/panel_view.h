// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The side panel's view. Besides the picture it takes the keyboard: Tab
// brings the focus onto the panel's buttons one by one in reading order
// (Shift+Tab backwards) and on past the last back to the window; Space or
// Enter presses the focused button. Other keys go on to the game window, so
// the game's keys keep working while the panel has the focus. A click does
// not take the focus and gives it back to the window, so Space drops the
// triple after a click.

#include <vector>

#include "app/image_view.h"
#include "render/side_panel.h"

namespace quendrel::app {

class PanelView : public ImageView {
  Q_OBJECT
 public:
  // The buttons are where `layout` puts them; it lives as long as the view.
  PanelView(const QImage* image, const render::StartupLayout& layout, QWidget* parent);

  const render::StartupLayout& Layout() const { return layout_; }
  // The buttons in the order the keyboard visits them.
  std::vector<int> FocusOrder() const;
  // The button with the keyboard focus; none while the view has no focus.
  int FocusedButton() const { return hasFocus() ? focused_ : 0; }
  // Gives the view the focus, on this button.
  void FocusButton(int button);
  // Presses a button as Space on it does, once control is back in the event
  // loop (a command may open a modal window).
  void PressLater(int button);

 signals:
  // The keyboard focus moved onto a button, or off the buttons (0).
  void buttonFocused(int button);
  void buttonPressed(int button);

 protected:
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void SetFocused(int button);
  // The button under the pointer, if it is over the view.
  int ButtonUnderPointer() const;

  const render::StartupLayout& layout_;
  int focused_ = 0;
};

}  // namespace quendrel::app
