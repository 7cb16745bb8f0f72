// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Help and the web and mail links never silently do nothing: help opens in
// the game's own window whatever the desktop has, and an address no program
// takes is shown to copy.
#include "app/shell_open.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "app/help_window.h"

#include <gtest/gtest.h>

namespace quendrel::app {
namespace {

// Drives OpenHelp and OpenDocument with a fake desktop opener, so a run starts no real browser or
// mail program. The opener notes each address in opened and answers with desktopHasAProgram, which
// a test clears to act as a desktop where nothing takes the address. What the player would see is
// then looked up among the application's top-level widgets by object name, through Shown.
struct ShellOpenTest : ::testing::Test {
  ShellOpenTest() {
    SetDesktopOpener([this](const QUrl& url) {
      opened << url;
      return desktopHasAProgram;
    });
  }
  ~ShellOpenTest() override {
    // The opener holds this fixture's address, so it is taken out before the fixture goes. Windows
    // left open would be found by the next test's Shown and upset its counts.
    SetDesktopOpener({});
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "HelpWindow" || w->objectName() == "AddressBox") delete w;
    }
  }
  template <typename T>
  QList<T*> Shown(const char* name) {
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // Only visible widgets count, so a window that was closed but not yet deleted is taken as
      // gone.
      if (w->objectName() == name && w->isVisible()) found << qobject_cast<T*>(w);
    }
    return found;
  }
  QList<QUrl> opened;
  bool desktopHasAProgram = true;
  QWidget window;
};

// Hands the path back so that a file can be written and named in one expression. The QFile closes
// as the function returns, so the bytes are on disk before the caller uses the path.
QString WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

TEST_F(ShellOpenTest, HelpOpensInTheGamesOwnWindowWhateverTheDesktopHas) {
  QTemporaryDir dir;
  const QString page = WriteFile(dir.filePath("index.htm"),
                                 "<html><head><title>Quendrel - Hilfe</title></head>"
                                 "<body><h1>How to play</h1></body></html>");
  for (const bool desktop : {true, false}) {
    desktopHasAProgram = desktop;
    OpenHelp(page, "Im Browser öffnen", &window);
    OpenHelp(page, "Im Browser öffnen", &window);  // asked again: the same window
    const QList<HelpWindow*> shown = Shown<HelpWindow>("HelpWindow");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0]->Browser()->toPlainText().contains("How to play"));
    EXPECT_EQ(shown[0]->windowTitle(), "Quendrel - Hilfe");
    // Checked before the button is pressed: showing the help must not have asked the desktop at
    // all, in either pass.
    EXPECT_TRUE(opened.isEmpty());

    // The browser is the player's choice.
    EXPECT_EQ(shown[0]->BrowserButton()->text(), "Im Browser öffnen");
    shown[0]->BrowserButton()->click();
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(page)});
    // The address goes to the opener in both passes; only when it answers false does the box
    // appear.
    EXPECT_EQ(Shown<QMessageBox>("AddressBox").size(), desktop ? 0 : 1);
    // The next pass again expects an empty record before its click.
    opened.clear();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "AddressBox") delete w;
    }
  }
}

TEST_F(ShellOpenTest, TheHelpWindowClosesWithEscapeAndCtrlW) {
  QTemporaryDir dir;
  const QString page = WriteFile(dir.filePath("index.htm"), "<html><body>Keys</body></html>");
  for (const QKeySequence keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    OpenHelp(page, "Open in the browser", &window);
    QList<HelpWindow*> shown = Shown<HelpWindow>("HelpWindow");
    ASSERT_EQ(shown.size(), 1);
    // Qt matches window shortcuts against the active window, so the help window is made active
    // before the keys are sent. They go to the text browser inside it, where a reader's focus
    // would be.
    QApplication::setActiveWindow(shown[0]);
    QTest::keySequence(shown[0]->Browser(), keys);
    QApplication::processEvents();
    EXPECT_TRUE(Shown<HelpWindow>("HelpWindow").isEmpty()) << keys.toString().toStdString();
  }
}

TEST_F(ShellOpenTest, TheHelpPageReadsOnlyFilesOfItsOwnFolder) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("help");
  const QString page = WriteFile(dir.filePath("help/index.htm"), "<html><body>Pictures</body></html>");
  WriteFile(dir.filePath("help/ball.png"), "inside");
  // This file exists, so an empty result for it below means a refusal and not a missing file.
  WriteFile(dir.filePath("outside.png"), "outside");
  OpenHelp(page, "Open in the browser", &window);
  const QList<HelpWindow*> shown = Shown<HelpWindow>("HelpWindow");
  ASSERT_EQ(shown.size(), 1);
  QTextBrowser* browser = shown[0]->Browser();
  const auto load = [&](const QString& name) {
    return browser->loadResource(QTextDocument::ImageResource, QUrl(name)).toByteArray();
  };
  EXPECT_EQ(load("ball.png"), "inside");
  EXPECT_EQ(load(QUrl::fromLocalFile(dir.filePath("help/ball.png")).toString()), "inside");
  // The last name starts from the page's folder: help/help/../../outside.png comes out at
  // outside.png, one level above the page. Reading /dev/zero to its end would never finish.
  for (const QString& name :
       {QString("../outside.png"), QUrl::fromLocalFile(dir.filePath("outside.png")).toString(),
        QString("file:///dev/zero"), QString("/dev/zero"), QString("https://example.com/x.png"),
        QString("help/../../outside.png")}) {
    EXPECT_TRUE(load(name).isEmpty()) << name.toStdString();
  }
}

TEST_F(ShellOpenTest, AnAddressNoProgramTakesIsShownToCopy) {
  OpenDocument("https://quendrel.example.org/", &window);
  // With a program to take it, the address is handed over once and no box appears.
  EXPECT_EQ(opened.size(), 1);
  EXPECT_TRUE(Shown<QMessageBox>("AddressBox").isEmpty());

  desktopHasAProgram = false;
  OpenDocument("mailto:support@quendrel.example.org", &window);
  const QList<QMessageBox*> boxes = Shown<QMessageBox>("AddressBox");
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0]->text().contains("mailto:support@quendrel.example.org"));
  EXPECT_TRUE(boxes[0]->textInteractionFlags() & Qt::TextSelectableByMouse);
}

}  // namespace
}  // namespace quendrel::app
