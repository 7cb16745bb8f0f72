// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/options_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/application.h"
#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/language_windows.h"
#include "app/name_entry_dialog.h"
#include "audio/sound_page.h"
#include "files/data_file.h"
#include "files/ini_file.h"
#include "game/key_commands.h"
#include "render/bitmap_store.h"
#include "render/skin_loader.h"
#include "scores/score_file.h"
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
    // As when the player opens the dialog: its pages show what start-up set.
    if (buildPages) form2->BuildChoicePages();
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
  bool buildPages = true;
  std::unique_ptr<Application> windows;
  // Both point into windows, which owns the forms; they are valid from Start until windows is
  // reset.
  TForm1* form1 = nullptr;
  TForm2* form2 = nullptr;
  QStringList messages;
};

TEST_F(OptionsTest, FreshSettingsFillTheDialogAndTheMenus) {
  // ComboBox1 holds the level and starts at 1, so its index 6 is level 7. ComboBox2 holds the rows
  // and starts at 0, so there the index equals the number.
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
  // NC is indexed by the number of colours itself, unlike NL, where level 7 is NL[6].
  EXPECT_TRUE(form1->NC[6]->isChecked());
  EXPECT_FALSE(QFile::exists(IniPath()));  // reading never creates the file
}

TEST_F(OptionsTest, GoalsSwitchTheColourListAndTheJokerBox) {
  // Four colours belong to the other goal, so this one menu action also switches the goal button
  // and swaps the five-entry colour list for one of three entries.
  form1->NC[4]->trigger();
  EXPECT_TRUE(form2->GSP1->isChecked());
  EXPECT_EQ(form2->ComboBox3->count(), 3);
  EXPECT_EQ(form2->ComboBox3->currentText(), "> 4 < - Normal");
  EXPECT_FALSE(form2->JokerBox->isEnabled());

  // Nine colours lead back to the goal with the longer list and enable the joker box.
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
  // OK reads the check mark and not whether the box is enabled, so the joker stays set with 5
  // colours.
  EXPECT_TRUE(form1->GameState.Joker);
}

TEST_F(OptionsTest, ApplySavesAndKeepsTheDialogOnItsPage) {
  form2->SetPageT("OptionTabSheet");
  form2->ComboBox1->setCurrentIndex(6);
  form2->ApplyBtnClick();
  EXPECT_EQ(form2->PageControl1->currentWidget()->objectName(), "OptionTabSheet");
  EXPECT_EQ(form1->GameState.Level, 7);
  EXPECT_TRUE(form1->NL[6]->isChecked());
  const files::IniFile ini(IniPath());
  EXPECT_EQ(ini.ReadInteger("Options", "Level", 0), 7);
  EXPECT_EQ(ini.ReadString("Options", "Skin", "x"), "");  // no skin is installed here, none selected
  EXPECT_EQ(ini.ReadSection("Keys").size(), 5);
}

TEST_F(OptionsTest, CancelEscapeAndTheCloseBoxPutTheControlsBack) {
  const struct {
    const char* way;
    std::function<void(TForm2*)> leave;
  } ways[] = {
      {"Cancel", [](TForm2* d) { d->CancelBtn->click(); }},
      {"Escape", [](TForm2* d) { QTest::keyClick(d->ComboBox2, Qt::Key_Escape); }},
      {"close box", [](TForm2* d) { d->close(); }},
  };
  // The same dialog serves all three rounds, so each round also starts from what the one before it
  // restored.
  for (const auto& w : ways) {
    form2->SetPageT("OptionTabSheet");
    // open returns at once, unlike exec, so the edits below can be made while the dialog is up.
    form2->open();
    form2->ComboBox2->setFocus();
    form2->ComboBox2->setCurrentIndex(5);
    form2->ComboBox3->setCurrentIndex(3);  // 8 colours
    form2->PreviewCB->setChecked(true);
    // The preview mark has already reached the menu form at this point. Without this check the
    // expectation after leaving could pass with nothing to undo.
    ASSERT_TRUE(form1->MenuNextPiece->isChecked()) << w.way;
    w.leave(form2);
    EXPECT_FALSE(form2->isVisible()) << w.way;
    EXPECT_EQ(form2->ComboBox2->currentIndex(), 1) << w.way;
    EXPECT_EQ(form2->ComboBox3->currentText(), "> 6 < - Light") << w.way;
    EXPECT_FALSE(form2->PreviewCB->isChecked()) << w.way;
    EXPECT_FALSE(form1->MenuNextPiece->isChecked()) << w.way;
    // Neither the options nor the next game take the edits.
    EXPECT_EQ(form1->GameState.Rows, 1) << w.way;
    // A copy takes the dialog's choices, so form1 keeps its own state. Had the edits survived,
    // this would give 8 colours and 5 rows.
    game::TGameState next = form1->GameState;
    form2->TakeNewGameOptions(next);
    EXPECT_EQ(next.Colors, 6) << w.way;
    EXPECT_EQ(next.Rows, 1) << w.way;
  }
}

// The start level is the player's choice: a level the game climbs to never
// becomes it, whatever brings the dialog and the menu in line again. OK and a
// start level chosen during a game set the level played at once.
TEST_F(OptionsTest, TheStartLevelStaysThePlayersChoiceWhateverLevelTheGameReaches) {
  form1->setConfirmStop([] { return true; });
  const auto cancelAtGameOver = [this] {
    // Full rows and every triple dropped at once soon jam the well.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == windows->Form2.get()) {
        form2->CancelBtn->click();
      } else if (modal) {
        modal->close();  // the name asked for a good result
      }
    });
    answer.start(5);
    for (int n = 0; n < 400 && form1->GameState.GameStatus == game::kPlay; ++n) {
      form1->FormKeyDown(game::vk::kSpace);
      form1->Timer1Timer();
    }
    ASSERT_EQ(form1->GameState.GameStatus, game::kStop);
  };
  const struct {
    const char* way;
    std::function<void()> act;
    int startLevel;    // the start level afterwards: shown, checked, saved, played next
    int currentLevel;  // the level of the game under way afterwards (0: the game is over)
  } ways[] = {
      {"F5", [this] { form1->NextTripple1->trigger(); }, 1, 2},
      {"rows item", [this] { form1->NR[3]->trigger(); }, 1, 2},
      {"colours item", [this] { form1->NC[7]->trigger(); }, 1, 2},
      {"joker item", [this] { form1->Joker1->trigger(); }, 1, 2},
      {"sound effects item", [this] { form1->SoundEffects1->trigger(); }, 1, 2},
      {"Cancel",
       [this] {
         form2->open();
         form2->CancelBtn->click();
       },
       1, 2},
      {"Escape",
       [this] {
         form2->open();
         QTest::keyClick(form2->ComboBox1, Qt::Key_Escape);
       },
       1, 2},
      {"Cancel on the scores page at game over", cancelAtGameOver, 1, 0},
      {"OK", [this] { form2->OKBtnClick(); }, 1, 1},
      {"OK with 4 chosen",
       [this] {
         form2->ComboBox1->setCurrentIndex(3);
         form2->OKBtnClick();
       },
       4, 4},
      {"start level item 5", [this] { form1->NL[4]->trigger(); }, 5, 5},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    form1->NL[0]->trigger();
    form2->OKBtnClick();
    form2->ComboBox2->setCurrentIndex(10);  // this game only: a well that soon fills
    form1->StartStop1Click();
    form1->FormKeyDown(game::vk::kAdd);
    ASSERT_EQ(form1->GameState.Level, 2);
    w.act();
    if (w.currentLevel > 0) {
      EXPECT_EQ(form1->GameState.Level, w.currentLevel);
    }
    EXPECT_EQ(form1->GameState.StartLevel, w.startLevel);
    EXPECT_EQ(form2->ComboBox1->currentText(), QString::number(w.startLevel));
    EXPECT_TRUE(form1->NL[w.startLevel - 1]->isChecked());
    ASSERT_TRUE(form1->SaveSettings());
    EXPECT_EQ(files::IniFile(IniPath()).ReadInteger("Options", "Level", 0), w.startLevel);
    if (form1->GameState.GameStatus != game::kStop) form1->FormKeyDown(game::vk::kEscape);
    form1->StartStop1Click();
    EXPECT_EQ(form1->GameState.Level, w.startLevel);
    EXPECT_EQ(form1->Timer1->interval(), 200 - 19 * w.startLevel);
    form1->FormKeyDown(game::vk::kEscape);
  }
}

// 8 to 10 piled-up rows, chosen in the dialog or the menu, are kept by every
// save and every start like the others.
TEST_F(OptionsTest, EightToTenPiledUpRowsSurviveSavesAndRestarts) {
  const struct {
    const char* way;
    int rows;
  } choices[] = {{"dialog", 8}, {"dialog", 10}, {"menu", 9}, {"menu", 10}, {"dialog", 7}};
  for (const auto& c : choices) {
    SCOPED_TRACE(std::string(c.way) + " " + std::to_string(c.rows));
    const QString name = QString("NR%1").arg(c.rows, 2, 10, QChar('0'));
    QAction* item = form1->findChild<QAction*>(name);
    ASSERT_NE(item, nullptr);
    if (c.way == std::string("menu")) {
      item->trigger();
      ASSERT_TRUE(form1->SaveSettings());
    } else {
      form2->ComboBox2->setCurrentIndex(c.rows);
      form2->OKBtnClick();
    }
    EXPECT_EQ(form1->GameState.Rows, c.rows);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(files::IniFile(IniPath()).ReadInteger("Options", "Rows", -1), c.rows);

    windows.reset();
    Start();
    item = form1->findChild<QAction*>(name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(form1->GameState.Rows, c.rows);
    EXPECT_EQ(form2->ComboBox2->currentIndex(), c.rows);
    EXPECT_TRUE(item->isChecked());
    ASSERT_TRUE(form1->SaveSettings());
    EXPECT_EQ(files::IniFile(IniPath()).ReadInteger("Options", "Rows", -1), c.rows);
    // The next game piles that many rows up from the bottom (row 19).
    form1->StartStop1Click();
    EXPECT_GT(form1->Core.Well(3, 20 - c.rows), 0);
    EXPECT_EQ(form1->Core.Well(3, 19 - c.rows), 0);
    form1->Core.GameStop();
  }
}

TEST_F(OptionsTest, TheSkinListIsShownAndNoControlOfItsPageOverlapsAnother) {
  form2->SetPageT("InterfaceSheet");
  // Child widgets report themselves visible only once their window is shown, and the checks below
  // depend on that.
  form2->show();
  EXPECT_TRUE(form2->SkinCB->isVisible());
  auto* label = form2->InterfaceSheet->findChild<QLabel*>("Label11");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->buddy(), form2->SkinCB);
  EXPECT_LE(label->geometry().bottom(), form2->SkinCB->geometry().top());  // above its list
  QList<QWidget*> shown;
  // Only direct children are compared: widgets nested deeper lie inside their parents and would
  // count as overlaps.
  for (QWidget* child : form2->InterfaceSheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible()) shown << child;
  }
  // Guards the loops below, which would pass without checking anything if the list were empty.
  EXPECT_GE(shown.size(), 8);
  for (qsizetype i = 0; i < shown.size(); ++i) {
    EXPECT_TRUE(form2->InterfaceSheet->rect().contains(shown[i]->geometry()))
        << shown[i]->objectName().toStdString();
    // Starting at i + 1 compares each pair once and no widget with itself.
    for (qsizetype j = i + 1; j < shown.size(); ++j) {
      EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
          << shown[i]->objectName().toStdString() << " and " << shown[j]->objectName().toStdString();
    }
  }
}

TEST_F(OptionsTest, TheSkinListShowsTheSkinInUse) {
  // Each entry is the shown name, an equals sign and the folder. The skin in use is given by
  // folder, so "amber" selects "Amber", while the unknown "gone" leaves nothing selected.
  const QStringList memo = {"Quendrel=main", "Amber=amber", "High contrast=contrast"};
  const struct {
    const char* inUse;
    const char* shown;
  } cases[] = {{"amber", "Amber"}, {"main", "Quendrel"}, {"gone", ""}};
  for (const auto& c : cases) {
    // Filling again replaces the entries: the count stays 3 in every round instead of growing to 6
    // and 9.
    form2->FillSkinList(memo, c.inUse);
    EXPECT_EQ(form2->SkinCB->count(), 3);
    EXPECT_EQ(form2->SkinCB->currentText().toStdString(), c.shown) << c.inUse;
  }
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
  // The order of the cases matters, since each starts from the binding the previous one left.
  // Escape must therefore still show Key A, and F5 is bound after Backspace has cleared the key.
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
  // 0x74 is 116, the code the list showed for F5.
  EXPECT_EQ(form1->GameState.LeftKey, 0x74);
  EXPECT_FALSE(form1->GameState.UseDefaultKeys);
}

// Within a few steps of a colour: some styles shade the selection of a
// focused view slightly from top to bottom, and its text with it.
bool Near(QRgb a, QRgb b, int steps) {
  // The limit applies to the sum of the three channel differences, so 24 allows for example 8 in
  // each channel. Alpha is not compared.
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) <=
         steps;
}

// The selected row shows its text in the selection colours, whether or not
// the list has the focus.
TEST_F(OptionsTest, TheSelectedKeyRowReadsInTheSelectionColours) {
  form2->SetPageT("InterfaceSheet");
  form2->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form2));
  QTreeWidget* list = form2->KeyList;
  list->setCurrentItem(list->topLevelItem(1));
  // The colours of the active palette are expected in both rounds, so the row may not fade to
  // inactive colours while the list lacks the focus.
  const QRgb background = form2->palette().color(QPalette::Active, QPalette::Highlight).rgb();
  const QRgb text = form2->palette().color(QPalette::Active, QPalette::HighlightedText).rgb();
  // The unfocused round comes first, because nothing here takes the focus away again.
  for (const bool focused : {false, true}) {
    if (focused) {
      form2->activateWindow();
      list->setFocus();
      ASSERT_TRUE(QTest::qWaitForWindowActive(form2));
      ASSERT_TRUE(list->hasFocus());
    }
    // The viewport is grabbed rather than the whole list because visualItemRect gives viewport
    // coordinates; the frame and header would shift the row.
    const QImage shown = list->viewport()->grab().toImage();
    const QRect row = list->visualItemRect(list->topLevelItem(1));
    int backgroundPixels = 0;
    int textPixels = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
      for (int x = row.left(); x <= row.right(); ++x) {
        backgroundPixels += Near(shown.pixel(x, y), background, 24);
        textPixels += Near(shown.pixel(x, y), text, 48);
      }
    }
    // Background must fill over half of the row. Text needs only a few pixels, since glyphs are
    // thin and their smoothed edges mix both colours.
    EXPECT_GT(backgroundPixels, row.width() * row.height() / 2) << "focused " << focused;
    EXPECT_GT(textPixels, 20) << "focused " << focused;
  }
}

// The credits picture shows its six balls whole.
TEST_F(OptionsTest, TheCreditsPictureHoldsEveryBallWhole) {
  // Adds up the opacity of all pixels. A ball that is cut off or covered by another lowers the
  // sum, wherever the balls are placed.
  auto alphaSum = [](const QImage& image) {
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) sum += qAlpha(image.pixel(x, y));
    return sum;
  };
  QImage ball(40, 40, QImage::Format_ARGB32);
  ball.fill(Qt::transparent);
  {
    // The painter ends with this block, before the image is read. The reference ball is scaled to
    // 40 by 40 with smoothing, because the sums are compared for exact equality.
    QPainter p(&ball);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, 40, 40), render::DefaultBallPicture(0));
  }
  const auto* picture = form2->AboutTabSheet->findChild<QLabel*>("CreditsPicture");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(alphaSum(picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32)), 6 * alphaSum(ball));
}

TEST_F(OptionsTest, PagesAreFoundByName) {
  const char* names[] = {"ScoreTabSheet", "SoundTabSheet", "InterfaceSheet", "OptionTabSheet"};
  for (const char* name : names) {
    form2->SetPageT(name);
    EXPECT_EQ(form2->PageControl1->currentWidget()->objectName(), name);
  }
  // An unknown name changes nothing, so the last page of the loop stays in front.
  form2->SetPageT("NoSuchPage");
  EXPECT_EQ(form2->PageControl1->currentWidget()->objectName(), "OptionTabSheet");
}

// --- Options on disk as soon as they change -----------------------------------

// Every option item of the menu, F5 among them, is written within the save
// delay; the test runs the delay's end at once.
TEST_F(OptionsTest, EveryOptionChoiceIsWrittenAtTheEndOfTheDelay) {
  const struct {
    const char* what;
    std::function<void()> choose;
    const char* section;
    const char* key;
    int value;
  } cases[] = {
      {"start level", [this] { form1->NL[6]->trigger(); }, "Options", "Level", 7},
      {"piled-up rows", [this] { form1->NR[3]->trigger(); }, "Options", "Rows", 3},
      {"colours", [this] { form1->NC[9]->trigger(); }, "Options", "Colors", 9},
      {"joker", [this] { form1->Joker1->trigger(); }, "Options", "Joker", 1},
      {"F5, the next triple", [this] { form1->NextTripple1->trigger(); }, "Options", "Preview", 1},
      {"sound effects", [this] { form1->SoundEffects1->trigger(); }, "Sound", "Effects", 1},
      {"music", [this] { form1->BackgroundMusic1->trigger(); }, "Sound", "Music", 1},
      {"F5 again", [this] { form1->NextTripple1->trigger(); }, "Options", "Preview", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.choose();
    EXPECT_TRUE(form1->SettingsTimer->isActive());
    EXPECT_LE(form1->SettingsTimer->interval(), 1000);
    form1->FlushSettings();
    EXPECT_FALSE(form1->SettingsTimer->isActive());
    EXPECT_EQ(files::IniFile(IniPath()).ReadInteger(c.section, c.key, -99), c.value);
  }
  // Choices in a row go into one save.
  form1->NL[1]->trigger();
  form1->NR[5]->trigger();
  form1->FlushSettings();
  const files::IniFile ini(IniPath());
  EXPECT_EQ(ini.ReadInteger("Options", "Level", 0), 2);
  EXPECT_EQ(ini.ReadInteger("Options", "Rows", 0), 5);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// F5 pressed in the window: the file holds the switch within a second,
// without anything closing.
TEST_F(OptionsTest, F5IsOnDiskWithinASecond) {
  form1->show();
  QApplication::setActiveWindow(form1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form1));
  QTest::keyClick(form1, Qt::Key_F5);
  ASSERT_TRUE(form1->GameState.Preview);
  EXPECT_TRUE(QTest::qWaitFor(
      [this] { return files::IniFile(IniPath()).ReadInteger("Options", "Preview", 0) == 1; }, 1500));
}

// Another copy of the game changed other options meanwhile: this copy's
// save, at the delay's end and at the close, keeps them.
TEST_F(OptionsTest, ASaveKeepsWhatAnotherCopyWroteMeanwhile) {
  {
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Options]\nColors=3\n[Keys]\nLeft=65\n");
  }
  form1->NL[3]->trigger();
  form1->FlushSettings();
  form1->close();
  const files::IniFile ini(IniPath());
  EXPECT_EQ(ini.ReadInteger("Options", "Level", 0), 4);
  EXPECT_EQ(ini.ReadInteger("Options", "Colors", 0), 3);
  EXPECT_EQ(ini.ReadInteger("Keys", "Left", 0), 65);
}

// A game whose files cannot be written ends without a box to answer: the
// failures go to the standard error output.
TEST_F(OptionsTest, AClosingGameReportsWhatItCannotWriteWithoutABox) {
  windows.reset();
  {
    QFile file(dir.filePath("taken"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  settings::SetProgramDir(dir.filePath("taken/folder"));  // a file where the folder must be
  windows = std::make_unique<Application>();
  form1 = windows->Form1.get();
  form1->setWait([](int) {});
  QStringList boxes;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      boxes << box->windowTitle();
      box->close();
    }
  });
  answer.start(50);
  form1->NL[2]->trigger();
  ::testing::internal::CaptureStderr();
  form1->close();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
  EXPECT_NE(errors.find("Cannot write the settings file"), std::string::npos) << errors;
  EXPECT_NE(errors.find("Cannot write the best scores file"), std::string::npos) << errors;
  EXPECT_NE(errors.find("quendrel.ini"), std::string::npos) << errors;
}

// Saves after option choices that keep failing are reported once, until a
// save succeeds again.
TEST_F(OptionsTest, ASaveAfterAChoiceThatFailsIsReportedOnce) {
  windows.reset();
  {
    QFile file(dir.filePath("taken"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  settings::SetProgramDir(dir.filePath("taken/folder"));  // a file where the folder must be
  windows = std::make_unique<Application>();
  form1 = windows->Form1.get();
  form1->setMessageSink([this](const QString& text) { messages << text; });
  for (int n = 0; n < 3; ++n) {
    form1->NL[n + 1]->trigger();
    form1->FlushSettings();
  }
  ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
  EXPECT_TRUE(messages[0].contains("quendrel.ini")) << messages[0].toStdString();
  // OK reports every failure: the dialog stays open on it.
  form2 = windows->Form2.get();
  form2->OKBtnClick();
  EXPECT_EQ(messages.size(), 2);
}

// The settings file replaced while the game runs by something that cannot be
// read: the save that finds it says so once and leaves it alone.
TEST_F(OptionsTest, ASettingsFileThatTurnsUnreadableIsReportedOnceAndLeftAlone) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("quendrel.ini"));
  for (int n = 0; n < 2; ++n) {
    form1->NL[n + 1]->trigger();
    form1->FlushSettings();
  }
  form2->ApplyBtnClick();
  form1->close();
  ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
  EXPECT_TRUE(messages[0].contains("not a regular file")) << messages[0].toStdString();
  EXPECT_TRUE(QFileInfo(IniPath()).isDir());
}

// Files that are there but cannot be read: the game plays with the defaults,
// says once which file and why, and writes nothing over them.
struct RefusedFilesTest : OptionsTest {
  void SetUp() override {
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Options]\nLevel=7\nPreview=1\n");
    file.write(QByteArray(files::kIniFileCap, ' '));  // padding past the cap
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(scores::kBestScoresFileName));
    ASSERT_TRUE(QDir(dir.path()).mkdir("music.ini"));
    Start();
  }
};

TEST_F(RefusedFilesTest, AreReportedOnceAndLeftAsTheyAre) {
  const qint64 size = QFileInfo(IniPath()).size();
  EXPECT_EQ(form1->GameState.StartLevel, 1);
  EXPECT_FALSE(form1->GameState.Preview);
  EXPECT_TRUE(messages.isEmpty()) << "nothing before the game window shows";
  form1->show();
  QApplication::processEvents();
  ASSERT_EQ(messages.size(), 3) << messages.join(" | ").toStdString();
  EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(IniPath())));
  EXPECT_TRUE(messages[0].contains("larger than 4 MB")) << messages[0].toStdString();
  EXPECT_TRUE(messages[1].contains(scores::kBestScoresFileName));
  EXPECT_TRUE(messages[1].contains("not a regular file")) << messages[1].toStdString();
  EXPECT_TRUE(messages[2].contains("music.ini"));

  // Options chosen, a result entered, the list changed, the game closed:
  // nothing is written over the files, and nothing more is said.
  form1->NL[4]->trigger();
  form1->FlushSettings();
  windows->bmpForm->BestScores.SetScore(11, 12345);
  EXPECT_FALSE(form1->SaveBestScores());
  form2->SoundPage->Button5Click();
  form1->hide();
  form1->close();
  EXPECT_EQ(messages.size(), 3) << messages.join(" | ").toStdString();
  EXPECT_EQ(QFileInfo(IniPath()).size(), size);
  EXPECT_EQ(files::IniFile(IniPath()).ReadInteger("Options", "Level", 0), 0) << "still refused";
  EXPECT_TRUE(QFileInfo(dir.filePath(scores::kBestScoresFileName)).isDir());
  EXPECT_TRUE(QFileInfo(dir.filePath("music.ini")).isDir());
}

// A settings file with values out of range, odd forms and user keys.
struct StoredOptionsTest : OptionsTest {
  // Section and key names are found whatever their case, and 0x05 is read as 5. Rows is raised
  // from -1 to 0, while Colors=10 goes to 6 and not to the nearest choice, 9.
  StoredOptionsTest()
      : OptionsTest(
            "[options]\nLEVEL=0x05\nRows=-1\nColors=10\nFall=0\nPreview=1\n"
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
  form1->NL[1]->trigger();     // level 2 from the menu
  form1->GameState.Level = 7;  // as if the game had climbed
  form1->close();
  const files::IniFile ini(IniPath());
  EXPECT_EQ(ini.ReadInteger("Options", "Level", 0), 2);
  EXPECT_EQ(ini.ReadInteger("Options", "Fall", 0), 1);
  EXPECT_EQ(ini.ReadInteger("Keys", "Drop", 0), 500);  // unchanged until OK takes the list
  EXPECT_EQ(ini.ReadString("Sound", "Click", ""), "music\\click.wav");
}

// A language file in the program folder, chosen in the settings file.
struct StoredLanguageTest : OptionsTest {
  // The setting is matched with the lang line inside the file, Testish, and not with the file
  // name, test.lng.
  StoredLanguageTest() : OptionsTest("[Options]\nLang=Testish\n") {}
  void SetUp() override {
    QDir(dir.path()).mkpath("lang");
    QFile file(dir.filePath("lang/test.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# a test language\nlang=Testish\nF117=&Spiel\nF505=Spiel beenden?\n");
    // The file object lives until the end of SetUp, so it has to be closed by hand for Start to
    // find the text on disk.
    file.close();
    Start();
  }
};

TEST_F(StoredLanguageTest, TheStoredLanguageIsAppliedAtStartAndDefaultRestoresEnglish) {
  EXPECT_EQ(form1->Game1->title(), "&Spiel");
  EXPECT_EQ(windows->bmpForm->Message(2), "Spiel beenden?");
  EXPECT_EQ(form2->LangCB->currentText(), "Testish");
  form2->LangCB->setCurrentIndex(0);
  // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so the
  // test emits it itself.
  emit form2->LangCB->activated(0);
  EXPECT_EQ(form1->Game1->title(), "&Game");
  EXPECT_EQ(windows->bmpForm->Message(2), "Stop current game?");
  EXPECT_EQ(form1->GameState.Lang, "Default (English)");
}

// A language with its own colour names and "Not Assigned", and settings with
// 9 colours and one key bound.
TEST_F(StoredLanguageTest, AChosenLanguageIsWrittenAtTheEndOfTheDelay) {
  form2->LangCB->setCurrentIndex(0);
  emit form2->LangCB->activated(0);
  EXPECT_TRUE(form1->SettingsTimer->isActive());
  form1->FlushSettings();
  EXPECT_EQ(files::IniFile(IniPath()).ReadString("Options", "Lang", ""), "Default (English)");
}

// Stored options and a stored language, with the dialog's later pages left
// to be made when first needed.
struct LatePagesTest : OptionsTest {
  LatePagesTest()
      : OptionsTest(
            "[Options]\nLevel=4\nRows=3\nColors=9\nJoker=1\nPreview=1\nLang=Testish\n"
            "[Keys]\nUseDefaultKeys=0\nLeft=65\n") {}
  void SetUp() override {
    ASSERT_TRUE(
        files::WriteDataFile(dir.filePath("lang/test.lng"),
                             "lang=Testish\nF21B=Start&stufe\nF245=> 8 < - Schwer\nF50A=Nicht belegt\n"
                             "F302=Gewonnen!\n"));
    buildPages = false;
    Start();
  }
};

// Until the pages are made, what is chosen (settings, menus) reaches new
// games and the settings file as it would from their controls, also when the
// game state has changed since; once made, they show it, in the language in
// use, and Tab reaches the buttons under the pages last.
TEST_F(LatePagesTest, ChoicesBeforeThePagesAreMadeCountAndShowInThem) {
  EXPECT_FALSE(form2->ChoicePagesBuilt());
  EXPECT_EQ(form2->ComboBox1, nullptr);
  EXPECT_EQ(windows->langForm->FoundLangs.Box(), nullptr);  // nor the language window's boxes
  EXPECT_TRUE(form1->MenuNextPiece->isChecked());
  form1->NC[7]->trigger();
  form1->NR[5]->trigger();
  form1->GameState.Colors = 3;  // as a game's own inputs may set it
  form1->GameState.Rows = 0;
  form1->MenuNextPiece->trigger();  // the pop-up menu's mark, cleared on its own

  game::TGameState next;
  form2->TakeNewGameOptions(next);
  EXPECT_EQ(next.Colors, 7);
  EXPECT_EQ(next.Rows, 5);
  EXPECT_EQ(next.StartLevel, 4);
  EXPECT_TRUE(next.Joker);
  const game::TGameState saved = form2->SettingsValues();
  EXPECT_EQ(saved.Rows, 5);
  EXPECT_EQ(saved.StartLevel, 4);
  EXPECT_TRUE(saved.Preview);

  form2->BuildChoicePages();
  EXPECT_EQ(form2->ComboBox1->currentIndex(), 3);
  EXPECT_EQ(form2->ComboBox2->currentIndex(), 5);
  EXPECT_TRUE(form2->GSP2->isChecked());
  EXPECT_EQ(form2->ComboBox3->currentText(), "> 7 < - Medium");
  EXPECT_EQ(form2->ComboBox3->itemText(3), "> 8 < - Schwer");
  EXPECT_TRUE(form2->JokerBox->isChecked());
  EXPECT_TRUE(form2->PreviewCB->isChecked());
  EXPECT_FALSE(form1->MenuNextPiece->isChecked());
  EXPECT_TRUE(form2->RadioButton2->isChecked());
  EXPECT_EQ(KeyCell(0, 2), "Key A");
  EXPECT_EQ(KeyCell(3, 2), "Nicht belegt");
  EXPECT_EQ(form2->findChild<QLabel*>("Label1")->text(), "Start&stufe");
  EXPECT_EQ(form2->LangCB->currentText(), "Testish");
  EXPECT_EQ(form2->VersionLbl->text(), "Version 1.4");
  QWidgetList tabbed;  // the widgets Tab reaches, in its order, from the tabs on
  for (QWidget* w = form2->PageControl1->nextInFocusChain(); w != form2; w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus) tabbed << w;
  }
  EXPECT_EQ(tabbed.mid(tabbed.size() - 3), (QWidgetList{form2->OKBtn, form2->CancelBtn, form2->ApplyBtn}));
}

// The name box, made as late, takes the language in use too.
TEST_F(LatePagesTest, TheNameBoxTakesTheLanguageInUse) {
  TForm3& nameBox = *windows->Form3;
  EXPECT_EQ(nameBox.Label1, nullptr);
  nameBox.BuildControls();
  EXPECT_EQ(nameBox.Label1->text(), "Gewonnen!");
  EXPECT_EQ(nameBox.Label2->text(), "Please enter your &name");
}

TEST_F(LatePagesTest, ShowingTheDialogMakesThem) {
  form2->show();
  EXPECT_TRUE(form2->ChoicePagesBuilt());
  EXPECT_EQ(form2->ComboBox1->currentIndex(), 3);
  form2->hide();
}

// The language tool's extraction lists the texts of pages not made before.
TEST_F(LatePagesTest, TheExtractionListsTheirTexts) {
  QTemporaryDir working;
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(working.path()));
  windows->langForm->Button1->click();
  ASSERT_TRUE(QDir::setCurrent(previous));
  const std::optional<QByteArray> written =
      files::ReadDataFile(working.filePath("langdef.txt"), files::kTextFileCap);
  ASSERT_TRUE(written);
  EXPECT_TRUE(written->contains("Form2.Label1.Caption=F21B=Start&stufe")) << written->toStdString();
  EXPECT_TRUE(written->contains("Form3.Label1.Caption=F302=Gewonnen!")) << written->toStdString();
  EXPECT_TRUE(form2->ChoicePagesBuilt());
}

struct LanguageSwitchTest : OptionsTest {
  LanguageSwitchTest() : OptionsTest("[Options]\nColors=9\nJoker=1\n[Keys]\nLeft=65\n") {}
  void SetUp() override {
    ASSERT_TRUE(files::WriteDataFile(dir.filePath("lang/test.lng"),
                                     "lang=Testish\nF245=> 8 < - Schwer\nF246=> 9 < - Zerm\xc3\xbcrbend\n"
                                     "F50A=Nicht belegt\n"));
    Start();
  }
  void Choose(int index) {
    form2->LangCB->setCurrentIndex(index);
    emit form2->LangCB->activated(index);
  }
};

// A language chosen while the game runs rewords the colour list and the
// unbound keys at once; the choices stay.
TEST_F(LanguageSwitchTest, TheColourListAndTheKeyListTakeTheNewWordingAndKeepTheChoice) {
  const struct {
    int language;
    const char* colours;
    const char* unbound;
  } cases[] = {{1, "> 9 < - Zerm\u00fcrbend", "Nicht belegt"}, {0, "> 9 < - Exhausting", "Not Assigned"}};
  for (const auto& c : cases) {
    Choose(c.language);
    EXPECT_EQ(form2->ComboBox3->currentText(), QString(c.colours));
    // Index 3 is the entry for 8 colours, which is not selected: the whole list is reworded, not
    // just the current text.
    EXPECT_EQ(form2->ComboBox3->itemText(3), c.language ? "> 8 < - Schwer" : "> 8 < - Hard");
    EXPECT_EQ(form2->ComboBox3->count(), 5);
    EXPECT_TRUE(form2->JokerBox->isEnabled());
    // Asks for the number behind the selected entry, which must stay 9 although its wording has
    // changed.
    game::TGameState next = form1->GameState;
    form2->TakeNewGameOptions(next);
    EXPECT_EQ(next.Colors, 9);
    EXPECT_TRUE(next.Joker);
    EXPECT_EQ(KeyCell(0, 2), "Key A");
    EXPECT_EQ(KeyCell(1, 2), c.unbound);
    EXPECT_EQ(KeyCell(1, 3), "-1");
  }
}

// The shipped skins, and a settings file that remembers one of them.
struct StoredSkinCase {
  const char* stored;
  const char* folder;  // the skin expected in use
  const char* shown;   // in the skin list
};

// Lets GoogleTest print a readable parameter instead of the raw bytes of the struct.
void PrintTo(const StoredSkinCase& c, std::ostream* os) { *os << "Skin=" << c.stored; }

struct StoredSkinTest : OptionsTest, ::testing::WithParamInterface<StoredSkinCase> {
  void SetUp() override {
    // The link and the settings text must be in place before Start, which writes the settings and
    // loads the skin.
    QFile::link(QString(QUENDREL_PROGRAM_DIR) + "skins", dir.filePath("skins"));
    settingsText = QByteArray("[Options]\nSkin=") + GetParam().stored + "\n";
    Start();
  }
};

// Crops to the part to be compared and brings both pictures to one format without alpha, since
// QImage comparison would otherwise depend on how each was stored.
QImage Rgb32Block(const QImage& image, int width, int height) {
  return image.copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32);
}

TEST_P(StoredSkinTest, TheRememberedSkinIsLoadedAtStartAndShownInTheList) {
  const StoredSkinCase& c = GetParam();
  const QString skins = dir.filePath("skins");
  // Builds the expected pictures in layers: defaults, then main, then the stored skin on top.
  render::BitmapStore expected = render::DefaultBitmapStore();
  render::SkinLayout layout;
  render::LoadSkin2(skins, "main", expected, layout);
  // Copied here because the next load may overwrite layout, and the button check at the end needs
  // main's values.
  const render::SkinLayout mainLayout = layout;
  if (QString(c.folder) != "main") render::LoadSkin2(skins, c.folder, expected, layout);

  EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
  EXPECT_EQ(form2->SkinCB->currentText().toStdString(), c.shown);
  EXPECT_EQ(Rgb32Block(form1->Painter.Red, 352, 32), Rgb32Block(expected.Balls256, 352, 32));
  EXPECT_EQ(form1->Painter.Image2.pixel(5, 5), expected.BGRight.pixel(5, 5));
  EXPECT_EQ(form1->Panel.Layout, layout);
  // The buttons stay where main has them, as after choosing a skin in the list.
  EXPECT_EQ(form1->Panel.Startup.PlayRect, mainLayout.PlayRect);
}

// A language file that cannot be used is named at the end of the language
// list, in the language in use, and cannot be chosen.
struct UnavailableLanguageTest : OptionsTest {
  void SetUp() override {
    ASSERT_TRUE(QDir(dir.path()).mkpath("lang"));
    QFile::copy(QString(QUENDREL_PROGRAM_DIR) + "lang/deutsch.lng", dir.filePath("lang/deutsch.lng"));
    QFile bad(dir.filePath("lang/utf16.lng"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray("\xff\xfel\0a\0n\0g\0=\0X\0\n\0", 16));
    bad.close();
    Start();
  }
};

TEST_F(UnavailableLanguageTest, IsNamedInTheListAndCannotBeChosen) {
  QComboBox* list = form2->LangCB;
  ASSERT_EQ(list->count(), 3);  // Default, Deutsch, and the one that cannot be used
  EXPECT_EQ(list->itemText(1), "Deutsch");
  EXPECT_EQ(list->itemText(2), "utf16.lng (unavailable)");
  EXPECT_FALSE(list->model()->flags(list->model()->index(2, 0)).testFlag(Qt::ItemIsEnabled));
  EXPECT_TRUE(list->model()->flags(list->model()->index(1, 0)).testFlag(Qt::ItemIsEnabled));
  list->setCurrentIndex(1);
  emit list->activated(1);
  EXPECT_EQ(list->itemText(2), QString::fromUtf8("utf16.lng (nicht verfügbar)"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// A skin chosen in the list is the skin of the next start, whatever closes
// the options window, as a language chosen there is.
struct SkinChoiceTest : OptionsTest {
  void SetUp() override {
    QFile::link(QString(QUENDREL_PROGRAM_DIR) + "skins", dir.filePath("skins"));
    Start();
  }
};

TEST_F(SkinChoiceTest, TheChosenSkinIsKeptWhateverClosesTheWindow) {
  const struct {
    const char* way;
    const char* skin;
    std::function<void(TForm2*)> leave;
  } ways[] = {
      {"Cancel", "Amber", [](TForm2* d) { d->CancelBtn->click(); }},
      {"Escape", "High contrast", [](TForm2* d) { QTest::keyClick(d->SkinCB, Qt::Key_Escape); }},
      {"close box", "Amber", [](TForm2* d) { d->close(); }},
      {"OK", "Quendrel", [](TForm2* d) { d->OKBtn->click(); }},
  };
  for (const auto& w : ways) {
    form2->SetPageT("InterfaceSheet");
    form2->open();
    const int index = form2->SkinCB->findText(w.skin);
    ASSERT_GE(index, 0) << w.skin;
    form2->SkinCB->setCurrentIndex(index);
    emit form2->SkinCB->activated(index);
    w.leave(form2);
    EXPECT_FALSE(form2->isVisible()) << w.way;
    EXPECT_EQ(form1->GameState.Skin, w.skin) << w.way;
    ASSERT_TRUE(form1->SaveSettings()) << w.way;
    EXPECT_EQ(files::IniFile(IniPath()).ReadString("Options", "Skin", {}), w.skin) << w.way;
    // The next start brings it back.
    windows.reset();
    Start();
    EXPECT_EQ(form2->SkinCB->currentText(), w.skin) << w.way;
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// The folder serves as the test name because it has no blanks, which GoogleTest does not allow
// there. An unknown skin falls back to main, and the list shows Quendrel.
INSTANTIATE_TEST_SUITE_P(Skins, StoredSkinTest,
                         ::testing::Values(StoredSkinCase{"High contrast", "contrast", "High contrast"},
                                           StoredSkinCase{"amber", "amber", "Amber"},
                                           StoredSkinCase{"No Such Skin", "main", "Quendrel"}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace quendrel::app
