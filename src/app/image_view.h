#pragma once
// A widget that shows one of the game's pictures at its own size and reports
// pointer moves and releases in the picture's pixels.

#include <QWidget>

class QImage;

namespace quendrel::app {

class ImageView : public QWidget {
  Q_OBJECT
 public:
  ImageView(const QImage* image, QWidget* parent);
  void setImage(const QImage* image);

 signals:
  void mouseMoved(int x, int y);
  void mouseReleased();
  void mouseLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  const QImage* image_;
};

}  // namespace quendrel::app
