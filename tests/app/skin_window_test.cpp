// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game window with the shipped skins, and with a broken one.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/image_view.h"
#include "app/language_windows.h"
#include "app/options_dialog.h"
#include "game/key_commands.h"
#include "render/picture_geometry.h"
#include "render/skin_loader.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

// Runs the game from a given program folder, and puts the default one back after.
struct ProgramFolder {
  // The folder is program-wide state and the destructor does not bring back an earlier value, so
  // two of these must not overlap.
  explicit ProgramFolder(const QString& folder) { settings::SetProgramDir(folder); }
  ~ProgramFolder() { settings::SetProgramDir(QString()); }
};

// A scratch program folder that sees the shipped skins and nothing else, so
// no settings file of an earlier run plays a part.
struct ShippedSkinsFolder {
  ShippedSkinsFolder() { QFile::link(QString(QUENDREL_PROGRAM_DIR) + "skins", dir.filePath("skins")); }
  // Declared before `folder`, whose initializer reads its path. Destruction runs the other way
  // round, so the program folder is reset before the scratch folder is deleted.
  QTemporaryDir dir;
  ProgramFolder folder{dir.path()};
};

// Right and bottom are exclusive: left 2 and right 5 compare columns 2, 3 and 4. An empty
// rectangle counts as the same.
bool SameBlock(const QImage& a, const QImage& b, const render::Rect& r) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

struct SkinWindowTest : ::testing::Test {
  SkinWindowTest() {
    // Set once `windows` is fully built, so `messages` holds only what is sent after start-up.
    form1->setMessageSink([this](const QString& text) { messages << text; });
    // The replaced wait returns at once, so no test sits through a delay.
    form1->setWait([](int) {});
  }
  // Must stay above `windows`: members are built in order, and the program folder has to be set
  // before the Application is constructed.
  ShippedSkinsFolder folder;
  Application windows;
  TForm1* form1 = windows.Form1.get();
  QStringList messages;
};

TEST_F(SkinWindowTest, TheMainSkinGivesThePanelAndItsLayout) {
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_GT(form1->Panel.Startup.PlayRect.width(), 0);
  render::BitmapStore main = render::DefaultBitmapStore();
  render::SkinLayout layout;
  render::LoadSkin2(settings::SkinsDir(), "main", main, layout);
  EXPECT_EQ(form1->Painter.Image2.pixel(5, 5), main.BGRight.pixel(5, 5));
  // The panel holds the background; the store keeps no second copy.
  EXPECT_TRUE(windows.bmpForm->Store.BGRight.isNull());
  EXPECT_TRUE(windows.langForm->SkinMemo.Text().contains("Quendrel=main"));
}

TEST_F(SkinWindowTest, ThePreviewSwitchShowsThenRestoresThePanelExactly) {
  // QImage shares its pixels until one copy is painted on, so this keeps the old picture while the
  // painter draws.
  const QImage before = form1->Painter.Image2;
  const render::Rect area = form1->Panel.Layout.PreviewArea;
  form1->NextTripple1->trigger();
  EXPECT_TRUE(form1->MenuNextPiece->isChecked());
  EXPECT_FALSE(SameBlock(form1->Painter.Image2, before, area));
  form1->NextTripple1->trigger();
  EXPECT_FALSE(form1->MenuNextPiece->isChecked());
  // The whole picture is compared here, not just the preview area, so a trace left anywhere else
  // fails too.
  EXPECT_EQ(form1->Painter.Image2, before);
}

TEST_F(SkinWindowTest, NumbersFollowTheGame) {
  const QImage before = form1->Painter.Image2;
  form1->show();
  form1->StartStop1Click();
  form1->GameState.Score = 1234;
  form1->DrawCounters();
  EXPECT_FALSE(SameBlock(form1->Painter.Image2, before, form1->Panel.Layout.FieldRects[2]));
  // `before` dates from before the start of the game, so this field has to come through both the
  // start and the redraw unchanged.
  EXPECT_TRUE(SameBlock(form1->Painter.Image2, before, form1->Panel.Layout.FieldRects[0]));
}

TEST_F(SkinWindowTest, ChoosingAnotherSkinChangesPicturesButNotTheButtonPlaces) {
  const QImage before = form1->Painter.Image2;
  const auto startup = form1->Panel.Startup;
  form1->SkinCBChange("Amber");
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();  // no box naming the folder
  EXPECT_EQ(form1->GameState.Skin, "Amber");
  EXPECT_NE(form1->Painter.Image2, before);
  EXPECT_EQ(form1->Panel.Startup, startup);
  form1->SkinCBChange("No Such Skin");
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(form1->GameState.Skin, "Amber");
}

// The preview follows a skin chosen while it is shown: it is drawn again
// over the new panel, so switching it off still changes the preview area.
TEST_F(SkinWindowTest, ThePreviewIsDrawnAgainOverANewSkin) {
  form1->NextTripple1->trigger();
  form1->SkinCBChange("Amber");
  const QImage withPreview = form1->Painter.Image2;
  form1->NextTripple1->trigger();
  EXPECT_FALSE(SameBlock(form1->Painter.Image2, withPreview, form1->Panel.Layout.PreviewArea));
}

// The preview switch is the pop-up menu's check mark, which the dialog's box
// sets at once, before OK: the preview then shows while the menu's own
// "Show Next Tripple" mark is still clear.
TEST_F(SkinWindowTest, ThePreviewFollowsThePopUpMenusMarkThatTheDialogSets) {
  const QImage before = form1->Painter.Image2;
  windows.Form2->BuildChoicePages();
  windows.Form2->PreviewCB->setChecked(true);
  EXPECT_FALSE(form1->NextTripple1->isChecked());
  EXPECT_TRUE(form1->PreviewShown());
  form1->Core.ShowPreview();
  EXPECT_FALSE(SameBlock(form1->Painter.Image2, before, form1->Panel.Layout.PreviewArea));
}

// Whether the play/stop button shows the face.
bool ShowsFace(const TForm1& form1, const QImage& face) {
  const render::Rect& button = form1.Panel.Startup.PlayRect;
  for (int y = 0; y < button.height(); ++y)
    for (int x = 0; x < button.width(); ++x)
      if (form1.Painter.Image2.pixel(button.left + x, button.top + y) != face.pixel(x, y)) return false;
  return true;
}

// The play/stop button shows the play face again once a stop is confirmed.
TEST_F(SkinWindowTest, AConfirmedStopShowsThePlayFaceAgain) {
  form1->setConfirmStop([] { return true; });
  const QImage& play = form1->Panel.Pictures.PlayFaces[0];
  form1->StartStop1Click();
  ASSERT_FALSE(ShowsFace(*form1, play));  // the stop face
  form1->FormKeyDown(game::vk::kEscape);
  ASSERT_EQ(form1->GameState.GameStatus, game::kStop);
  EXPECT_TRUE(ShowsFace(*form1, play));
}

// The middle of a rectangle of the panel.
QPoint Centre(const render::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST_F(SkinWindowTest, ThePlayButtonStartsResumesAndAsksToStop) {
  form1->show();
  form1->setConfirmStop([] { return true; });
  const QPoint play = Centre(form1->Panel.Startup.PlayRect);
  auto click = [&] {
    QTest::mouseMove(form1->Image2, play);
    QTest::mouseClick(form1->Image2, Qt::LeftButton, {}, play);
  };
  click();
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
  form1->Pause1Click();
  click();
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);  // resumed, not stopped
  click();
  EXPECT_EQ(form1->GameState.GameStatus, game::kStop);  // after the question
}

TEST_F(SkinWindowTest, HoveringLightsAButtonAndAReleaseOffTheButtonsDoesNothing) {
  form1->show();
  const QImage before = form1->Painter.Image2;
  const QPoint exit = Centre(form1->Panel.Startup.IconRects[4]);
  QTest::mouseMove(form1->Image2, exit);
  EXPECT_EQ(form1->Buttons.HotButton, render::kExitButton);
  EXPECT_NE(form1->Painter.Image2, before);
  EXPECT_EQ(form1->Image2->cursor().shape(), Qt::PointingHandCursor);
  // Pressed on the exit icon, released off the buttons: the game goes on.
  QTest::mousePress(form1->Image2, Qt::LeftButton, {}, exit);
  // The move must come before the release, so that the button is let go with the pointer already
  // off the icon.
  QTest::mouseMove(form1->Image2, QPoint(5, 5));
  QTest::mouseRelease(form1->Image2, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(form1->Buttons.HotButton, render::kNoButton);
  EXPECT_TRUE(form1->isVisible());
  EXPECT_EQ(form1->Image2->cursor().shape(), Qt::ArrowCursor);
}

// Closes each message box as it appears, noting its text.
struct BoxCloser {
  BoxCloser() {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown << box->text();
        box->close();
      }
    });
    timer.start(10);
  }
  QTimer timer;
  QStringList shown;
};

// Shows the game window and lets it settle, message boxes included.
void ShowAndSettle(TForm1* form1) {
  form1->show();
  for (int i = 0; i < 20; ++i) QTest::qWait(10);
}

TEST(BrokenSkin, AtStartTheErrorIsShownOnceAndTheGameStaysPlayable) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("skins/main"));
  QFile ini(dir.path() + "/skins/main/skin.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[files]\nSkinName=Broken\npic=missing.bmp\n[balls]\nfile=1\nwidth=560\nheight=33\n");
  ini.close();
  ProgramFolder folder(dir.path());

  BoxCloser closer;
  Application windows;
  TForm1* form1 = windows.Form1.get();
  ShowAndSettle(form1);
  ASSERT_EQ(closer.shown.size(), 1);
  EXPECT_TRUE(closer.shown[0].contains("missing.bmp")) << closer.shown[0].toStdString();
  EXPECT_TRUE(closer.shown[0].contains("built-in look")) << closer.shown[0].toStdString();
  // The built-in balls are in place and a game starts.
  form1->setWait([](int) {});
  EXPECT_NE(form1->Painter.Red.pixel(16, 16), qRgb(0, 0, 0));
  form1->StartStop1Click();
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
}

// Without a usable "main" the panel has the built-in look: its buttons where
// they always are, drawn on the panel, and the numbers in their fields.
TEST(BrokenSkin, WithoutMainThePanelHasTheBuiltInButtonsAndFields) {
  const struct {
    const char* name;
    const char* description;  // nullptr: no skin.ini
  } cases[] = {{"no description", nullptr}, {"no pictures listed", "[files]\nSkinName=Empty\n"}};
  for (const auto& c : cases) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("skins/main"));
    if (c.description) {
      QFile ini(dir.path() + "/skins/main/skin.ini");
      ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
      ini.write(c.description);
    }
    ProgramFolder folder(dir.path());
    BoxCloser closer;
    Application windows;
    TForm1* form1 = windows.Form1.get();
    form1->setWait([](int) {});
    ShowAndSettle(form1);
    ASSERT_EQ(closer.shown.size(), 1) << c.name;
    EXPECT_TRUE(closer.shown[0].contains(QDir::toNativeSeparators("main/skin.ini")))
        << closer.shown[0].toStdString();
    const render::SkinLayout builtin = render::BuiltinLayout();
    EXPECT_EQ(form1->Panel.Startup.PlayRect, builtin.PlayRect) << c.name;
    EXPECT_EQ(form1->Panel.Startup.IconRects, builtin.IconRects) << c.name;
    EXPECT_EQ(form1->Panel.Layout.FieldRects, builtin.FieldRects) << c.name;
    // The play button's face is on the panel, and the score is drawn in its field.
    const QImage& panel = form1->Painter.Image2;
    const QImage& play = windows.bmpForm->Store.play1;
    const QPoint inPlay(builtin.PlayRect.left + 67, builtin.PlayRect.top + 27);
    const int scale = render::ScaleOf(panel);
    EXPECT_EQ(panel.pixel(inPlay * scale), play.pixel(QPoint(67, 27) * scale)) << c.name;
    const QImage before = panel;
    form1->StartStop1Click();
    form1->GameState.Score = 1234;
    form1->DrawCounters();
    EXPECT_FALSE(SameBlock(form1->Painter.Image2, before, builtin.FieldRects[2])) << c.name;
  }
}

}  // namespace
}  // namespace quendrel::app
