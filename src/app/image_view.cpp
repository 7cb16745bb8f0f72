// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/image_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "render/raster.h"

namespace quendrel::app {

ImageView::ImageView(const QImage* image, QWidget* parent) : QWidget(parent), image_(image) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  FitSize();
}

void ImageView::setImage(const QImage* image) {
  image_ = image;
  FitSize();
  update();
}

void ImageView::setViewScale(qreal scale) {
  if (!(scale > 0) || scale == viewScale_) return;
  viewScale_ = scale;
  FitSize();
  update();
}

void ImageView::FitSize() {
  if (!image_) return;
  const QSize logical = render::LogicalSize(*image_);
  setFixedSize(static_cast<int>(std::lround(logical.width() * viewScale_)),
               static_cast<int>(std::lround(logical.height() * viewScale_)));
}

QRect ImageView::Shown(const QRect& pictureRect) const {
  if (viewScale_ == 1) return pictureRect;
  const QRectF r(QPointF(pictureRect.topLeft()) * viewScale_, QSizeF(pictureRect.size()) * viewScale_);
  return r.toAlignedRect();
}

void ImageView::changed(const QRect& rect) {
  // Scaled smoothly, a picture's pixel shows in the screen's pixels around it too.
  const QRect shown = ScaledSmoothly() ? Shown(rect).adjusted(-1, -1, 1, 1) : Shown(rect);
  unpainted_ += shown;
  if (!holding_) update(shown);
}

bool ImageView::ScaledSmoothly() const { return image_ && shownScale() != render::ScaleOf(*image_); }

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
  const int scale = render::ScaleOf(*image_);
  if (render::WorkingScale(shownScale()) != scale) emit scaleMismatch();
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, ScaledSmoothly());
  const QRect r = event->rect();
  if (viewScale_ == 1) {
    painter.drawImage(r, *image_, QRect(r.topLeft() * scale, r.size() * scale));
    return;
  }
  // The part of the picture under the paint, with two of its pixels more
  // around it, so smooth scaling finds the neighbours of the pixels at its
  // edge; the paint is clipped to what was asked for.
  const qreal toPicture = scale / viewScale_;
  const QRect source = QRectF(QPointF(r.topLeft()) * toPicture, QSizeF(r.size()) * toPicture)
                           .toAlignedRect()
                           .adjusted(-2, -2, 2, 2)
                           .intersected(image_->rect());
  const QRectF target(QPointF(source.topLeft()) / toPicture, QSizeF(source.size()) / toPicture);
  painter.setClipRegion(event->region());
  painter.drawImage(target, *image_, source);
}

QRect ImageView::WidgetFromPicture(const QRect& pictureRect) const { return Shown(pictureRect); }

QPoint ImageView::PictureFromWidget(const QPointF& widgetPoint) const {
  const QPointF p = widgetPoint / viewScale_;
  return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
  // The picture's pixel under the pointer.
  const QPoint p = PictureFromWidget(event->position());
  emit mouseMoved(p.x(), p.y());
}

void ImageView::mouseReleaseEvent(QMouseEvent*) { emit mouseReleased(); }

void ImageView::leaveEvent(QEvent*) { emit mouseLeft(); }

}  // namespace quendrel::app
