// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Form3: "Congratulations", asks a winner for a name for the best scores.
// Edit1 is never cleared, so the name entered last is offered again. The
// controls are made when the dialog first shows (or BuildControls is called):
// most runs never ask.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quendrel::app {

class TForm3 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm3(QWidget* parent = nullptr);

  // Gives controls made after a language was applied its texts (and a
  // LanguageChange event); set at the game window's creation.
  void setTranslator(std::function<void()> translate) { translate_ = std::move(translate); }
  // Makes the controls, once; they are null until then.
  void BuildControls();

  // Shows the dialog modally and returns the text of Edit1 when the player
  // closes it, by "OK" or in any other way. When the dialog is ended
  // unanswered (EndUnanswered) the name confirmed last is returned instead,
  // or while there is none (or it was empty) the player's login name, cut to
  // what a best-scores slot holds.
  QString AskName();
  // Closes an open dialog without an answer: the program ends (a quit
  // signal, the session ending) while it asks.
  void EndUnanswered();

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;

 public slots:
  // Makes the controls first.
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;
  // A language applied: the dialog grows where the new texts need it.
  void changeEvent(QEvent* event) override;

 private:
  void Button1Click();
  void FitToTexts();

  QString lastName_;  // the name confirmed last
  std::function<void()> translate_;
  bool unanswered_ = false;
};

}  // namespace quendrel::app
