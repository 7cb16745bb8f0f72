// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Applying languages to windows: small stand-ins of the five translated
// windows with a control of every kind the translation tables reach.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

#include "i18n/languages.h"
#include "i18n/lookup.h"
#include "i18n/string_table.h"
#include "i18n/translate.h"
#include "i18n/window_texts.h"

#include "../ui/shown_text.h"

namespace quendrel::i18n {
namespace {

// Builds small windows that carry the built-in English wording, applies languages to them and
// checks which of the shown texts changed. FakeWindows gives its controls the object names that
// the table keys use, Shown turns them into a map of texts, and Changes and Describe reduce two
// such maps to one string to compare. ProgramFolder holds the language files; they must be written
// before FindLanguages looks, because ApplyLanguage takes an index into the list of found
// languages. The last tests skip the files and hand mapping and active lines straight to the
// translating functions.
QString Designed(const char* key) {
  for (const StringRow& row : StringTable())
    if (QString::fromUtf8(row.key) == key) return QString::fromUtf8(row.english);
  ADD_FAILURE() << "no row for " << key;
  return {};
}

// Returns the pointer with its own type, so a control can be made, named and used further in one
// expression. The name is the middle part of a key: "start" in "Form1.start.Caption".
template <typename T>
T* Named(T* object, const char* name) {
  object->setObjectName(name);
  return object;
}

// The position in this list is the line number in the key, so "Lines.2" is the third entry and the
// blank entries must stay to keep "Lines.7" at index 7.
QStringList DesignedMessages() {
  return {"", "", Designed("bmpForm.MessagesMemo.Lines.2"), "", "",
          "", "", Designed("bmpForm.MessagesMemo.Lines.7")};
}

// The five windows are plain members without a parent, and the controls made with new are freed by
// the window or control that owns them. A QApplication must exist before one of these is made.
// Translating changes the controls in place, so a test that needs the designed wording starts from
// a new object.
struct FakeWindows {
  FakeWindows() {
    Named(&form1, "Form1")->setWindowTitle("Quendrel - ");
    auto* client = Named(new QWidget(&form1), "ClientArea");
    form1.setCentralWidget(client);
    Named(new QLabel(Designed("Form1.PausedLabel.Caption"), client), "PausedLabel");
    Named(new QPushButton(Designed("Form1.start.Caption"), client), "start");
    QMenu* game = Named(form1.menuBar()->addMenu(Designed("Form1.Game1.Caption")), "Game1");
    Named(game->addAction(Designed("Form1.StartStop1.Caption")), "StartStop1");
    QMenu* scores = Named(form1.menuBar()->addMenu(Designed("Form1.Scores1.Caption")), "Scores1");
    // Hidden on purpose: the F146 case below expects a menu item to get its text even while it is
    // not visible.
    Named(scores->addAction(Designed("Form1.WorldBestScores1.Caption")), "WorldBestScores1")
        ->setVisible(false);
    // This menu hangs on the window alone, not on the menu bar, so its items are reached only as
    // descendants of Form1.
    QMenu* popup = Named(new QMenu(&form1), "PopupMenu1");
    Named(popup->addAction(Designed("Form1.MenuPlay.Caption")), "MenuPlay");

    Named(&form2, "Form2")->setWindowTitle(Designed("Form2.Caption"));
    auto* pages = Named(new QTabWidget(&form2), "PageControl1");
    // The page is made without a parent. addTab hands it to the tab widget, which makes its labels
    // descendants of Form2 and lets findChildren reach them.
    auto* scorePage = Named(new QWidget, "ScoreTabSheet");
    pages->addTab(scorePage, Designed("Form2.ScoreTabSheet.Caption"));
    Named(new QLabel(Designed("Form2.Label3.Caption"), scorePage), "Label3");
    Named(new QLabel(Designed("Form2.Label4.Caption"), scorePage), "Label4");
    auto* optionPage = Named(new QWidget, "OptionTabSheet");
    pages->addTab(optionPage, Designed("Form2.OptionTabSheet.Caption"));
    Named(new QGroupBox(Designed("Form2.GroupBox2.Caption"), optionPage), "GroupBox2");
    Named(new QToolButton(optionPage), "GSP1")->setText(Designed("Form2.GSP1.Caption"));
    auto* colours = Named(new QComboBox(optionPage), "ColorCB1");
    // The order matters: the entry's index is the last number of its key, so "Items.1" has to be
    // added second.
    for (const char* key : {"Form2.ColorCB1.Items.0", "Form2.ColorCB1.Items.1", "Form2.ColorCB1.Items.2"})
      colours->addItem(Designed(key));
    Named(new QLabel(Designed("Form2.Label12.Caption"), optionPage), "Label12");
    auto* keys = Named(new QTreeWidget(optionPage), "KeyList");
    keys->setHeaderLabels({Designed("Form2.KeyList.Columns.0.Caption"),
                           Designed("Form2.KeyList.Columns.1.Caption"),
                           Designed("Form2.KeyList.Columns.2.Caption")});
    // The key names a row and stands for its first column only: "Items.1.Caption" is row 1, column
    // 0. "Left" and the empty text fill the other columns and have no key here.
    for (const char* key : {"Form2.KeyList.Items.0.Caption", "Form2.KeyList.Items.1.Caption",
                            "Form2.KeyList.Items.2.Caption", "Form2.KeyList.Items.3.Caption"})
      new QTreeWidgetItem(keys, {Designed(key), "Left", ""});

    Named(&form3, "Form3")->setWindowTitle(Designed("Form3.Caption"));
    Named(new QLabel(Designed("Form3.Label1.Caption"), &form3), "Label1");
    Named(new QLabel(Designed("Form3.Label2.Caption"), &form3), "Label2");

    Named(&form4, "Form4");
    Named(new QLabel("Version 1.4", &form4), "VersionLbl");
    Named(new QPushButton("OK", &form4), "Button1");

    Named(&bmpForm, "bmpForm");
    Named(new QPlainTextEdit(DesignedMessages().join('\n'), &bmpForm), "MessagesMemo");
  }
  // The pointers lead into this object and are valid only as long as it lives.
  QList<QWidget*> List() { return {&form1, &form2, &form3, &form4, &bmpForm}; }

  QMainWindow form1;
  QDialog form2;
  QDialog form3;
  QWidget form4;
  QWidget bmpForm;
};

// Every text the windows show, read straight from the controls:
// "window.component/what" -> text.
QMap<QString, QString> Shown(const QList<QWidget*>& windows) {
  QMap<QString, QString> shown;
  for (QWidget* window : windows) {
    const QString w = window->objectName() + '.';
    shown[window->objectName() + "/title"] = window->windowTitle();
    // findChildren goes through all levels, so controls on tab pages and actions inside menus are
    // included. The checks that follow are separate, not else-branches, since one object can match
    // several: a QMenu is also a QWidget and yields both a tip and a title.
    for (QObject* o : window->findChildren<QObject*>()) {
      const QString c = w + o->objectName();
      // Unnamed objects of one window would overwrite each other under the same key, and names
      // starting with "qt_" are those Qt gives to its own inner parts.
      if (o->objectName().isEmpty() || o->objectName().startsWith("qt_")) continue;
      if (auto* x = qobject_cast<QWidget*>(o)) shown[c + "/tip"] = x->toolTip();
      if (auto* x = qobject_cast<QLabel*>(o)) shown[c + "/text"] = x->text();
      if (auto* x = qobject_cast<QAbstractButton*>(o)) shown[c + "/text"] = x->text();
      if (auto* x = qobject_cast<QAction*>(o)) shown[c + "/text"] = x->text();
      if (auto* x = qobject_cast<QMenu*>(o)) shown[c + "/title"] = x->title();
      if (auto* x = qobject_cast<QGroupBox*>(o)) shown[c + "/title"] = x->title();
      if (auto* x = qobject_cast<QPlainTextEdit*>(o)) shown[c + "/text"] = x->toPlainText();
      if (auto* x = qobject_cast<QComboBox*>(o))
        for (int i = 0; i < x->count(); ++i) shown[c + "/item" + QString::number(i)] = x->itemText(i);
      if (auto* x = qobject_cast<QTabWidget*>(o))
        for (int i = 0; i < x->count(); ++i) shown[c + "/tab" + QString::number(i)] = x->tabText(i);
      if (auto* x = qobject_cast<QTreeWidget*>(o)) {
        for (int i = 0; i < x->topLevelItemCount(); ++i)
          for (int k = 0; k < x->columnCount(); ++k)
            shown[c + "/item" + QString::number(i) + "." + QString::number(k)] = x->topLevelItem(i)->text(k);
        for (int k = 0; k < x->columnCount(); ++k)
          shown[c + "/column" + QString::number(k)] = x->headerItem()->text(k);
      }
    }
  }
  return shown;
}

// The texts that differ from `before`.
QMap<QString, QString> Changes(const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
  // Walks the keys of `after` only, so a text that has disappeared is not listed. A new key counts
  // unless its text is empty, because value() gives an empty string for an unknown key. The
  // callers compare snapshots of the same windows.
  QMap<QString, QString> changes;
  for (auto it = after.begin(); it != after.end(); ++it)
    if (before.value(it.key()) != it.value()) changes[it.key()] = it.value();
  return changes;
}

// QMap iterates in key order, so equal maps give equal strings however they were filled, and no
// changes give "". One entry reads: Form1.Game1/title = "&Spiel". A std::string also lets a failed
// comparison print readable text.
std::string Describe(const QMap<QString, QString>& texts) {
  QStringList lines;
  for (auto it = texts.begin(); it != texts.end(); ++it) lines << it.key() + " = \"" + it.value() + '"';
  return lines.join("; ").toStdString();
}

// A scratch program folder whose "lang" folder the tests fill.
struct ProgramFolder {
  ProgramFolder() { QDir(dir.path()).mkdir("lang"); }
  // Ends in a slash, which is the form in which FindLanguages and ApplyLanguage receive the folder
  // in these tests.
  QString path() const { return dir.path() + '/'; }
  QString FilePath(const QString& name) const { return dir.path() + "/lang/" + name; }
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile file(FilePath(name));
    // A failed ASSERT leaves only Write, and the calling test runs on. The file is flushed and
    // closed when `file` goes out of scope, so it is complete once Write returns.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // The found-language line index of a file.
  int IndexOf(const QStringList& found, const QString& file) const {
    // A found line ends in "=" and the file name, as in "Fr=ench=x.lng". Including the "=" keeps
    // "t.lng" from matching a file such as "part.lng". Without a match the test fails and gets -1,
    // which is no valid index.
    for (int i = 0; i < found.size(); ++i)
      if (found[i].endsWith('=' + file)) return i;
    ADD_FAILURE() << file.toStdString() << " not offered";
    return -1;
  }
  // Deletes the folder and its files when the ProgramFolder is destroyed.
  QTemporaryDir dir;
};

// A whole language made from the English table, every text marked.
QByteArray MarkedLanguage(const QString& name, const QString& mark, const QString& leftOut = {}) {
  // With the name "Part", the mark "Teil " and F205 left out, the file starts with "lang=Part" and
  // then gives each row but F205 as its id, "=", "Teil " and the English text. The default for
  // leftOut is an empty string, which equals no id, so nothing is dropped.
  QString text = "lang=" + name + "\r\n";
  for (const StringRow& row : StringTable())
    if (row.id != leftOut) text += QString(row.id) + '=' + mark + QString::fromUtf8(row.english) + "\r\n";
  return text.toLatin1();
}

// `body` comes without the "lang" line, which the test puts in front. `changes` is the complete
// set of differences: a text that changes without being listed fails the case just as a missing
// change does.
struct ApplyCase {
  const char* what;
  QByteArray body;
  QMap<QString, QString> changes;
};

TEST(ApplyLanguage, ChangesExactlyTheTextsTheFileGives) {
  // 60 times 12 characters plus "Ende" makes 724, enough to show a text that is cut off on the
  // way.
  const QString longText = QString("Lange Zeile ").repeated(60) + "Ende";
  QStringList messages = DesignedMessages();
  // F505 belongs to "Lines.2". The memo is recorded as one text, so the expected value is the
  // whole list with just this line replaced.
  messages[2] = "Spiel beenden?";
  const ApplyCase cases[] = {
      {"a file with only F117", "F117=&Spiel\n", {{"Form1.Game1/title", "&Spiel"}}},
      {"blanks around id and text", " \tF117 \t=  &Spiel  \t\r\n", {{"Form1.Game1/title", "&Spiel"}}},
      {"empty texts change nothing", "F205=\nF206=  \t\n", {}},
      {"ids compare with case", "f117=klein\n", {}},
      {"the first of equal ids wins", "F205=Erster\nF205=Zweiter\n", {{"Form2.Label3/text", "Erster"}}},
      {"lines ending in CR alone",
       "F117=Spiel\rF205=Nom\r",
       {{"Form1.Game1/title", "Spiel"}, {"Form2.Label3/text", "Nom"}}},
      {"a very long text is applied whole",
       "F261=" + longText.toLatin1() + "\n",
       {{"Form2.Label12/text", longText}}},
      {"a text may contain '='", "F302=a=b\n", {{"Form3.Label1/text", "a=b"}}},
      {"a line of the message list",
       "F505=Spiel beenden?\n",
       {{"bmpForm.MessagesMemo/text", messages.join('\n')}}},
      {"list entries, list-view items and columns",
       "F23F=Zwei\nF264=Rechts\nF268=Standard\n",
       {{"Form2.ColorCB1/item0", "Zwei"},
        {"Form2.KeyList/item1.0", "Rechts"},
        {"Form2.KeyList/column1", "Standard"}}},
      {"window caption, tab page, group box, tool button",
       "F201=Optionen\nF204=&Bestenliste\nF211=Farben\nF236=Aufstapeln\n",
       {{"Form2/title", "Optionen"},
        {"Form2.PageControl1/tab0", "&Bestenliste"},
        {"Form2.GroupBox2/title", "Farben"},
        {"Form2.GSP1/text", "Aufstapeln"}}},
      {"hidden menu item and pop-up menu item",
       "F146=&Weltweit\nF10A=Spielen\n",
       {{"Form1.WorldBestScores1/text", "&Weltweit"}, {"Form1.MenuPlay/text", "Spielen"}}},
  };
  // Folder and windows are made anew for each case, because a wording once applied stays in the
  // controls and would show up in the next case.
  for (const ApplyCase& c : cases) {
    ProgramFolder folder;
    folder.Write("t.lng", "lang=Test\n" + c.body);
    FakeWindows windows;
    const QMap<QString, QString> before = Shown(windows.List());
    const QStringList found = FindLanguages(folder.path());
    ApplyLanguage(folder.IndexOf(found, "t.lng"), found, windows.List(), folder.path());
    EXPECT_EQ(Describe(Changes(before, Shown(windows.List()))), Describe(c.changes)) << c.what;
  }
}

// Label3 has the id F205, which part.lng leaves out. It therefore keeps "Voll " from the first
// language while Label4 and Form3's Label2 move on to "Teil ". This shows that a language is laid
// over what the windows show at the moment, not over the designed texts.
TEST(ApplyLanguage, AMissingIdKeepsTheEarlierWordingUntilTheDefaultRestoresIt) {
  ProgramFolder folder;
  folder.Write("full.lng", MarkedLanguage("Full", "Voll "));
  folder.Write("part.lng", MarkedLanguage("Part", "Teil ", "F205"));
  FakeWindows windows;
  const QMap<QString, QString> designed = Shown(windows.List());
  const QStringList found = FindLanguages(folder.path());

  ApplyLanguage(folder.IndexOf(found, "full.lng"), found, windows.List(), folder.path());
  EXPECT_EQ(Shown(windows.List())["Form2.Label3/text"], "Voll " + designed["Form2.Label3/text"]);
  ApplyLanguage(folder.IndexOf(found, "part.lng"), found, windows.List(), folder.path());
  const QMap<QString, QString> partly = Shown(windows.List());
  EXPECT_EQ(partly["Form2.Label3/text"], "Voll " + designed["Form2.Label3/text"]);
  EXPECT_EQ(partly["Form2.Label4/text"], "Teil " + designed["Form2.Label4/text"]);
  EXPECT_EQ(partly["Form3.Label2/text"], "Teil " + designed["Form3.Label2/text"]);

  // Index 0 is the default entry. It must bring back the designed wording in full, including
  // Label3, which still carries a text from two languages ago.
  ApplyLanguage(0, found, windows.List(), folder.path());
  EXPECT_EQ(Describe(Changes(designed, Shown(windows.List()))), "");
}

// Both cases end in a LanguageError whose message holds the name of the file that could not be
// read. In the first, "Fr=ench=x.lng" is split at its first "=", which leaves "ench=x.lng" as the
// file name, and the folder holds no such file.
TEST(ApplyLanguage, AFileThatCannotBeReadChangesNothingAndNamesTheFile) {
  const struct {
    const char* what;
    const char* file;
    QByteArray contents;
    bool removeAfterFinding;
    QString named;  // what the message must name
  } cases[] = {
      {"display name containing '='", "x.lng", "lang=Fr=ench\nF117=Jeu\n", false, "ench=x.lng"},
      {"file removed after it was found", "y.lng", "lang=Gone\nF117=Weg\n", true, "y.lng"},
  };
  for (const auto& c : cases) {
    ProgramFolder folder;
    folder.Write(c.file, c.contents);
    FakeWindows windows;
    const QMap<QString, QString> before = Shown(windows.List());
    // A name with "=" is no longer offered; a list from elsewhere may still hold one.
    const QStringList found =
        QString(c.file) == "x.lng" ? QStringList{"Default", "Fr=ench=x.lng"} : FindLanguages(folder.path());
    // The default and one language, so index 1 below is the entry under test.
    ASSERT_EQ(found.size(), 2) << c.what;
    // Must come after the list is made, otherwise the file would not be in it.
    if (c.removeAfterFinding) QFile::remove(folder.FilePath(c.file));
    try {
      ApplyLanguage(1, found, windows.List(), folder.path());
      // Reached only when ApplyLanguage returns normally, which would mean the failure went
      // unnoticed.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const LanguageError& error) {
      EXPECT_TRUE(error.Message().contains(c.named)) << c.what << ": " << error.Message().toStdString();
    }
    // The windows must be as before: the error has to arise before the first text is replaced.
    EXPECT_EQ(Describe(Changes(before, Shown(windows.List()))), "") << c.what;
  }
}

TEST(TranslateWindow, HintsAreToolTipsOfControlsAndMenuItems) {
  FakeWindows windows;
  auto* gsp1 = windows.form2.findChild<QToolButton*>("GSP1");
  auto* menuPlay = windows.form1.findChild<QAction*>("MenuPlay");
  // Each hint goes from key to id to text: "Form2.GSP1.Hint" gives F2F0, and F2F0 gives "Few
  // colours, low score". Both lists are handed in directly, so no language file takes part.
  const QStringList mapping{"Form2.GSP1.Hint=F2F0", "Form1.MenuPlay.Hint=F1F0"};
  const QStringList active{"F2F0=Few colours, low score", "F1F0=Starts or stops a game"};
  TranslateWindows(windows.List(), mapping, active);
  EXPECT_EQ(gsp1->toolTip(), "Few colours, low score");
  EXPECT_EQ(menuPlay->toolTip(), "Starts or stops a game");
  // The mapping has no line for this caption, so setting the hint must leave the item's text
  // alone.
  EXPECT_EQ(menuPlay->text(), Designed("Form1.MenuPlay.Caption"));
}

// A hint that looks like markup shows as written, and reads back as written.
TEST(TranslateWindow, AHintWithMarkupShowsAndReadsBackAsWritten) {
  FakeWindows windows;
  auto* gsp1 = windows.form2.findChild<QToolButton*>("GSP1");
  auto* menuPlay = windows.form1.findChild<QAction*>("MenuPlay");
  const QString bold = "<b>Few</b> colours & a low score";
  const QString picture = "<img src=\"file:///nowhere/picture.png\"> starts";
  TranslateWindows(windows.List(), {"Form2.GSP1.Hint=F2F0", "Form1.MenuPlay.Hint=F1F0"},
                   {"F2F0=" + bold, "F1F0=" + picture});
  // The tip is placed over the button by its position on the screen, so the window has to be
  // exposed first.
  windows.form2.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.form2));
  // Qt renders a tool tip that looks like rich text as markup. The stored toolTip() may thus
  // differ from the hint, and the test compares what the tip displays.
  const struct {
    QString tip;
    QString text;
  } shown[] = {{gsp1->toolTip(), bold}, {menuPlay->toolTip(), picture}};
  for (const auto& c : shown) {
    QToolTip::showText(gsp1->mapToGlobal(QPoint(2, 2)), c.tip, gsp1);
    EXPECT_EQ(ui::ShownToolTip().toStdString(), c.text.toStdString());
    QToolTip::hideText();
  }
  // One map can hold the texts of all windows, since the keys begin with the window's name.
  // Reading back must give the original hint, not the form stored for display.
  QMap<QString, QString> read;
  for (QWidget* window : windows.List())
    for (const WindowText& text : WindowTexts(window)) read[text.key] = text.text;
  EXPECT_EQ(read.value("Form2.GSP1.Hint").toStdString(), bold.toStdString());
  EXPECT_EQ(read.value("Form1.MenuPlay.Hint").toStdString(), picture.toStdString());
}

// "Form1.start.Caption" leads to F106 and from there to "Los". The other three give an empty
// string for different reasons: F117 has an empty text, "Form1.Label1.Caption" is not in the
// mapping, and "F106" is an id, which is not accepted in place of a key.
TEST(TranslateKey, GoesThroughTheMappingToTheActiveTable) {
  const QStringList mapping{"Form1.start.Caption=F106", "Form1.Game1.Caption=F117"};
  const QStringList active{"F106=Los", "F117="};
  EXPECT_EQ(TranslateKey(mapping, active, "Form1.start.Caption"), "Los");
  EXPECT_EQ(TranslateKey(mapping, active, "Form1.Game1.Caption"), "");
  EXPECT_EQ(TranslateKey(mapping, active, "Form1.Label1.Caption"), "");
  EXPECT_EQ(TranslateKey(mapping, active, "F106"), "");
}

}  // namespace
}  // namespace quendrel::i18n
