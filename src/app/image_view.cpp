#include "app/image_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace quendrel::app {

ImageView::ImageView(const QImage* image, QWidget* parent) : QWidget(parent), image_(image) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  if (image_) setFixedSize(image_->size());
}

void ImageView::setImage(const QImage* image) {
  image_ = image;
  if (image_) setFixedSize(image_->size());
  update();
}

void ImageView::changed(const QRect& rect) {
  unpainted_ += rect;
  if (!holding_) update(rect);
}

void ImageView::holdChanges() { holding_ = true; }

void ImageView::paintChanges() {
  if (unpainted_.isEmpty()) return;
  repaint(unpainted_);
  // A hidden view paints nothing now and everything when it shows.
  unpainted_ = QRegion();
}

void ImageView::releaseChanges() {
  holding_ = false;
  paintChanges();
}

void ImageView::paintEvent(QPaintEvent* event) {
  unpainted_ -= event->region();
  if (!image_) return;
  QPainter painter(this);
  const QRect r = event->rect();
  painter.drawImage(r.topLeft(), *image_, r);
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit mouseMoved(p.x(), p.y());
}

void ImageView::mouseReleaseEvent(QMouseEvent*) { emit mouseReleased(); }

void ImageView::leaveEvent(QEvent*) { emit mouseLeft(); }

}  // namespace quendrel::app
