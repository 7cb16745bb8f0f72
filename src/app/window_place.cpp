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
  normal_ = previous_ = Now();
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
  const bool normal = !(state & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
  const QRect place = normal || !normal_.isValid() ? Now() : normal_;
  settings::WindowGeometry geometry{place.x(), place.y(), place.width(), place.height(),
                                    settings::kWindowNormal};
  if (state & Qt::WindowMaximized) geometry.State |= settings::kWindowMaximized;
  if (state & Qt::WindowFullScreen) geometry.State |= settings::kWindowFullScreen;
  return geometry;
}

bool WindowPlace::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  const Qt::WindowStates state = window_->windowState();
  const bool normal = !(state & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
      if (normal && window_->isVisible() && Now() != normal_) {
        previous_ = normal_;
        normal_ = Now();
      }
      break;
    case QEvent::WindowStateChange:
      // Already at its maximised or full-screen size when the state came:
      // the place before that was the normal one.
      if (!normal && normal_.size() == window_->size() && previous_.isValid()) normal_ = previous_;
      emit fullScreenChanged(state.testFlag(Qt::WindowFullScreen));
      break;
    default:
      break;
  }
  return false;
}

}  // namespace quendrel::app
