// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game window's client area, shown as one picture at any window size: the
// board, the side panel and the widgets over them keep their places in the
// client's own pixels (639 x 551) and are scaled together, keeping their
// proportions, centred on the grey background.

#include <QFont>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace quendrel::app {

class ImageView;

// Where the client picture lies in an area of the given size: as large as
// fits, in proportion, centred (an odd pixel left over goes right and down).
struct ClientFit {
  qreal factor = 1;  // the area's pixels per client pixel
  QRect rect;        // the picture's place in the area
};
ClientFit FitClient(QSize area, QSize client);

// A length of the client's pixels in the area's, rounded to whole pixels.
int Scaled(int length, qreal factor);

class ScaledClient : public QWidget {
  Q_OBJECT
 public:
  ScaledClient(QSize client, QWidget* parent);

  // The parent of the widgets placed on the picture.
  QWidget* picture() const { return picture_; }
  // Keeps a view at a place of the client: it shows its picture at the
  // scale of the client.
  void placeView(ImageView* view, QPoint at);
  // Keeps a widget at a place of the client, its font (in pixels) scaled
  // with it and its size fitted to its contents.
  void placeWidget(QWidget* widget, QPoint at);

  const ClientFit& fit() const { return fit_; }
  QSize clientSize() const { return client_; }
  // A point of the area in the client's pixels (outside the client's rect
  // when the point lies on the background).
  QPoint toClient(QPoint areaPoint) const;

  QSize sizeHint() const override { return client_; }
  QSize minimumSizeHint() const override { return client_ / 2; }

 signals:
  void factorChanged(qreal factor);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Placed {
    QPointer<QWidget> widget;
    QPoint at;
    QFont font;
    bool view;
  };
  void Place(const Placed& placed) const;

  QSize client_;
  QWidget* picture_;
  ClientFit fit_;
  QList<Placed> placed_;
};

}  // namespace quendrel::app
