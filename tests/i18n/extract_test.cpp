// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Listing the texts of the windows with freshly numbered string ids.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "files/data_file.h"
#include "files/text_lines.h"
#include "i18n/extract.h"
#include "i18n/lookup.h"
#include "i18n/string_table.h"

namespace quendrel::i18n {
namespace {

// Builds small Qt windows, gives their widgets object names through Named, and compares the text
// lines extracted from them with lists written by hand. A line reads key=id=text: the id is "F",
// the window's digit, then a hex number that starts at 01 with the window's own caption. The names
// matter, since keys are made from them and an unnamed widget is left out. The last tests write
// such lines to disk and read them back, also when the write cannot succeed.
template <typename T>
T* Named(T* object, const QString& name) {
  object->setObjectName(name);
  return object;
}

TEST(ExtractWindow, ListsEntriesAndLinesEvenWhenEmptyButNoEmptyCaptions) {
  QWidget window;
  window.setObjectName("Form3");
  // The blank middle line must keep its place as Lines.1 with an id of its own, or "third" would
  // move from F304 to F303.
  auto* memo = Named(new QPlainTextEdit("first\n\nthird", &window), "Memo");
  // A label without text gives no line and uses up no number: the button after it takes F305,
  // right behind the memo's F304.
  Named(new QLabel(&window), "EmptyLabel");
  auto* button = Named(new QPushButton("OK", &window), "Button1");
  button->setToolTip("Closes");
  auto* combo = Named(new QComboBox(&window), "Box");
  combo->addItems({"one", ""});
  auto* list = Named(new QTreeWidget(&window), "Keys");
  list->setHeaderLabels({"Action", "Key"});
  new QTreeWidgetItem(list, {"Drop", "Space"});
  new QWidget(&window);  // unnamed: no component
  // An empty memo gives no line at all, unlike an empty line inside a memo that has text.
  Named(new QPlainTextEdit(&window), "EmptyMemo");
  // The window has no title, so no line carries F301, yet the number stays reserved and the memo
  // starts at F302. The tree's items are numbered before its column headers, though the headers
  // were set first.
  const QStringList expected{
      "Form3.Memo.Lines.0=F302=first",
      "Form3.Memo.Lines.1=F303=",
      "Form3.Memo.Lines.2=F304=third",
      "Form3.Button1.Caption=F305=OK",
      "Form3.Button1.Hint=F306=Closes",
      "Form3.Box.Items.0=F307=one",
      "Form3.Box.Items.1=F308=",
      "Form3.Keys.Items.0.Caption=F309=Drop",
      "Form3.Keys.Columns.0.Caption=F30A=Action",
      "Form3.Keys.Columns.1.Caption=F30B=Key",
  };
  EXPECT_EQ(ExtractWindow(&window, 3), expected);
  EXPECT_EQ(memo->blockCount(), 3);
}

// Qt derives an action's tool tip from its text when none is set, so MenuPlay answers with one
// too. Listing it as a hint would add a line and push Pause from F403 to F404.
TEST(ExtractWindow, MenuItemsHaveAHintOnlyWhenOneWasGiven) {
  QWidget window;
  window.setObjectName("Form4");
  window.setWindowTitle("About");
  auto* menu = Named(new QMenu(&window), "PopupMenu1");
  Named(menu->addAction("&Play..."), "MenuPlay");
  Named(menu->addAction("Pause"), "MenuPause")->setToolTip("Pauses the game");
  const QStringList expected{"Form4.Caption=F401=About", "Form4.MenuPlay.Caption=F402=&Play...",
                             "Form4.MenuPause.Caption=F403=Pause",
                             "Form4.MenuPause.Hint=F404=Pauses the game"};
  EXPECT_EQ(ExtractWindow(&window, 4), expected);
}

TEST(ExtractWindow, NumbersGrowBeyondTwoHexDigits) {
  QWidget window;
  window.setObjectName("Form3");
  QStringList lines;
  for (int n = 0; n < 300; ++n) lines << QString::number(n);
  Named(new QPlainTextEdit(lines.join('\n'), &window), "Memo");
  const QStringList extracted = ExtractWindow(&window, 3);
  ASSERT_EQ(extracted.size(), 300);
  for (int n = 0; n < 300; ++n) {
    // Line n has number n + 2, as 01 belongs to the caption. The number is padded to two digits
    // but not cut: n = 253 gives F3FF and n = 254 gives F3100.
    const QString id = "F3" + QString::number(n + 2, 16).toUpper().rightJustified(2, '0');
    EXPECT_EQ(extracted[n], QString("Form3.Memo.Lines.%1=%2=%1").arg(n).arg(id));
  }
}

TEST(ExtractWindow, FollowsTheDesignedOrderWithItsPlacesAndAddsNewComponentsAfter) {
  // The bitmap store's design: one pruned text, then the message table.
  QWidget window;
  window.setObjectName("bmpForm");
  // Created first but expected last, so that creation order cannot pass for the designed order.
  Named(new QLabel("added later", &window), "NewLabel");
  Named(new QPlainTextEdit("a\nb", &window), "MessagesMemo");
  // F501 is the caption's and F502 stays with the pruned text, so the memo starts at F503. The new
  // label takes the next number after the memo, F505.
  const QStringList expected{"bmpForm.MessagesMemo.Lines.0=F503=a", "bmpForm.MessagesMemo.Lines.1=F504=b",
                             "bmpForm.NewLabel.Caption=F505=added later"};
  EXPECT_EQ(ExtractWindow(&window, 5), expected);
}

TEST(ExtractWindows, GiveEachWindowItsDigitInListOrder) {
  QWidget windows[3];
  const char* names[] = {"Form1", "Form2", "Form3"};
  QList<QWidget*> list;
  for (int i = 0; i < 3; ++i) {
    windows[i].setObjectName(names[i]);
    windows[i].setWindowTitle(QString("Window %1").arg(i + 1));
    list << &windows[i];
  }
  EXPECT_EQ(ExtractWindows(list), (QStringList{"Form1.Caption=F101=Window 1", "Form2.Caption=F201=Window 2",
                                               "Form3.Caption=F301=Window 3"}));
}

TEST(CaptionList, NamesEachComponentWithItsCaption) {
  QMainWindow form1;
  form1.setObjectName("Form1");
  auto* client = Named(new QWidget(&form1), "ClientArea");
  form1.setCentralWidget(client);
  Named(new QLabel("Pause ", client), "PausedLabel");
  Named(new QPushButton("Start", client), "start");
  QMenu* popup = Named(new QMenu(&form1), "PopupMenu1");
  Named(popup->addAction("Play/Stop"), "MenuPlay");
  // A component without a caption, here the client area and the popup menu, still gives an empty
  // line. The trailing blank of "Pause " is kept before the semicolon.
  EXPECT_EQ(CaptionList(&form1),
            (QStringList{"", "PausedLabel.Pause ;", "start.Start;", "", "MenuPlay.Play/Stop;"}));
}

TEST(WriteLines, WritesUtf8AndReportsFailure) {
  QTemporaryDir dir;
  const QString path = dir.filePath("langdef.txt");
  const QStringList lines{"Form2.Label3.Caption=F205=Français", "Form1.N3.Caption=F116=Дополнительно",
                          "x=F101="};
  ASSERT_TRUE(WriteLines(path, lines));
  EXPECT_EQ(files::ReadLines(path, files::kTextFileCap, files::LineEnds::Any), lines);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The literal is split because "a" is a hex digit and would otherwise be read as part of the
  // \xa7 escape.
  EXPECT_TRUE(
      file.readAll().contains("Fran\xc3\xa7"
                              "ais"));
  // The folder "missing" does not exist, so the file cannot be created there.
  EXPECT_FALSE(WriteLines(dir.filePath("missing/langdef.txt"), lines));
}

// A write the disk refuses (here a file size limit, as a full disk would)
// is reported and leaves the older file as it was.
TEST(WriteLines, AWriteThatFailsIsReportedAndLeavesTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("langdef.txt");
  const QStringList old{"Form1.Caption=F101=Old"};
  ASSERT_TRUE(WriteLines(path, old));
  // The size limit and the ignored signal hold for the whole process, so they are set in a child
  // and end with it.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit return an
    // error that WriteLines can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit { 64, 64 };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // This line alone takes 219 bytes, well over the limit of 64. The child exits with 0 when
    // WriteLines reports the failure, and _exit keeps it from running the parent's exit handlers.
    const QStringList lines{"Form1.Caption=F101=" + QString(200, u'x')};
    ::_exit(WriteLines(path, lines) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit code to judge, so that case stops the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut write was taken for a whole one";
  EXPECT_EQ(files::ReadLines(path, files::kTextFileCap, files::LineEnds::Any), old);
}

}  // namespace
}  // namespace quendrel::i18n
