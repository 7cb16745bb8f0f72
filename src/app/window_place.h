// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the game window is, remembered between runs: the place it has when
// shown normally and whether it is maximised or full screen. A remembered
// place comes back only while a good part of it lies on one of the screens.

#include <QList>
#include <QObject>
#include <QRect>
#include <QTimer>

#include "settings/settings_file.h"

class QWidget;

namespace quendrel::app {

// Whether at least half of a window's rect lies on one of the screens'.
bool MostlyOnAScreen(const QRect& window, const QList<QRect>& screens);

// The rect (frame's top-left, size without the frame) to open a window at:
// the remembered one while it is mostly on a screen, otherwise the window's
// default size centred in the first screen (the primary).
QRect OpeningPlace(const settings::WindowGeometry& remembered, QSize defaultSize,
                   const QList<QRect>& screens);

class WindowPlace : public QObject {
  Q_OBJECT
 public:
  // Follows the window's moves and resizes.
  explicit WindowPlace(QWidget* window);

  // Puts the hidden window at its remembered place and state, or at its
  // default size centred on the primary screen. Call before it shows.
  void Restore(const settings::WindowGeometry& remembered);
  // How long a normal place must last to count.
  static constexpr int kSettleMilliseconds = 300;

  // The place and state to remember now.
  settings::WindowGeometry Current() const;

  // The screens' usable rects, the primary first.
  static QList<QRect> Screens();

  // Full screen on or off: back to the state before (normal or maximised).
  void ToggleFullScreen();

 signals:
  // The window went full screen or left it, by ToggleFullScreen or otherwise.
  void fullScreenChanged(bool fullScreen);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QRect Now() const;
  bool Normal() const;

  QWidget* window_;
  // The window's rect when last seen settled in the normal state.
  QRect normal_;
  QTimer settle_;
};

}  // namespace quendrel::app
