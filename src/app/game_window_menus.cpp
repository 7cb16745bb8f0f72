// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's menus: the menu bar and the pop-up menu, built item by
// item; the option menus' check marks and what choosing an option does; and
// the dialogs, the help and the web pages the menu items open.
#include <QAction>
#include <QActionGroup>
#include <QMenuBar>

#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/help_window.h"
#include "app/language_windows.h"
#include "app/options_dialog.h"
#include "app/shell_open.h"
#include "app/splash_window.h"
#include "app/window_place.h"

namespace quendrel::app {

namespace {

using game::kPlay;

// Pads to at least two digits, so 7 gives "07" and 10 stays "10". With the prefix this makes
// object names such as NL07 and NL10.
QString TwoDigits(int n) { return QString::number(n).rightJustified(2, '0'); }

}  // namespace

// The action is created as a child of the menu, which owns it; the search through the Options
// menu's children in BuildOptionsMenu relies on that. The object name is the key translations find
// the item by, so it has to stay the same when the caption changes.
QAction* TForm1::AddItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  return action;
}

// Each item is stored at places[n - base], so base must match how the array is read later. With
// base 1, level 10 lands in NL[9]; with base 0, colour count 2 lands in NC[2].
void TForm1::AddValueItems(QMenu* menu, const ValueItems& items) {
  // A QActionGroup is exclusive by default: checking one item clears the mark of the others.
  auto* group = new QActionGroup(this);
  for (int n = items.first; n <= items.last; ++n) {
    if (n == items.separatorBefore) menu->addSeparator();
    // The digit after the ampersand is the item's access key. Ten has two digits, so its key is
    // the 0.
    const QString caption = n < 10 ? QString("&%1").arg(n) : QString("1&0");
    QAction* item = AddItem(menu, qPrintable(items.prefix + TwoDigits(n)), caption);
    item->setCheckable(true);
    group->addAction(item);
    items.places[n - items.base] = item;
    // Everything is captured by value, because the choice runs long after this call, when items no
    // longer exists. Two choices made during one landing run in order, 3 and then 5 for example,
    // and setting the mark again each time leaves mark and stored value both at 5.
    const std::function<void()> choose = [this, item, n, field = items.field] {
      item->setChecked(true);
      GameState.*field = n;
      // A start level chosen during a game is also the level played from now on.
      if (field == &game::TGameState::StartLevel) GameState.Level = n;
      SetOptionsToForm();
    };
    // The signal triggered comes from the player's choice and not from setChecked, so
    // SetOptionsToMenu can move the marks without storing anything.
    connect(item, &QAction::triggered, this, [this, choose] {
      if (!PutAsideDuringLanding(choose)) choose();
    });
  }
}

void TForm1::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  BuildGameMenu(bar);
  BuildOptionsMenu(bar);
  BuildScoresMenu(bar);
  BuildHelpMenu(bar);
}

void TForm1::BuildGameMenu(QMenuBar* bar) {
  Game1 = bar->addMenu("&Game");
  Game1->setObjectName("Game1");
  StartStop1 = AddItem(Game1, "StartStop1", "Play/Stop");
  StartStop1->setShortcut(Qt::Key_F2);
  connect(StartStop1, &QAction::triggered, this, &TForm1::StartStop1Click);
  Pause1 = AddItem(Game1, "Pause1", "Pause");
  Pause1->setShortcut(Qt::Key_F3);
  connect(Pause1, &QAction::triggered, this, &TForm1::Pause1Click);
  Game1->addSeparator();
  Exit1 = AddItem(Game1, "Exit1", "E&xit");
  Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));  // as in every desktop program
  connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
  N8 = AddItem(Game1, "N8", QString::fromUtf8("Дополнительно"));
  // Hidden, so the player can't reach it from the menu, though its handler is connected.
  N8->setVisible(false);
  connect(N8, &QAction::triggered, this, &TForm1::N8Click);
}

void TForm1::BuildOptionsMenu(QMenuBar* bar) {
  Options1 = bar->addMenu("&Options");
  Options1->setObjectName("Options1");
  BuildValueMenus();
  NextTripple1 = AddItem(Options1, "NextTripple1", "Show Next Tripple");
  NextTripple1->setCheckable(true);
  NextTripple1->setShortcut(Qt::Key_F5);
  connect(NextTripple1, &QAction::triggered, this, &TForm1::NextTripple1Click);
  Options1->addSeparator();
  BuildSoundMenu();
  // Every option item is stored as soon as it is chosen.
  for (QAction* item : Options1->findChildren<QAction*>()) {
    // The search goes down into the submenus, whose own entries are not checkable and drop out
    // here. The loop has to follow the building of the option items and come before Full Screen,
    // which is checkable but isn't stored as a game option. Each item's own handler was connected
    // earlier and so runs before OptionsChanged.
    if (item->isCheckable()) connect(item, &QAction::triggered, this, &TForm1::OptionsChanged);
  }
  OptionsWindow1 = AddItem(Options1, "OptionsWindow1", "Options &Window");
  OptionsWindow1->setShortcut(Qt::Key_F8);
  connect(OptionsWindow1, &QAction::triggered, this, &TForm1::OptionsWindow1Click);
  FullScreen1 = AddItem(Options1, "FullScreen1", "&Full Screen");
  FullScreen1->setCheckable(true);
  FullScreen1->setShortcut(Qt::Key_F11);
  connect(FullScreen1, &QAction::triggered, this, &TForm1::FullScreen1Click);
}

void TForm1::BuildValueMenus() {
  StartLevel1 = Options1->addMenu("Start &Level");
  StartLevel1->setObjectName("StartLevel1");
  AddValueItems(StartLevel1, {"NL", 1, 10, &game::TGameState::StartLevel, NL, 1});

  PiledUpRows1 = Options1->addMenu("Piled Up &Rows");
  PiledUpRows1->setObjectName("PiledUpRows1");
  AddValueItems(PiledUpRows1, {"NR", 0, 10, &game::TGameState::Rows, NR, 0});

  Colours1 = Options1->addMenu("&Colours");
  Colours1->setObjectName("Colours1");
  // A separator between the "Pile Up" counts 2..4 and the "Break Up" counts 5..9.
  AddValueItems(Colours1, {"NC", 2, 9, &game::TGameState::Colors, NC, 0, 5});
  Colours1->addSeparator();
  // Joker stays outside the group of colour counts, so it switches on and off without touching the
  // chosen count.
  Joker1 = AddItem(Colours1, "Joker1", "&Joker");
  Joker1->setCheckable(true);
  connect(Joker1, &QAction::triggered, this, &TForm1::Joker1Click);
}

void TForm1::BuildSoundMenu() {
  Sound1 = Options1->addMenu("&Sound");
  Sound1->setObjectName("Sound1");
  SoundEffects1 = AddItem(Sound1, "SoundEffects1", "Sound &Effects");
  SoundEffects1->setCheckable(true);
  connect(SoundEffects1, &QAction::triggered, this, &TForm1::SoundEffects1Click);
  BackgroundMusic1 = AddItem(Sound1, "BackgroundMusic1", "Background &Music");
  BackgroundMusic1->setCheckable(true);
  connect(BackgroundMusic1, &QAction::triggered, this, &TForm1::BackgroundMusic1Click);
}

void TForm1::BuildScoresMenu(QMenuBar* bar) {
  Scores1 = bar->addMenu("&Scores");
  Scores1->setObjectName("Scores1");
  YourBestSrores1 = AddItem(Scores1, "YourBestSrores1", "&Your Best Srores");
  connect(YourBestSrores1, &QAction::triggered, this, &TForm1::YourBestSrores1Click);
  WorldBestScores1 = AddItem(Scores1, "WorldBestScores1", "&World Best Scores");
  WorldBestScores1->setVisible(false);
  connect(WorldBestScores1, &QAction::triggered, this, &TForm1::WorldBestScores1Click);
}

void TForm1::BuildHelpMenu(QMenuBar* bar) {
  Help1 = bar->addMenu("&Help");
  Help1->setObjectName("Help1");
  Contents1 = AddItem(Help1, "Contents1", "Contents");
  Contents1->setShortcut(Qt::Key_F1);
  connect(Contents1, &QAction::triggered, this, &TForm1::Contents1Click);
  About1 = AddItem(Help1, "About1", "&About");
  connect(About1, &QAction::triggered, this, &TForm1::About1Click);
  Help1->addSeparator();
  WebSite1 = AddItem(Help1, "WebSite1", "Quendrel &Web Site");
  connect(WebSite1, &QAction::triggered, this, &TForm1::WebSite1Click);
}

// Only MenuSound gets a handler here. The window is the menu's parent and deletes it.
void TForm1::BuildPopupMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  MenuPlay = AddItem(PopupMenu1, "MenuPlay", "Play/Stop");
  MenuPause = AddItem(PopupMenu1, "MenuPause", "Pause");
  MenuOptions = AddItem(PopupMenu1, "MenuOptions", "Options");
  MenuNextPiece = AddItem(PopupMenu1, "MenuNextPiece", "Next Tripple");
  // PreviewShown reads this mark, except during a replay, when the game state's Preview decides.
  MenuNextPiece->setCheckable(true);
  MenuSound = AddItem(PopupMenu1, "MenuSound", "Sound");
  connect(MenuSound, &QAction::triggered, this, &TForm1::MenuSoundClick);
  MenuScores = AddItem(PopupMenu1, "MenuScores", "Best Scores");
  MenuAbout = AddItem(PopupMenu1, "MenuAbout", "About");
  MenuHelp = AddItem(PopupMenu1, "MenuHelp", "Help");
  MenuExit = AddItem(PopupMenu1, "MenuExit", "Exit");
  N3 = AddItem(PopupMenu1, "N3", QString::fromUtf8("Дополнительно"));
}

// ------------------------------------------------------ option menus' checks

void TForm1::SetOptionsToMenu() {
  // A reference, so the corrections below change the game state itself. Each value is brought into
  // range before it serves as an index: a start level of 0 or 11 becomes 1, a row count of -3
  // becomes 0, and a colour count of 1 becomes 6, where NC[1] would be a null pointer.
  game::TGameState& s = GameState;
  if (s.StartLevel < 2 || s.StartLevel > 10) s.StartLevel = 1;
  NL[s.StartLevel - 1]->setChecked(true);
  if (s.Rows < 1 || s.Rows > 10) s.Rows = 0;
  NR[s.Rows]->setChecked(true);
  if (s.Colors < 2 || s.Colors > 9 || s.Colors == 6) s.Colors = 6;
  NC[s.Colors]->setChecked(true);
  Joker1->setChecked(s.Joker);
  NextTripple1->setChecked(s.Preview);
  // Any positive number counts as on, while the menu handlers store just 0 or 1.
  BackgroundMusic1->setChecked(s.Music > 0);
  SoundEffects1->setChecked(s.Effects > 0);
}

void TForm1::SetOptionsToForm() { windows_.Form2->SetOptionsToForm(); }

void TForm1::Joker1Click() {
  // Qt has already flipped the mark when this runs. A call put aside reads the mark only after the
  // landing, so switching on and off again during one landing stores off both times.
  if (PutAsideDuringLanding([this] { Joker1Click(); })) return;
  GameState.Joker = Joker1->isChecked();
  SetOptionsToForm();
}

void TForm1::NextTripple1Click() {
  if (PutAsideDuringLanding([this] { NextTripple1Click(); })) return;
  GameState.Preview = NextTripple1->isChecked();
  SetOptionsToForm();
  Core.ShowPreview();
}

void TForm1::SoundEffects1Click() {
  if (PutAsideDuringLanding([this] { SoundEffects1Click(); })) return;
  GameState.Effects = SoundEffects1->isChecked() ? 1 : 0;
  SetOptionsToForm();
}

void TForm1::BackgroundMusic1Click() {
  if (PutAsideDuringLanding([this] { BackgroundMusic1Click(); })) return;
  GameState.Music = BackgroundMusic1->isChecked() ? 1 : 0;
  SetOptionsToForm();
}

// Not put aside during a landing, since it concerns the window and no game option.
void TForm1::FullScreen1Click() { Place->ToggleFullScreen(); }

// ----------------------------------------------------- dialogs, help and web

void TForm1::OpenOptionsDialog(const QString& page) {
  // The page name is copied into the command, as the caller's string may be gone when the landing
  // ends.
  if (PutAsideDuringLanding([this, page] { OpenOptionsDialog(page); })) return;
  // exec returns only when the dialog closes but keeps handling events, so the game is held around
  // it. RemovePause follows however the dialog was closed.
  Core.SetPause();
  windows_.Form2->SetPageT(page);
  windows_.Form2->exec();
  Core.RemovePause();
}

void TForm1::OptionsWindow1Click() { OpenOptionsDialog("OptionTabSheet"); }

void TForm1::YourBestSrores1Click() { OpenOptionsDialog("ScoreTabSheet"); }

void TForm1::MenuSoundClick() { OpenOptionsDialog("SoundTabSheet"); }

void TForm1::About1Click() {
  if (PutAsideDuringLanding([this] { About1Click(); })) return;
  Core.SetPause();
  windows_.Form4->exec();
  Core.RemovePause();
}

void TForm1::Contents1Click() {
  if (PutAsideDuringLanding([this] { Contents1Click(); })) return;
  // Only a running game is paused. Unlike the dialogs, nothing here lifts the pause afterwards.
  if (GameState.GameStatus == kPlay) Core.Pause1Click();
  OpenHelp(windows_.langForm->HelpPage(), windows_.bmpForm->Message(TbmpForm::kOpenInBrowserMessage), this);
}

void TForm1::WebSite1Click() {
  if (PutAsideDuringLanding([this] { WebSite1Click(); })) return;
  OpenDocument(kWebAddress, this);
}

void TForm1::WorldBestScores1Click() {
  if (PutAsideDuringLanding([this] { WorldBestScores1Click(); })) return;
  // The word is appended directly, so any separator has to come from kWebAddress.
  OpenDocument(QString(kWebAddress) + "scores", this);
}

void TForm1::N8Click() {
  if (PutAsideDuringLanding([this] { N8Click(); })) return;
  // show returns at once, unlike exec, and the game isn't paused here.
  windows_.langForm->show();
}

}  // namespace quendrel::app
