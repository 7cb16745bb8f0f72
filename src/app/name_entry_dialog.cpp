// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/name_entry_dialog.h"

#include "render/fonts.h"
#include "scores/name_validator.h"
#include "scores/score_table.h"
#include "ui/accessible_names.h"
#include "ui/plain_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>

namespace quendrel::app {
namespace {

constexpr int kWidth = 321;
constexpr int kHeight = 234;
constexpr int kEditWidth = 220;
const QColor kTeal(0, 128, 128);

QLabel* MakeLabel(QWidget* parent, const char* objectName, const QString& text, int pixelSize) {
  QLabel* label = ui::NewLabel(text, parent, objectName);
  label->setFont(render::SerifFont(pixelSize, true, true));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The player's login name, cut between characters to fit a slot's name bytes.
QString LoginName() {
  QString name = qEnvironmentVariable("USER");
  if (name.isEmpty()) name = qEnvironmentVariable("LOGNAME");
  if (name.isEmpty()) {
    if (const passwd* entry = ::getpwuid(::geteuid())) name = QString::fromLocal8Bit(entry->pw_name);
  }
  while (!scores::NameFits(name)) name.chop(1);
  return name;
}

}  // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
  setObjectName("Form3");
  setWindowTitle("Congratulations");
  // An ordinary sizeable frame with the usual title-bar buttons.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
}

void TForm3::BuildControls() {
  if (Label1) return;
  Label1 = MakeLabel(this, "Label1", "You are a winner!", 35);
  QPalette palette = Label1->palette();
  palette.setColor(QPalette::WindowText, kTeal);
  Label1->setPalette(palette);
  Label1->setWordWrap(true);
  Label2 = MakeLabel(this, "Label2", "Please enter your &name", 29);
  Label2->setWordWrap(true);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  // Ten letters, each of up to a few units; the validator counts the letters.
  Edit1->setMaxLength(scores::kMaxNameUnits);
  Edit1->setValidator(new scores::TNameValidator(Edit1));
  Edit1->setFont(render::SerifFont(20, true, false));
  Edit1->setFixedWidth(kEditWidth);
  // The request names the name box, for screen readers and its mnemonic.
  Label2->setBuddy(Edit1);

  Button1 = new QPushButton("OK", this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Label2);
  layout->addWidget(Edit1, 0, Qt::AlignHCenter);
  layout->addWidget(Button1, 0, Qt::AlignHCenter);
  ui::NameFieldsByLabels(this);
  // The new controls take the language in use; its LanguageChange event
  // fits the dialog to them.
  if (translate_) {
    translate_();
  } else {
    FitToTexts();
  }
}

void TForm3::setVisible(bool visible) {
  if (visible) BuildControls();
  QDialog::setVisible(visible);
}

void TForm3::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && Label1) FitToTexts();
}

// The designed size, taller where the wrapped texts need more lines, wider
// only for a word longer than the designed width.
void TForm3::FitToTexts() {
  // Drops the sizes the layout has cached, which may still belong to the previous texts.
  layout()->invalidate();
  // A minimum of 300 gives the designed 321, a long word needing 400 gives 400. The height is
  // asked for at that final width, since wrapping depends on it.
  const int width = std::max(kWidth, layout()->totalMinimumSize().width());
  resize(width, std::max(kHeight, layout()->totalHeightForWidth(width)));
}

QString TForm3::AskName() {
  unanswered_ = false;
  exec();
  if (unanswered_) return lastName_.isEmpty() ? LoginName() : lastName_;
  lastName_ = Edit1->text();
  return lastName_;
}

void TForm3::EndUnanswered() {
  if (!isVisible()) return;
  unanswered_ = true;
  reject();
}

void TForm3::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, such as restoring a minimised window; the
  // dialog then keeps its place and the player's selection.
  if (event->spontaneous()) return;
  if (const QScreen* screen = this->screen()) {
    // Puts centre on centre: with 1920 by 1080 available and a 321 by 234 dialog, (959, 539) minus
    // (160, 116) moves it to (799, 423).
    move(screen->availableGeometry().center() - rect().center());
  }
  // The last name is offered again, selected: Enter keeps it, typing replaces it.
  Edit1->setFocus();
  Edit1->selectAll();
}

void TForm3::Button1Click() { accept(); }

}  // namespace quendrel::app
