#include "app/options_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "settings/ini_file.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

// The game started from a scratch folder holding the given settings file.
struct OptionsTest : ::testing::Test {
  explicit OptionsTest(const QByteArray& settings = {}) : settingsText(settings) {}
  QString IniPath() const { return dir.filePath("quendrel.ini"); }
  void Start() {
    settings::SetProgramDir(dir.path());
    if (!settingsText.isEmpty()) {
      QFile file(IniPath());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(settingsText);
    }
    windows = std::make_unique<Application>();
    form1 = windows->Form1.get();
    form2 = windows->Form2.get();
    form1->setWait([](int) {});
    form1->setMessageSink([this](const QString& text) { messages << text; });
  }
  void SetUp() override { Start(); }
  ~OptionsTest() override {
    windows.reset();
    settings::SetProgramDir(QString());
  }
  QString KeyCell(int row, int column) const { return form2->KeyList->topLevelItem(row)->text(column); }

  QTemporaryDir dir;
  QByteArray settingsText;
  std::unique_ptr<Application> windows;
  TForm1* form1 = nullptr;
  TForm2* form2 = nullptr;
  QStringList messages;
};

TEST_F(OptionsTest, FreshSettingsFillTheDialogAndTheMenus) {
  EXPECT_EQ(form2->ComboBox1->currentText(), "1");
  EXPECT_EQ(form2->ComboBox2->currentText(), "1");
  EXPECT_TRUE(form2->GSP2->isChecked());
  EXPECT_EQ(form2->ComboBox3->currentText(), "> 6 < - Light");
  EXPECT_FALSE(form2->JokerBox->isEnabled());
  EXPECT_TRUE(form2->RadioButton1->isChecked());
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(KeyCell(row, 2), "Not Assigned");
    EXPECT_EQ(KeyCell(row, 3), "-1");
  }
  EXPECT_EQ(KeyCell(0, 1), "Left Arrow");
  EXPECT_TRUE(form1->NC[6]->isChecked());
  EXPECT_FALSE(QFile::exists(IniPath()));  // reading never creates the file
}

TEST_F(OptionsTest, GoalsSwitchTheColourListAndTheJokerBox) {
  form1->NC[4]->trigger();
  EXPECT_TRUE(form2->GSP1->isChecked());
  EXPECT_EQ(form2->ComboBox3->count(), 3);
  EXPECT_EQ(form2->ComboBox3->currentText(), "> 4 < - Normal");
  EXPECT_FALSE(form2->JokerBox->isEnabled());

  form1->NC[9]->trigger();
  form1->Joker1->trigger();
  EXPECT_EQ(form2->ComboBox3->currentText(), "> 9 < - Exhausting");
  EXPECT_TRUE(form2->JokerBox->isEnabled());
  EXPECT_TRUE(form2->JokerBox->isChecked());

  // "Break Up" pressed again: 5 colours, the box disabled but still checked.
  form2->GSP2->click();
  EXPECT_EQ(form2->ComboBox3->currentText(), "> 5 < - Child's play");
  EXPECT_FALSE(form2->JokerBox->isEnabled());
  EXPECT_TRUE(form2->JokerBox->isChecked());
  form2->OKBtnClick();
  EXPECT_EQ(form1->GameState.Colors, 5);
  EXPECT_TRUE(form1->GameState.Joker);
}

TEST_F(OptionsTest, ApplySavesAndKeepsTheDialogOnItsPage) {
  form2->SetPageT("OptionTabSheet");
  form2->ComboBox1->setCurrentIndex(6);
  form2->ApplyBtnClick();
  EXPECT_EQ(form2->PageControl1->currentWidget()->objectName(), "OptionTabSheet");
  EXPECT_EQ(form1->GameState.Level, 7);
  EXPECT_TRUE(form1->NL[6]->isChecked());
  const settings::IniFile ini(IniPath());
  EXPECT_EQ(ini.ReadInteger("Options", "Level", 0), 7);
  EXPECT_EQ(ini.ReadString("Options", "Skin", "x"), "");  // the hidden skin list has no selection
  EXPECT_EQ(ini.ReadSection("Keys").size(), 5);
}

TEST_F(OptionsTest, CancelPutsTheControlsBackAndTheCloseBoxLeavesThemEdited) {
  form2->ComboBox2->setCurrentIndex(5);
  form2->CancelBtnClick();
  EXPECT_EQ(form2->ComboBox2->currentIndex(), 1);

  // Left edited: the menu keeps the old count, the next game takes the edit.
  form2->ComboBox3->setCurrentIndex(3);  // 8 colours
  form2->close();
  EXPECT_TRUE(form1->NC[6]->isChecked());
  form1->StartStop1Click();
  EXPECT_EQ(form1->GameState.Colors, 8);
}

TEST_F(OptionsTest, ThePreviewBoxSetsThePreviewMarkAtOnce) {
  form2->PreviewCB->setChecked(true);
  EXPECT_TRUE(form1->MenuNextPiece->isChecked());
  EXPECT_FALSE(form1->NextTripple1->isChecked());  // the menu follows only at OK
  form2->PreviewCB->setChecked(false);
  EXPECT_FALSE(form1->MenuNextPiece->isChecked());
}

TEST_F(OptionsTest, KeysAreBoundInTheListAndTakeEffectAtOk) {
  form2->KeyList->setCurrentItem(form2->KeyList->topLevelItem(0));
  struct Case {
    Qt::Key key;
    const char* name;
    const char* code;
  } cases[] = {{Qt::Key_A, "Key A", "65"},
               {Qt::Key_Escape, "Key A", "65"},  // a key without a name changes nothing
               {Qt::Key_Up, "Up Arrow", "38"},
               {Qt::Key_Backspace, "Not Assigned", "-1"},
               {Qt::Key_F5, "F5", "116"}};
  for (const auto& c : cases) {
    QTest::keyClick(form2->KeyList, c.key);
    EXPECT_EQ(KeyCell(0, 2), c.name) << c.name;
    EXPECT_EQ(KeyCell(0, 3), c.code) << c.name;
  }
  EXPECT_EQ(form2->KeyList->currentItem(), form2->KeyList->topLevelItem(0));  // Up did not move it
  form2->RadioButton2->click();
  EXPECT_EQ(form1->GameState.LeftKey, -1);  // not before OK
  form2->OKBtnClick();
  EXPECT_EQ(form1->GameState.LeftKey, 0x74);
  EXPECT_FALSE(form1->GameState.UseDefaultKeys);
}

TEST_F(OptionsTest, PagesAreFoundByName) {
  const char* names[] = {"ScoreTabSheet", "SoundTabSheet", "InterfaceSheet", "OptionTabSheet"};
  for (const char* name : names) {
    form2->SetPageT(name);
    EXPECT_EQ(form2->PageControl1->currentWidget()->objectName(), name);
  }
  form2->SetPageT("NoSuchPage");
  EXPECT_EQ(form2->PageControl1->currentWidget()->objectName(), "OptionTabSheet");
}

// A settings file with values out of range, odd forms and user keys.
struct StoredOptionsTest : OptionsTest {
  StoredOptionsTest()
      : OptionsTest("[options]\nLEVEL=0x05\nRows=-1\nColors=10\nFall=0\nPreview=1\n"
                    "[Keys]\nUseDefaultKeys=0\nLeft=65\nDrop=500\n") {}
};

TEST_F(StoredOptionsTest, ValuesAreBroughtIntoRangeAndShown) {
  EXPECT_EQ(form1->GameState.Level, 5);
  EXPECT_TRUE(form1->NL[4]->isChecked());
  EXPECT_EQ(form1->GameState.Rows, 0);
  EXPECT_TRUE(form1->NR[0]->isChecked());
  EXPECT_EQ(form1->GameState.Colors, 6);
  EXPECT_TRUE(form1->MenuNextPiece->isChecked());
  EXPECT_TRUE(form2->RadioButton2->isChecked());
  EXPECT_EQ(KeyCell(0, 2), "Key A");
  EXPECT_EQ(KeyCell(3, 2), "Not Assigned");  // 500 has no name
}

TEST_F(StoredOptionsTest, ShutdownWritesTheStartLevelAndFixedValues) {
  form1->show();
  form1->StartStop1Click();
  form1->NL[1]->trigger();  // level 2 from the menu
  form1->GameState.Level = 7;  // as if the game had climbed
  form1->close();
  const settings::IniFile ini(IniPath());
  EXPECT_EQ(ini.ReadInteger("Options", "Level", 0), 2);
  EXPECT_EQ(ini.ReadInteger("Options", "Fall", 0), 1);
  EXPECT_EQ(ini.ReadInteger("Keys", "Drop", 0), 500);  // unchanged until OK takes the list
  EXPECT_EQ(ini.ReadString("Sound", "Click", ""), "music\\click.wav");
}

// A language file in the program folder, chosen in the settings file.
struct StoredLanguageTest : OptionsTest {
  StoredLanguageTest() : OptionsTest("[Options]\nLang=Testish\n") {}
  void SetUp() override {
    QDir(dir.path()).mkpath("lang");
    QFile file(dir.filePath("lang/test.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# a test language\nlang=Testish\nF117=&Spiel\nF505=Spiel beenden?\n");
    file.close();
    Start();
  }
};

TEST_F(StoredLanguageTest, TheStoredLanguageIsAppliedAtStartAndDefaultRestoresEnglish) {
  EXPECT_EQ(form1->Game1->title(), "&Spiel");
  EXPECT_EQ(windows->bmpForm->Message(2), "Spiel beenden?");
  EXPECT_EQ(form2->LangCB->currentText(), "Testish");
  form2->LangCB->setCurrentIndex(0);
  emit form2->LangCB->activated(0);
  EXPECT_EQ(form1->Game1->title(), "&Game");
  EXPECT_EQ(windows->bmpForm->Message(2), "Stop current game?");
  EXPECT_EQ(form1->GameState.Lang, "Default (English)");
}

}  // namespace
}  // namespace quendrel::app
