// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A widget that shows one of the game's pictures at its own logical size, or
// at a multiple of it (the view scale: the window made larger or smaller),
// and reports pointer moves and releases in the picture's logical pixels.
// The picture's pixels go to the screen one to one when its scale is the
// device pixels a logical pixel of the picture covers (the window's device
// pixel ratio times the view scale), and are scaled smoothly otherwise.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QWidget>

class QImage;

namespace quendrel::app {

class ImageView : public QWidget {
  Q_OBJECT
 public:
  ImageView(const QImage* image, QWidget* parent);
  void setImage(const QImage* image);
  // Shows the picture at the given multiple of its logical size.
  void setViewScale(qreal scale);
  qreal viewScale() const { return viewScale_; }
  // The device pixels one logical pixel of the picture covers on screen.
  qreal shownScale() const { return devicePixelRatioF() * viewScale_; }

  // Marks a part of the picture as drawn anew. It is queued for the next
  // paint, or only gathered while changes are held.
  void changed(const QRect& rect);
  // Gathers changes from now on instead of queueing each for painting:
  // a burst of small changes then costs one paint and no trip through the
  // event queue.
  void holdChanges();
  // Paints the changes not yet shown, now; holding goes on.
  void paintChanges();
  // Stops holding and paints the changes not yet shown, now.
  void releaseChanges();

  // Where a rectangle of the picture, in its logical pixels, lies in the
  // widget at the view's scale. Everything that places a part of the
  // picture on the widget (the accessible parts of the side panel) goes
  // through here.
  QRect WidgetFromPicture(const QRect& pictureRect) const;
  // The picture's logical pixel under a point of the widget.
  QPoint PictureFromWidget(const QPointF& widgetPoint) const;

 signals:
  void mouseMoved(int x, int y);
  void mouseReleased();
  void mouseLeft();
  // Painted onto a screen whose working scale (render::WorkingScale) is not
  // the picture's: the owner may keep its pictures at the screen's scale.
  void scaleMismatch();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Whether the picture's pixels are not the screen's, one to one.
  bool ScaledSmoothly() const;
  // A part of the picture, in the widget's pixels (all it touches).
  QRect Shown(const QRect& pictureRect) const;
  void FitSize();

  const QImage* image_;
  QRegion unpainted_;  // changed parts not painted yet
  bool holding_ = false;
  qreal viewScale_ = 1;
};

}  // namespace quendrel::app
