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

void ImageView::paintEvent(QPaintEvent* event) {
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
