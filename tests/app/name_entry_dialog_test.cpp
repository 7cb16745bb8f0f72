// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/name_entry_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace quendrel::app {
namespace {

// Runs action once the dialog is up, then AskName returns what Edit1 holds.
QString AskWhile(TForm3& form, std::function<void()> action) {
  // The timer has to be queued before AskName blocks; it fires from the event loop running inside
  // that call. The action must end the dialog, or AskName would not return.
  QTimer::singleShot(0, &form, [&form, action] {
    EXPECT_TRUE(form.isVisible() && form.isModal());
    action();
  });
  return form.AskName();
}

TEST(NameEntryDialogTest, ComponentsCarryTheirNamesAndTexts) {
  TForm3 form;
  EXPECT_EQ(form.objectName(), "Form3");
  EXPECT_EQ(form.windowTitle(), "Congratulations");
  EXPECT_EQ(form.Edit1, nullptr) << "made when first needed";
  form.BuildControls();
  EXPECT_EQ(form.size(), QSize(321, 234));
  EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), "You are a winner!");
  EXPECT_EQ(form.findChild<QLabel*>("Label2")->text(), "Please enter your &name");
  EXPECT_EQ(form.findChild<QLineEdit*>("Edit1"), form.Edit1);
  EXPECT_EQ(form.findChild<QPushButton*>("Button1")->text(), "OK");
  EXPECT_TRUE(form.Button1->isDefault());
  EXPECT_EQ(form.Edit1->text(), "");
}

TEST(NameEntryDialogTest, EditAcceptsNoEleventhCharacter) {
  TForm3 form;
  form.show();
  // Eleven characters are typed and the last one, the exclamation mark, is dropped.
  QTest::keyClicks(form.Edit1, "Tenletters!");
  EXPECT_EQ(form.Edit1->text(), "Tenletters");
}

TEST(NameEntryDialogTest, EnterConfirmsTheTypedNameWhichIsOfferedAgainNextTime) {
  TForm3 form;
  const QString first = AskWhile(form, [&form] {
    EXPECT_EQ(form.focusWidget(), form.Edit1);
    QTest::keyClicks(form.Edit1, "Mara");
    QTest::keyClick(form.Edit1, Qt::Key_Return);
  });
  EXPECT_EQ(first, "Mara");
  EXPECT_FALSE(form.isVisible());

  const QString second = AskWhile(form, [&form] {
    EXPECT_EQ(form.Edit1->text(), "Mara");
    EXPECT_EQ(form.focusWidget(), form.Edit1);
    form.Button1->click();
  });
  EXPECT_EQ(second, "Mara");
}

TEST(NameEntryDialogTest, ClosingTheWindowCountsLikeOk) {
  TForm3 form;
  const QString name = AskWhile(form, [&form] {
    form.Edit1->setText("Quinn");
    // Closing discards nothing: AskName still returns the text of the edit, so a caller cannot
    // tell it from OK.
    form.close();
  });
  EXPECT_EQ(name, "Quinn");
}

// The game ends while the box is open (a quit signal, the session ending):
// nobody answers. The result then takes the name confirmed last, or the
// player's login name while there is none; never the half-typed text, never
// an empty name.
TEST(NameEntryDialogTest, ABoxNobodyAnsweredGivesTheLastNameOrTheLoginName) {
  const QByteArray user = qgetenv("USER");
  auto interrupted = [](TForm3& form, const QString& typed) {
    const QString name = AskWhile(form, [&form, typed] {
      form.Edit1->setText(typed);
      form.EndUnanswered();
    });
    EXPECT_FALSE(form.isVisible());
    return name;
  };
  {
    qputenv("USER", "mara");
    TForm3 form;
    EXPECT_EQ(interrupted(form, ""), "mara");
    EXPECT_EQ(interrupted(form, "Zed"), "mara");
    const QString confirmed = AskWhile(form, [&form] {
      form.Edit1->setText("Quinn");
      form.Button1->click();
    });
    EXPECT_EQ(confirmed, "Quinn");
    EXPECT_EQ(interrupted(form, "Quinnie"), "Quinn");
    EXPECT_EQ(interrupted(form, ""), "Quinn");
  }
  {
    // A long login name is cut to what a slot holds.
    qputenv("USER", "bartholomew.longname");
    TForm3 form;
    EXPECT_EQ(interrupted(form, "x"), "bartholome");
  }
  qputenv("USER", user);
}

}  // namespace
}  // namespace quendrel::app
