// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace quendrel::app {
namespace {

qint64 Area(const QRect& rect) { return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height(); }

}  // namespace

bool MostlyOnAScreen(const QRect& window, const QList<QRect>& screens) {
  if (window.isEmpty()) return false;
  for (const QRect& screen : screens) {
    if (2 * Area(window & screen) >= Area(window)) return true;
  }
  return false;
}

QRect OpeningPlace(const settings::WindowGeometry& remembered, QSize defaultSize,
                   const QList<QRect>& screens) {
  const QRect place(remembered.Left, remembered.Top, remembered.Width, remembered.Height);
  if (MostlyOnAScreen(place, screens)) return place;
  QRect centred(QPoint(0, 0), defaultSize);
  if (!screens.isEmpty()) centred.moveCenter(screens.first().center());
  return centred;
}

WindowPlace::WindowPlace(QWidget* window) : QObject(window), window_(window) {
  window_->installEventFilter(this);
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  connect(&settle_, &QTimer::timeout, this, [this] {
    if (Normal() && window_->isVisible()) normal_ = Now();
  });
}

QList<QRect> WindowPlace::Screens() {
  QList<QRect> rects;
  if (const QScreen* primary = QGuiApplication::primaryScreen()) rects << primary->availableGeometry();
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != QGuiApplication::primaryScreen()) rects << screen->availableGeometry();
  }
  return rects;
}

QRect WindowPlace::Now() const { return QRect(window_->pos(), window_->size()); }

void WindowPlace::Restore(const settings::WindowGeometry& remembered) {
  const QList<QRect> screens = Screens();
  const QRect place = OpeningPlace(remembered, window_->sizeHint(), screens);
  window_->resize(place.size());
  window_->move(place.topLeft());
  // The window's widgets take their places now, not when it first shows.
  if (QLayout* layout = window_->layout()) layout->activate();
  normal_ = Now();
  // A state comes back with its place only: a window that no longer fits a
  // screen opens normally, at its default place.
  const QRect rememberedPlace(remembered.Left, remembered.Top, remembered.Width, remembered.Height);
  if (place != rememberedPlace) return;
  Qt::WindowStates state;
  if (remembered.State & settings::kWindowMaximized) state |= Qt::WindowMaximized;
  if (remembered.State & settings::kWindowFullScreen) state |= Qt::WindowFullScreen;
  window_->setWindowState(state);
}

void WindowPlace::ToggleFullScreen() {
  window_->setWindowState(window_->windowState() ^ Qt::WindowFullScreen);
}

settings::WindowGeometry WindowPlace::Current() const {
  const Qt::WindowStates state = window_->windowState();
  const QRect place = Normal() ? Now() : normal_;
  settings::WindowGeometry geometry{place.x(), place.y(), place.width(), place.height(),
                                    settings::kWindowNormal};
  if (state & Qt::WindowMaximized) geometry.State |= settings::kWindowMaximized;
  if (state & Qt::WindowFullScreen) geometry.State |= settings::kWindowFullScreen;
  return geometry;
}

bool WindowPlace::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
      // Going to or from full screen, a window may pass through the normal
      // state for a moment, at the large size: a place counts once the
      // window has kept it a while.
      if (Normal()) settle_.start();
      break;
    case QEvent::WindowStateChange:
      if (Normal()) settle_.start();
      emit fullScreenChanged(window_->windowState().testFlag(Qt::WindowFullScreen));
      break;
    default:
      break;
  }
  return false;
}

bool WindowPlace::Normal() const {
  return !(window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

}  // namespace quendrel::app
