// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/splash_window.h"

#include <QAction>
#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "app/shell_open.h"
#include "render/bitmap_store.h"
#include "render/fonts.h"
#include "render/raster.h"
#include "ui/plain_text.h"

namespace quendrel::app {
namespace {

constexpr int kWidth = 336;
constexpr int kHeight = 265;
const QColor kNavy(0, 0, 128);

// The start panel: a soft gradient with three balls of the game as its icon,
// drawn from pictures at the screen's working scale.
class StartPanel : public QWidget {
 public:
  explicit StartPanel(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(226, 234, 248));
    g.setColorAt(1, QColor(168, 186, 222));
    p.fillRect(rect(), g);
    p.setPen(QColor(90, 100, 140));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Three balls packed like in the well: two below, one in their gap.
    const int scale = render::WorkingScale(devicePixelRatioF());
    if (balls_.isNull() || render::ScaleOf(balls_) != scale) {
      constexpr int kSide = 40;
      const render::PlacedBall balls[] = {{1, 0, 35}, {4, kSide, 35}, {7, kSide / 2, 0}};
      balls_ = render::BallsPicture(QSize(2 * kSide, kSide + 35), balls, kSide, scale);
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);  // on a screen of another scale
    p.drawImage(QPoint(24, 69), balls_);
  }

 private:
  QImage balls_;  // at the scale of the last paint
};

QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& colour,
                  const QPoint& at) {
  QLabel* label = ui::NewLabel(text, parent);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->move(at);
  label->adjustSize();
  return label;
}

// A key the splash received after the game window took over: the game
// window's command for it, or the key itself.
void HandOn(QWidget* window, const QKeyEvent* event) {
  const QKeySequence pressed(event->keyCombination());
  for (QAction* action : window->findChildren<QAction*>()) {
    if (action->isEnabled() && action->shortcuts().contains(pressed)) {
      action->trigger();
      return;
    }
  }
  QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                 event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                 static_cast<quint16>(event->count()));
  QCoreApplication::sendEvent(window, &copy);
}

}  // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
  setObjectName("Form4");
  setFixedSize(kWidth, kHeight);
  auto* panel = new StartPanel(this);
  panel->setObjectName("StartPanel");
  panel->setGeometry(0, 0, kWidth, kHeight);
  QFont plain;
  plain.setPixelSize(13);
  AddTitle(panel);
  AddVersion(panel, plain);
  AddAddresses(panel, plain);
  AddOkButton(panel);
  MakeTimer();
  // The splash gives way to the game window three seconds after it is first
  // shown (see showEvent), so that a slow start-up or an error box during it
  // never shows a half-built game window.
  splashPending_ = true;
}

void TForm4::AddTitle(QWidget* panel) {
  // The title twice: a yellow copy one pixel right and below the navy one.
  const QFont title = render::SerifFont(32, true, true);
  auto* shadow = MakeLabel(panel, "Quendrel", title, Qt::yellow, QPoint(131, 31));
  shadow->setObjectName("TitleShadow");
  auto* name = MakeLabel(panel, "Quendrel", title, kNavy, QPoint(130, 30));
  name->setObjectName("Title");
}

void TForm4::AddVersion(QWidget* panel, const QFont& plain) {
  VersionLbl = MakeLabel(panel, kVersionText, plain, Qt::black, QPoint(134, 78));
  VersionLbl->setObjectName("VersionLbl");
  auto* rights = MakeLabel(panel, QString::fromUtf8("\u00a9 2026 The Quendrel team"), plain,
                           QColor(40, 40, 60), QPoint(134, 100));
  rights->setObjectName("RightsLbl");
}

void TForm4::AddAddresses(QWidget* panel, const QFont& plain) {
  QFont link = plain;
  link.setUnderline(true);
  auto* internet = MakeLabel(panel, "Internet:", plain, Qt::black, QPoint(20, 168));
  internet->setObjectName("InternetLbl");
  wwwLbl = MakeLabel(panel, kWebAddress, link, kNavy, QPoint(84, 168));
  wwwLbl->setObjectName("wwwLbl");
  auto* mail = MakeLabel(panel, "E-mail:", plain, Qt::black, QPoint(20, 190));
  mail->setObjectName("EmailLbl");
  mailLbl = MakeLabel(panel, kMailAddress, link, kNavy, QPoint(84, 190));
  mailLbl->setObjectName("mailLbl");
  for (QLabel* l : {wwwLbl, mailLbl}) {
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
  }
}

void TForm4::AddOkButton(QWidget* panel) {
  Button1 = new QPushButton("OK", panel);
  Button1->setObjectName("Button1");
  Button1->setGeometry(kWidth - 96, kHeight - 40, 80, 26);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

void TForm4::MakeTimer() {
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(3000);
  // Three seconds to the millisecond, not within the coarse timers' 5 %.
  Timer1->setTimerType(Qt::PreciseTimer);
  connect(Timer1, &QTimer::timeout, this, &TForm4::Timer1Timer);
}

void TForm4::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!splashPending_) return;
  splashPending_ = false;
  Timer1->start();
}

void TForm4::Timer1Timer() {
  Timer1->stop();
  Button1->click();
}

void TForm4::Button1Click() {
  Timer1->stop();
  if (makeReady_ && !makeReady_()) {
    okWaiting_ = true;
    return;
  }
  okWaiting_ = false;
  accept();
  if (gameWindow_) {
    gameWindow_->show();
    handedOver_ = true;
  }
}

void TForm4::WaitedForGameWindow() {
  if (okWaiting_) Button1Click();
}

void TForm4::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (event->spontaneous()) return;
  // Shown again only as the about box, if at all: the pixels kept for its
  // window go until then (the next paint sizes them again).
  QTimer::singleShot(0, this, [this] {
    if (QBackingStore* pixels = backingStore(); pixels && !isVisible()) pixels->resize(QSize(1, 1));
  });
}

void TForm4::keyPressEvent(QKeyEvent* event) {
  // Keys typed just after "OK" that still come to the splash are the game's.
  if (handedOver_ && !isVisible() && gameWindow_ && gameWindow_->isVisible()) {
    HandOn(gameWindow_, event);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm4::reject() { Button1Click(); }

void TForm4::wwwLblClick() { OpenDocument(kWebAddress, this); }

void TForm4::mailLblClick() { OpenDocument(QString("mailto:") + kMailAddress, this); }

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == wwwLbl) wwwLblClick();
    if (watched == mailLbl) mailLblClick();
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quendrel::app
