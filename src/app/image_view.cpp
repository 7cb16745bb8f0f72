/*
 * Shows a picture the widget only points to, so the picture must outlive its use here. Drawing
 * code reports altered parts through changed(), which gathers them in unpainted_; paintEvent takes
 * out whatever it has painted. While changes are held nothing is queued, and paintChanges or
 * releaseChanges must be called to bring the gathered parts to the screen.
 */
#include "app/image_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "render/raster.h"

namespace quendrel::app {

ImageView::ImageView(const QImage* image, QWidget* parent) : QWidget(parent), image_(image) {
  // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
  // exposed area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  if (image_) setFixedSize(render::LogicalSize(*image_));
}

void ImageView::setImage(const QImage* image) {
  image_ = image;
  if (image_) setFixedSize(render::LogicalSize(*image_));
  update();
}

void ImageView::changed(const QRect& rect) {
  // Scaled smoothly, a picture's pixel shows in the screen's pixels around it too.
  const QRect shown = ScaledSmoothly() ? rect.adjusted(-1, -1, 1, 1) : rect;
  unpainted_ += shown;
  if (!holding_) update(shown);
}

bool ImageView::ScaledSmoothly() const { return image_ && devicePixelRatioF() != render::ScaleOf(*image_); }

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
  if (render::WorkingScale(devicePixelRatioF()) != scale) emit scaleMismatch();
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, ScaledSmoothly());
  const QRect r = event->rect();
  // The exposed area is in logical pixels, the source in picture pixels: at scale 2, a 20 by 8
  // area at (10, 5) reads 40 by 16 pixels from (20, 10).
  painter.drawImage(r, *image_, QRect(r.topLeft() * scale, r.size() * scale));
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit mouseMoved(p.x(), p.y());
}

void ImageView::mouseReleaseEvent(QMouseEvent*) { emit mouseReleased(); }

void ImageView::leaveEvent(QEvent*) { emit mouseLeft(); }

}  // namespace quendrel::app
