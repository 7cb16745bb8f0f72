// Help and the web and mail links never silently do nothing: without a
// desktop program for them the game shows the page itself, or the address.
#include "app/shell_open.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace quendrel::app {
namespace {

// Puts a recording opener in place of the desktop, so no outside program starts.
// desktopHasAProgram is the answer it gives; false makes the game show the page or address itself.
struct ShellOpenTest : ::testing::Test {
  ShellOpenTest() {
    SetDesktopOpener([this](const QUrl& url) {
      opened << url;
      return desktopHasAProgram;
    });
  }
  ~ShellOpenTest() override {
    // The opener captures this fixture and has to go before its members do. Windows left by a test
    // are deleted so that the next one does not count them.
    SetDesktopOpener({});
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "HelpBrowser" || w->objectName() == "AddressBox") delete w;
    }
  }
  template <typename T>
  QList<T*> Shown(const char* name) {
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // Hidden windows are not counted. An object of another type under this name would enter the
      // list as a null pointer.
      if (w->objectName() == name && w->isVisible()) found << qobject_cast<T*>(w);
    }
    return found;
  }
  QList<QUrl> opened;
  bool desktopHasAProgram = true;
  QWidget window;
};

TEST_F(ShellOpenTest, HelpOpensWithTheDesktopOrInTheGamesOwnWindow) {
  QTemporaryDir dir;
  const QString page = dir.filePath("index.htm");
  QFile file(page);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<html><body><h1>How to play</h1></body></html>");
  // Closed first, so that the page is complete on disk when it is opened.
  file.close();

  OpenHelp(page, &window);
  EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(page)});
  EXPECT_TRUE(Shown<QTextBrowser>("HelpBrowser").isEmpty());

  desktopHasAProgram = false;
  OpenHelp(page, &window);
  OpenHelp(page, &window);  // asked again: the same window
  const QList<QTextBrowser*> browsers = Shown<QTextBrowser>("HelpBrowser");
  // Two calls and one browser prove that the window is reused.
  ASSERT_EQ(browsers.size(), 1);
  EXPECT_TRUE(browsers[0]->toPlainText().contains("How to play"));
}

TEST_F(ShellOpenTest, AnAddressNoProgramTakesIsShownToCopy) {
  OpenDocument("https://quendrel.example.org/", &window);
  EXPECT_EQ(opened.size(), 1);
  EXPECT_TRUE(Shown<QMessageBox>("AddressBox").isEmpty());

  desktopHasAProgram = false;
  OpenDocument("mailto:support@quendrel.example.org", &window);
  const QList<QMessageBox*> boxes = Shown<QMessageBox>("AddressBox");
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0]->text().contains("mailto:support@quendrel.example.org"));
  // The address can be copied only if the box lets its text be selected.
  EXPECT_TRUE(boxes[0]->textInteractionFlags() & Qt::TextSelectableByMouse);
}

}  // namespace
}  // namespace quendrel::app
