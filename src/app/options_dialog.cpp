// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's frame: the tabs, the buttons under them, the fitting
// to the texts, and the options going to and from the controls. Each page's
// controls are built in a file of their own: options_page.cpp,
// credits_page.cpp, interface_page.cpp with keys_page.cpp; the best-scores
// and sound pages are scores::TScorePage and audio::TSoundPage.
#include "app/options_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

#include "app/accessible_texts.h"
#include "app/game_window.h"
#include "app/options_parts.h"
#include "app/replay_controller.h"
#include "audio/sound_page.h"
#include "game/game_state.h"
#include "scores/score_page.h"
#include "settings/program_dir.h"
#include "ui/accessible_names.h"
#include "ui/message_box.h"

namespace quendrel::app {
using namespace options_parts;
namespace {

// Brings every layout of the window up to date with the texts shown now,
// innermost first. Qt does so only for shown widgets, and only once control
// is back in the event loop; the window's size is computed from them at once.
void RefreshLayouts(QWidget* window) {
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  std::reverse(widgets.begin(), widgets.end());  // each after its children
  widgets << window;
  for (QWidget* widget : widgets) {
    widget->updateGeometry();
    if (QLayout* layout = widget->layout()) {
      layout->invalidate();
      layout->activate();
    }
  }
}

}  // namespace

TForm2::TForm2(scores::TScoreTable& table, audio::SoundSystem& sound, QWidget* parent) : QDialog(parent) {
  setObjectName("Form2");
  setWindowTitle("Options");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  BuildPages();
  BuildScorePage(table);
  BuildSoundPage(sound);
  QHBoxLayout* buttonRow = BuildButtonRow();
  LayOutFrame(buttonRow);
  FitWhenShown();
}

void TForm2::BuildChoicePages() {
  if (choicePagesBuilt_) return;
  choicePagesBuilt_ = true;
  BuildOptionsPage();
  BuildSoundControls();
  BuildCreditsPage();
  BuildInterfacePage();
  // Tab reaches the buttons under the pages last, as in a dialog made at once.
  QWidget* last = ApplyBtn;
  for (QWidget* w = ApplyBtn->nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
    if (w->focusPolicy() != Qt::NoFocus) last = w;
  }
  setTabOrder(last, OKBtn);
  setTabOrder(OKBtn, CancelBtn);
  setTabOrder(CancelBtn, ApplyBtn);
  FillLanguageControls();
  FillSkinControls();
  if (optionsShown_) PutOptionsToControls();
  ui::NameFieldsByLabels(this);
  // The new controls take the language in use, and the texts copied from it.
  if (translate_) translate_();
}

void TForm2::BuildPages() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  const struct {
    QWidget** page;
    const char* name;
    const char* caption;
  } pages[] = {{&ScoreTabSheet, "ScoreTabSheet", "&Best Scores"},
               {&OptionTabSheet, "OptionTabSheet", "&Options"},
               {&SoundTabSheet, "SoundTabSheet", "&Sound"},
               {&AboutTabSheet, "AboutTabSheet", "&Credits"},
               {&InterfaceSheet, "InterfaceSheet", "&Interface"}};
  for (const auto& page : pages) {
    *page.page = new QWidget;
    (*page.page)->setObjectName(page.name);
    PageControl1->addTab(*page.page, page.caption);
  }
}

void TForm2::BuildScorePage(scores::TScoreTable& table) {
  ScorePage = new scores::TScorePage(table, ScoreTabSheet);
  // "Watch" closes the options and plays the game in the game window.
  connect(ScorePage, &scores::TScorePage::watchRequested, this,
          [this](const QByteArray& recording, const QString& name) {
            if (!form1_) return;
            reject();
            form1_->Replay->Request(recording, name);
          });
  connect(ScorePage, &scores::TScorePage::message, this,
          [this](const QString& text) { ui::ShowInformation("Quendrel", text, this); });
}

void TForm2::BuildSoundPage(audio::SoundSystem& sound) {
  SoundPage = new audio::TSoundPage(SoundTabSheet, sound, settings::StateDir(), settings::DataDir());
}

void TForm2::BuildSoundControls() {
  SoundPage->BuildControls();
  // The play list has no caption: a screen reader reads it by this name
  // (Retranslated gives it in the language in use).
  SoundPage->MusicBox->setAccessibleName(QString::fromUtf8(kAccessibleEnglish[kPlayListName - kWellName]));
}

QHBoxLayout* TForm2::BuildButtonRow() {
  QFont bold;
  bold.setBold(true);
  const struct {
    QPushButton** button;
    const char* name;
    const char* caption;
    void (TForm2::*click)();
  } buttons[] = {{&OKBtn, "OKBtn", "O&K", &TForm2::OKBtnClick},
                 {&CancelBtn, "CancelBtn", "Canc&el", &TForm2::CancelBtnClick},
                 {&ApplyBtn, "ApplyBtn", "&Apply", &TForm2::ApplyBtnClick}};
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setContentsMargins(0, 0, 4, 0);
  buttonRow->setSpacing(8);
  buttonRow->addStretch();
  for (const auto& b : buttons) {
    *b.button = new QPushButton(b.caption, this);
    (*b.button)->setObjectName(b.name);
    (*b.button)->setFont(bold);
    (*b.button)->setMinimumSize(kButtonWidth, kButtonHeight);
    (*b.button)->setAutoDefault(false);
    connect(*b.button, &QPushButton::clicked, this, b.click);
    buttonRow->addWidget(*b.button);
  }
  OKBtn->setDefault(true);
  return buttonRow;
}

void TForm2::LayOutFrame(QHBoxLayout* buttonRow) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 10);
  layout->setSpacing(8);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttonRow);
}

TForm2::~TForm2() = default;

// ------------------------------------------------------------ translation

void TForm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A game is watched only from the idle window: not over a game under way.
  ScorePage->SetWatchEnabled(!form1_ || form1_->GameState.GameStatus == game::kStop);
}

void TForm2::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) Retranslated();
}

void TForm2::Retranslated() {
  ScorePage->Retranslated();
  if (!choicePagesBuilt_) return;
  if (form1_) SoundPage->MusicBox->setAccessibleName(form1_->MessageText(kPlayListName));
  // The colour list holds copies of the goal's entries: they take the new
  // wording, and the choice stays.
  const QComboBox* entries = GSP2->isChecked() ? ColorCB2 : ColorCB1;
  for (int i = 0; i < std::min(ComboBox3->count(), entries->count()); ++i) {
    ComboBox3->setItemText(i, entries->itemText(i));
  }
  WordUnavailableLanguages();
  // A key without a binding is named by the message list.
  for (int i = 0; i < KeyList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = KeyList->topLevelItem(i);
    if (row->text(kCodeColumn) == "-1") row->setText(kUserColumn, NotAssigned(form1_));
  }
  FitWhenShown();
}

void TForm2::FitWhenShown() {
  if (isVisible()) {
    FitToTexts();
  } else {
    fitDue_ = true;
  }
}

void TForm2::setVisible(bool visible) {
  if (visible) BuildChoicePages();
  if (visible && fitDue_) {
    fitDue_ = false;
    FitToTexts();
  }
  QDialog::setVisible(visible);
}

void TForm2::FitToTexts() {
  FitKeyList();
  // As wide as the widest choice of either goal, so that the list keeps its
  // width when the goal changes.
  ComboBox3->setMinimumWidth(
      std::max({kColourListWidth, ColorCB1->sizeHint().width(), ColorCB2->sizeHint().width()}));
  RefreshLayouts(this);
  QSize size = QSize(kWidth, kHeight).expandedTo(layout()->totalMinimumSize());
  // Wrapped texts take more lines where the dialog is narrower.
  if (layout()->hasHeightForWidth()) {
    size.setHeight(std::max(size.height(), layout()->totalMinimumHeightForWidth(size.width())));
  }
  setFixedSize(size);
}

// ------------------------------------------------------ options <-> controls

void TForm2::SetOptionsToForm() {
  if (!form1_) return;
  shown_ = form1_->GameState;
  optionsShown_ = true;
  SoundPage->SetEffects(shown_.Effects > 0);
  SoundPage->SetMusic(shown_.Music > 0);
  if (choicePagesBuilt_) {
    PutOptionsToControls();
  } else if (shown_.Preview != previewBox_) {
    // As the box would on changing: the pop-up menu's mark follows it.
    previewBox_ = shown_.Preview;
    PreviewCBClick();
  }
}

void TForm2::PutOptionsToControls() {
  const game::TGameState& s = shown_;
  ComboBox1->setCurrentIndex(s.StartLevel - 1);
  ComboBox2->setCurrentIndex(s.Rows);
  if (s.Colors > 4) {
    GSP2Click();
    ComboBox3->setCurrentIndex(s.Colors - 5);
  } else {
    GSP1Click();
    ComboBox3->setCurrentIndex(s.Colors - 2);
  }
  CheckBox1->setChecked(s.Fall);
  JokerBox->setChecked(s.Joker);
  PreviewCB->setChecked(s.Preview);
  PauseLeftCB->setChecked(s.PauseWhenLeft);
  JokerBox->setEnabled(s.Colors >= game::kJokerColour);
  FillKeyControls();
}

void TForm2::GetOptionsFromForm() {
  if (!form1_) return;
  BuildChoicePages();
  game::TGameState& s = form1_->GameState;
  TakeSwitches(s);
  // The game under way goes on at the chosen start level.
  s.Level = s.StartLevel;
  s.Colors = game::ColorsFromGoal(GSP2->isChecked(), ComboBox3->currentIndex());
  s.Lang = LangCB->currentIndex() >= 0 ? LangCB->currentText().toStdString() : "";
  s.Skin = SkinCB->currentIndex() >= 0 ? SkinCB->currentText().toStdString() : "";
  TakeKeyOptions(s);
}

game::TGameState TForm2::SettingsValues() const {
  game::TGameState values = form1_ ? form1_->GameState : game::TGameState{};
  TakeSwitches(values);
  return values;
}

game::TGameState TForm2::ShownOptions() const {
  game::TGameState shown = shown_;
  if (choicePagesBuilt_) {
    shown.StartLevel = ComboBox1->currentIndex() + 1;
    shown.Rows = ComboBox2->currentIndex();
    shown.Colors = game::ColorsFromGoal(GSP2->isChecked(), ComboBox3->currentIndex());
    shown.Fall = CheckBox1->isChecked();
    shown.Joker = JokerBox->isChecked();
    shown.Preview = PreviewCB->isChecked();
    shown.PauseWhenLeft = PauseLeftCB->isChecked();
  }
  shown.Effects = SoundPage->EffectsOn() ? 1 : 0;
  shown.Music = SoundPage->MusicOn() ? 1 : 0;
  return shown;
}

void TForm2::TakeSwitches(game::TGameState& state) const {
  const game::TGameState shown = ShownOptions();
  state.StartLevel = shown.StartLevel;
  state.Rows = shown.Rows;
  state.Fall = shown.Fall;
  state.Joker = shown.Joker;
  state.Preview = shown.Preview;
  state.PauseWhenLeft = shown.PauseWhenLeft;
  state.Effects = shown.Effects;
  state.Music = shown.Music;
}

// ------------------------------------------------------------------ buttons

bool TForm2::Confirm() {
  if (!form1_) return false;
  BuildChoicePages();
  form1_->Painter.BackgroundPicture = PicFileName->text();
  GetOptionsFromForm();
  form1_->SetOptionsToMenu();
  return form1_->SaveSettings();
}

void TForm2::OKBtnClick() {
  if (!Confirm()) return;
  accept();
  if (form1_) form1_->show();
}

void TForm2::ApplyBtnClick() { Confirm(); }

void TForm2::CancelBtnClick() { reject(); }

// Escape and the close box end here too, so they discard the edits as Cancel
// does.
void TForm2::reject() {
  SetOptionsToForm();
  QDialog::reject();
  if (form1_) form1_->show();
}

void TForm2::SetPageT(const QString& name) {
  for (int step = 0; step < 10; ++step) {
    if (PageControl1->currentWidget()->objectName() == name) return;
    PageControl1->setCurrentIndex((PageControl1->currentIndex() + 1) % PageControl1->count());
  }
}

}  // namespace quendrel::app
