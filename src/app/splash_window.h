#pragma once
// Form4: the borderless splash window at start, reused as the about box.

#include <QDialog>

#include "quendrel/identity.h"

class QLabel;
class QPushButton;
class QTimer;

namespace quendrel::app {

class TForm4 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm4(QWidget* parent = nullptr);

  // The window shown when "OK" closes the splash.
  void setGameWindow(QWidget* window) { gameWindow_ = window; }

  void Timer1Timer();
  void Button1Click();
  void wwwLblClick();
  void mailLblClick();

  QLabel* VersionLbl;
  QLabel* wwwLbl;
  QLabel* mailLbl;
  QPushButton* Button1;
  QTimer* Timer1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape and the window manager's close answer like "OK".
  void reject() override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* gameWindow_ = nullptr;
  bool splashPending_ = false;  // the first show starts the splash's count
};

}  // namespace quendrel::app
