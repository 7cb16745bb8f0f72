// Listing the texts of the windows with freshly numbered string ids.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QFile>
#include <QTreeWidget>

#include "i18n/extract.h"
#include "i18n/lookup.h"
#include "i18n/string_table.h"

namespace quendrel::i18n {
namespace {

template <typename T>
T* Named(T* object, const QString& name) {
  object->setObjectName(name);
  return object;
}

// The game window as it was designed when the ids were numbered: the pause
// label, three number fields, the Start button and the three panel labels,
// then the pop-up menu before the menu bar, with every separator a named item
// whose caption is "-" as the designer's toolkit made them.
class DesignedGameWindow : public QMainWindow {
 public:
  DesignedGameWindow() {
    setObjectName("Form1");
    setWindowTitle("Quendrel - ");
    auto* client = Named(new QWidget(this), "ClientArea");
    setCentralWidget(client);
    Named(new QWidget(client), "Image2");
    Named(new QWidget(client), "les1");
    const char* labels[][2] = {{"PausedLabel", "Pause "}, {"BallsField", "0"}, {"LevelField", "1"},
                               {"ScoreField", "0"}};
    for (const auto& [name, caption] : labels) Named(new QLabel(caption, client), name);
    Named(new QPushButton("Start", client), "start");
    for (const auto& [name, caption] : {std::pair{"Label1", "Balls"}, {"Label2", "Score"}, {"Label3", "Level"}})
      Named(new QLabel(caption, client), name);

    QMenu* popup = Named(new QMenu(this), "PopupMenu1");
    Items(popup, {"MenuPlay", "MenuPause", "-", "MenuOptions", "MenuNextPiece", "MenuSound", "MenuScores", "-",
                  "MenuAbout", "MenuHelp", "-", "MenuExit", "N3"});

    Named(menuBar(), "MainMenu1");
    Items(Menu(menuBar(), "Game1"), {"StartStop1", "Pause1", "-", "Exit1", "N8"});
    findChild<QAction*>("N8")->setVisible(false);
    QMenu* options = Menu(menuBar(), "Options1");
    Items(Menu(options, "StartLevel1"), {"NL01", "NL02", "NL03", "NL04", "NL05", "NL06", "NL07", "NL08", "NL09", "NL10"});
    Items(Menu(options, "PiledUpRows1"), {"NR00", "NR01", "NR02", "NR03", "NR04", "NR05", "NR06", "NR07"});
    Items(Menu(options, "Colours1"),
          {"NC02", "NC03", "NC04", "-", "NC05", "NC06", "NC07", "NC08", "NC09", "-", "Joker1"});
    Items(options, {"NextTripple1", "-"});
    Items(Menu(options, "Sound1"), {"SoundEffects1", "BackgroundMusic1"});
    Items(options, {"OptionsWindow1"});
    Items(Menu(menuBar(), "Scores1"), {"YourBestSrores1", "WorldBestScores1"});
    findChild<QAction*>("WorldBestScores1")->setVisible(false);
    Items(Menu(menuBar(), "Help1"), {"Contents1", "About1"});
  }

 private:
  template <typename Parent>
  QMenu* Menu(Parent* parent, const char* name) {
    return Named(parent->addMenu(name), name);
  }
  // Items captioned by their names; "-" stands for a separator.
  void Items(QMenu* menu, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const bool separator = QString(name) == "-";
      Named(menu->addAction(name), separator ? QString("Separator%1").arg(++separators_) : QString(name));
    }
  }
  int separators_ = 0;
};

TEST(ExtractWindow, NumbersTheDesignedGameWindowAsTheTablesDo) {
  DesignedGameWindow form1;
  const QStringList lines = ExtractWindow(&form1, 1);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines[0], "Form1.Caption=F101=Quendrel - ");
  // Each line is "key=id=text"; the mapping table takes "key=id".
  QStringList numbered;
  for (const QString& line : lines) numbered << line.section('=', 0, 1);
  int compared = 0;
  for (const StringRow& row : StringTable()) {
    const QString key = QString::fromUtf8(row.key);
    const QString component = key.section('.', 1, 1);
    if (!key.startsWith("Form1.") || !form1.findChild<QObject*>(component)) continue;
    EXPECT_EQ(LookupValue(numbered, key), row.id) << row.key;
    ++compared;
  }
  EXPECT_GE(compared, 30);
  for (const auto& [key, id] : {std::pair{"Form1.PausedLabel.Caption", "F102"},
                                {"Form1.start.Caption", "F106"}, {"Form1.MenuPlay.Caption", "F10A"}}) {
    EXPECT_EQ(LookupValue(numbered, key), id) << key;
  }
}

TEST(ExtractWindow, ListsEntriesAndLinesEvenWhenEmptyButNoEmptyCaptions) {
  QWidget window;
  window.setObjectName("Form3");
  auto* memo = Named(new QPlainTextEdit("first\n\nthird", &window), "Memo");
  Named(new QLabel(&window), "EmptyLabel");
  auto* button = Named(new QPushButton("OK", &window), "Button1");
  button->setToolTip("Closes");
  auto* combo = Named(new QComboBox(&window), "Box");
  combo->addItems({"one", ""});
  auto* list = Named(new QTreeWidget(&window), "Keys");
  list->setHeaderLabels({"Action", "Key"});
  new QTreeWidgetItem(list, {"Drop", "Space"});
  new QWidget(&window);  // unnamed: no component
  Named(new QPlainTextEdit(&window), "EmptyMemo");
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

TEST(ExtractWindow, MenuItemsHaveAHintOnlyWhenOneWasGiven) {
  QWidget window;
  window.setObjectName("Form1");
  window.setWindowTitle("Quendrel - ");
  auto* menu = Named(new QMenu(&window), "PopupMenu1");
  Named(menu->addAction("&Play..."), "MenuPlay");
  Named(menu->addAction("Pause"), "MenuPause")->setToolTip("Pauses the game");
  const QStringList expected{"Form1.Caption=F101=Quendrel - ", "Form1.MenuPlay.Caption=F102=&Play...",
                             "Form1.MenuPause.Caption=F103=Pause", "Form1.MenuPause.Hint=F104=Pauses the game"};
  EXPECT_EQ(ExtractWindow(&window, 1), expected);
}

TEST(ExtractWindow, NumbersGrowBeyondTwoHexDigits) {
  QWidget window;
  window.setObjectName("bmpForm");
  QStringList lines;
  for (int n = 0; n < 300; ++n) lines << QString::number(n);
  Named(new QPlainTextEdit(lines.join('\n'), &window), "MessagesMemo");
  const QStringList extracted = ExtractWindow(&window, 5);
  ASSERT_EQ(extracted.size(), 300);
  for (int n = 0; n < 300; ++n) {
    const QString id = "F5" + QString::number(n + 2, 16).toUpper().rightJustified(2, '0');
    EXPECT_EQ(extracted[n], QString("bmpForm.MessagesMemo.Lines.%1=%2=%1").arg(n).arg(id));
  }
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
  EXPECT_EQ(ExtractWindows(list),
            (QStringList{"Form1.Caption=F101=Window 1", "Form2.Caption=F201=Window 2", "Form3.Caption=F301=Window 3"}));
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
  EXPECT_EQ(CaptionList(&form1),
            (QStringList{"", "PausedLabel.Pause ;", "start.Start;", "", "MenuPlay.Play/Stop;"}));
}

TEST(WriteLines, Writes8BitTextAndReportsFailure) {
  QTemporaryDir dir;
  const QString path = dir.filePath("langdef.txt");
  const QStringList lines{"Form2.Label3.Caption=F205=Français", "x=F101="};
  ASSERT_TRUE(WriteLines(path, lines));
  EXPECT_EQ(ReadLines(path), lines);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("Fran\xe7" "ais"));
  EXPECT_FALSE(WriteLines(dir.filePath("missing/langdef.txt"), lines));
}

}  // namespace
}  // namespace quendrel::i18n
