// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Form3: "Congratulations", asks a winner for a name for the best scores.
// Edit1 is never cleared, so the name entered last is offered again.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quendrel::app {

class TForm3 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm3(QWidget* parent = nullptr);

  // Shows the dialog modally and returns the text of Edit1 when the player
  // closes it, by "OK" or in any other way. When the dialog is ended
  // unanswered (EndUnanswered) the name confirmed last is returned instead,
  // or while there is none (or it was empty) the player's login name, cut to
  // what a best-scores slot holds.
  QString AskName();
  // Closes an open dialog without an answer: the program ends (a quit
  // signal, the session ending) while it asks.
  void EndUnanswered();

  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* Edit1;
  QPushButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  // A language applied: the dialog grows where the new texts need it.
  void changeEvent(QEvent* event) override;

 private:
  void Button1Click();
  void FitToTexts();

  QString lastName_;  // the name confirmed last
  bool unanswered_ = false;
};

}  // namespace quendrel::app
