// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/scaled_client.h"

#include <QPalette>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

#include "app/image_view.h"

namespace quendrel::app {

// Shows a client area of fixed design size at the largest scale that fits the widget, centred and
// with its proportions kept. FitClient works out the factor and the rectangle. resizeEvent stores
// them, and Place then applies the factor to the views and widgets registered through placeView
// and placeWidget. Positions and fonts are kept in unscaled form and scaled afresh each time, and
// toClient maps a point of the area back to client coordinates.
ClientFit FitClient(QSize area, QSize client) {
  ClientFit fit;
  if (client.isEmpty() || area.isEmpty()) {
    fit.rect = QRect(QPoint(0, 0), client);
    return fit;
  }
  // A client of 400 x 250 in an area of 1000 x 500 allows 2.5 and 2.0; the smaller wins, giving
  // 800 x 500 placed at (100, 0).
  fit.factor = std::min(qreal(area.width()) / client.width(), qreal(area.height()) / client.height());
  // The limiting side fills the area exactly; the other is rounded, and a
  // product a rounding error above a whole pixel never exceeds the area.
  const QSize size(std::min(area.width(), Scaled(client.width(), fit.factor)),
                   std::min(area.height(), Scaled(client.height(), fit.factor)));
  fit.rect = QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
  return fit;
}

int Scaled(int length, qreal factor) { return static_cast<int>(std::lround(length * factor)); }

ScaledClient::ScaledClient(QSize client, QWidget* parent)
    : QWidget(parent), client_(client), picture_(new QWidget(this)) {
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  for (QWidget* widget : {static_cast<QWidget*>(this), picture_}) {
    widget->setAutoFillBackground(true);
    widget->setPalette(grey);
  }
  picture_->setObjectName("ClientPicture");
  // The picture clips what lies outside the client: the bottom rows of the
  // board and the panel, the right columns of the panel.
  picture_->setGeometry(QRect(QPoint(0, 0), client_));
  fit_.rect = picture_->geometry();
  setMinimumSize(minimumSizeHint());
}

void ScaledClient::placeView(ImageView* view, QPoint at) {
  placed_.append({view, at, view->font(), true});
  Place(placed_.last());
}

void ScaledClient::placeWidget(QWidget* widget, QPoint at) {
  // The font is remembered as it is now: 10 pixels become 15 at factor 1.5 and then 20 at factor
  // 2, not 30.
  placed_.append({widget, at, widget->font(), false});
  Place(placed_.last());
}

QPoint ScaledClient::toClient(QPoint areaPoint) const {
  const QPointF p = QPointF(areaPoint - fit_.rect.topLeft()) / fit_.factor;
  // Rounding down keeps points left of or above the picture negative: at factor 2, one pixel to
  // the left is -0.5 and gives -1, where a cast alone would give 0.
  return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

void ScaledClient::Place(const Placed& placed) const {
  QWidget* widget = placed.widget;
  if (!widget) return;
  const qreal f = fit_.factor;
  const QPoint at(Scaled(placed.at.x(), f), Scaled(placed.at.y(), f));
  if (placed.view) {
    static_cast<ImageView*>(widget)->setViewScale(f);
    widget->move(at);
    return;
  }
  QFont font = placed.font;
  // A QFont has its size in pixels or in points, and the unit not in use reads -1.
  if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, Scaled(font.pixelSize(), f)));
  } else if (font.pointSizeF() > 0) {
    font.setPointSizeF(std::max(1.0, font.pointSizeF() * f));
  }
  if (font != widget->font()) widget->setFont(font);
  // The size depends on the font, so it is taken after the font is set.
  widget->adjustSize();
  widget->move(at);
}

void ScaledClient::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const ClientFit fit = FitClient(event->size(), client_);
  const bool newFactor = fit.factor != fit_.factor;
  // Place reads fit_, so it is stored before the loop.
  fit_ = fit;
  picture_->setGeometry(fit_.rect);
  // With the same factor only the picture moves; positions inside it stay valid.
  if (!newFactor) return;
  for (const Placed& placed : placed_) Place(placed);
  emit factorChanged(fit_.factor);
}

}  // namespace quendrel::app
