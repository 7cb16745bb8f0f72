// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The options page: start level, piled-up rows, the goal and its colours,
// the joker and the switches.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <span>

#include "app/options_dialog.h"
#include "app/options_parts.h"
#include "files/data_file.h"
#include "render/picture_geometry.h"
#include "render/raster.h"

namespace quendrel::app {
using namespace options_parts;
namespace {

// The colour choice a goal button starts from: "> 4 < - Normal" for piling
// up, "> 5 < - Child's play" for breaking up.
constexpr int kPileUpUsualColours = 2;
// Both constants are positions in the goal's hidden list, not colour counts, so they must follow a
// change in the order of ColorCB1 or ColorCB2.
constexpr int kBreakUpUsualColours = 0;

// A picture for a goal button: balls piled up high, or a few scattered; at
// 1x and at the working scale of the screen the program starts on, so the
// button takes the one for its screen.
QIcon GoalIcon(bool pileUp) {
  constexpr int kSide = 14;
  // Neighbours in a row stand kSide apart (3, 17, 31); each higher row starts half a ball further
  // right (10 = 3 + 7) and only 12 up, so the balls nest in the gaps.
  const render::PlacedBall pile[] = {{2, 3, 26},  {3, 17, 26}, {4, 31, 26},
                                     {5, 10, 14}, {6, 24, 14}, {7, 17, 2}};
  const render::PlacedBall scattered[] = {{2, 4, 24}, {7, 30, 22}, {3, 17, 6}};
  // The arrays differ in length, so both are turned into spans to give the conditional one type.
  // The span only views them, which is enough while this function runs.
  const std::span<const render::PlacedBall> balls =
      pileUp ? std::span<const render::PlacedBall>(pile) : std::span<const render::PlacedBall>(scattered);
  const QSize size(48, 40);
  QIcon icon(QPixmap::fromImage(render::BallsPicture(size, balls, kSide, 1)));
  if (const int working = render::StartScreenScale(); working > 1) {
    icon.addPixmap(QPixmap::fromImage(render::BallsPicture(size, balls, kSide, working)));
  }
  return icon;
}

}  // namespace

// The order of these calls also sets the Tab order, since Qt chains widgets as they are created.
// The layout comes last because it places controls that the earlier steps made.
void TForm2::BuildOptionsPage() {
  QWidget* page = OptionTabSheet;
  QVBoxLayout* numbers = BuildNumberLists(page);
  QGroupBox* goals = BuildGoalButtons(page);
  QLabel* coloursLabel = BuildColourLists(page);
  BuildSwitches(page);
  BuildBitmapControls(page);
  LayOutOptionsPage(page, numbers, goals, coloursLabel);
}

QVBoxLayout* TForm2::BuildNumberLists(QWidget* page) {
  auto* levelLabel = AddLabel(page, "Label1", "Start &Level");
  // The list starts at 1, so position and level differ by one: level 3 is entry 2. The rows list
  // below starts at 0, where the position is the number of rows itself.
  ComboBox1 = AddList(page, "ComboBox1", Numbers(1, 10), kNumberListWidth);
  auto* rowsLabel = AddLabel(page, "Label2", "Pile&d Up Rows");
  ComboBox2 = AddList(page, "ComboBox2", Numbers(0, 10), kNumberListWidth);
  auto* numbers = new QVBoxLayout;
  numbers->setContentsMargins(0, 8, 0, 0);
  numbers->setSpacing(14);
  numbers->addLayout(Titled(levelLabel, ComboBox1));
  numbers->addLayout(Titled(rowsLabel, ComboBox2));
  return numbers;
}

QGroupBox* TForm2::BuildGoalButtons(QWidget* page) {
  auto* goals = new QGroupBox("Game Goals", page);
  goals->setObjectName("GroupBox1");
  auto* goalRow = new QHBoxLayout(goals);
  goalRow->setContentsMargins(24, 8, 24, 10);
  goalRow->setSpacing(24);
  const struct {
    QToolButton** button;
    const char* name;
    const char* caption;
    bool pileUp;
    void (TForm2::*click)();
  } goalButtons[] = {{&GSP1, "GSP1", "&Pile Up", true, &TForm2::GSP1Click},
                     {&GSP2, "GSP2", "B&reak Up", false, &TForm2::GSP2Click}};
  // Checking one goal unchecks the other, so the rest of the dialog can tell the goal from GSP2
  // alone.
  auto* exclusive = new QButtonGroup(this);
  for (const auto& g : goalButtons) {
    *g.button = new QToolButton(goals);
    (*g.button)->setObjectName(g.name);
    (*g.button)->setText(g.caption);
    (*g.button)->setIcon(GoalIcon(g.pileUp));
    (*g.button)->setIconSize(QSize(48, 40));
    (*g.button)->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    (*g.button)->setCheckable(true);
    (*g.button)->setMinimumSize(140, 80);
    exclusive->addButton(*g.button);
    // The clicked signal comes from the player, not from setChecked, so ChooseGoal can check the
    // button without running the handler again.
    connect(*g.button, &QToolButton::clicked, this, g.click);
    goalRow->addWidget(*g.button);
  }
  return goals;
}

QLabel* TForm2::BuildColourLists(QWidget* page) {
  auto* coloursLabel = AddLabel(page, "Label7", "Colo&urs");
  // Stays empty until ChooseGoal copies a goal's entries in. The activated signal fires only for
  // the player's own choice, so code that sets the index must update JokerBox itself.
  ComboBox3 = AddList(page, "ComboBox3", {}, kColourListWidth);
  connect(ComboBox3, &QComboBox::activated, this, &TForm2::ComboBox3Change);
  // The position of an entry stands for its colour count: position + 2 here, position + 5 in
  // ColorCB2. Seven colours are thus entry 2 of ColorCB2. Wording may change with the language,
  // but the order must not.
  ColorCB1 = AddList(page, "ColorCB1", {"> 2 < - Unreal", "> 3 < - Watch out", "> 4 < - Normal"});
  ColorCB2 = AddList(
      page, "ColorCB2",
      {"> 5 < - Child's play", "> 6 < - Light", "> 7 < - Medium", "> 8 < - Hard", "> 9 < - Exhausting"});
  ColorCB1->hide();
  ColorCB2->hide();
  return coloursLabel;
}

void TForm2::BuildSwitches(QWidget* page) {
  JokerBox = AddButton<QCheckBox>(page, "JokerBox", "&Joker");
  PreviewCB = AddButton<QCheckBox>(page, "PreviewCB", "Show Next &Triple");
  // Takes over the value kept while the box did not exist. It is set before the connection, so
  // restoring it does not run PreviewCBClick.
  PreviewCB->setChecked(previewBox_);
  connect(PreviewCB, &QCheckBox::toggled, this, &TForm2::PreviewCBClick);
  PauseLeftCB = AddButton<QCheckBox>(page, "PauseLeftCB", "Pause &when the window is left");
  CheckBox1 = AddButton<QCheckBox>(page, "CheckBox1", "Rolling Balls");
  // Though hidden, the box carries a value: PutOptionsToControls sets it from Fall, and
  // ShownOptions reads it back.
  CheckBox1->setChecked(true);
  CheckBox1->hide();
}

void TForm2::BuildBitmapControls(QWidget* page) {
  // A picture to tile the board with instead of the skin's; not offered.
  Button3 = new QPushButton("Load Bitmap", page);
  Button3->setObjectName("Button3");
  connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
  Button4 = new QPushButton("Clear", page);
  Button4->setObjectName("Button4");
  connect(Button4, &QPushButton::clicked, this, &TForm2::Button4Click);
  PicFileName = new QLineEdit(page);
  PicFileName->setObjectName("PicFileName");
  PicFileName->setEnabled(false);
  Image1 = ui::NewLabel(QString(), page, "Image1");
  Image1->setAlignment(Qt::AlignCenter);
  // These controls are in no layout, so they would appear over the page if left visible. They must
  // still exist, as Confirm reads PicFileName.
  for (QWidget* w : std::initializer_list<QWidget*>{Button3, Button4, PicFileName, Image1}) w->hide();
}

void TForm2::LayOutOptionsPage(QWidget* page, QVBoxLayout* numbers, QGroupBox* goals, QLabel* coloursLabel) {
  // The number lists on the left, the goals on the right; the colours below.
  auto* top = new QHBoxLayout;
  top->setSpacing(24);
  top->addLayout(numbers);
  top->addStretch();
  top->addWidget(goals, 0, Qt::AlignTop);
  auto* colours = new QHBoxLayout;
  colours->setSpacing(24);
  colours->addLayout(Titled(coloursLabel, ComboBox3));
  colours->addWidget(JokerBox, 0, Qt::AlignBottom);
  colours->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 16, 24, 12);
  layout->setSpacing(18);
  layout->addLayout(top);
  layout->addLayout(colours);
  layout->addSpacing(8);
  layout->addWidget(PreviewCB);
  layout->addWidget(PauseLeftCB);
  layout->addStretch();
}

void TForm2::GSP1Click() { ChooseGoal(GSP1, *ColorCB1, kPileUpUsualColours); }

void TForm2::GSP2Click() { ChooseGoal(GSP2, *ColorCB2, kBreakUpUsualColours); }

// Also runs when stored options are put to the controls; PutOptionsToControls then replaces the
// usual choice with the stored one. The joker is switched off because neither usual choice reaches
// the colours it needs.
void TForm2::ChooseGoal(QToolButton* button, const QComboBox& choices, int usual) {
  ComboBox3->clear();
  for (int i = 0; i < choices.count(); ++i) ComboBox3->addItem(choices.itemText(i));
  ComboBox3->setCurrentIndex(usual);
  button->setChecked(true);
  JokerBox->setEnabled(false);
}

// Only the "Break Up" list is long enough to have an entry 4, its last, with nine colours; the
// "Pile Up" list ends at entry 2, so the joker stays disabled there.
void TForm2::ComboBox3Change() { JokerBox->setEnabled(ComboBox3->currentIndex() >= 4); }

void TForm2::PreviewCBClick() {
  // Before the box is made, SetOptionsToForm has already stored the value in previewBox_ and calls
  // this only to bring the menu's mark in line.
  if (PreviewCB) previewBox_ = PreviewCB->isChecked();
  if (form1_) form1_->MenuNextPiece->setChecked(previewBox_);
}

void TForm2::Button3Click() {
  const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), "Bitmap (*.bmp)");
  // A cancelled file dialog returns an empty name; the earlier file name and picture then stay.
  if (file.isEmpty()) return;
  PicFileName->setText(file);
  const std::optional<QByteArray> bytes = files::ReadDataFile(file, files::kPictureFileCap);
  QImage picture;
  // Image1 changes only when the file was both read and decoded; testing bytes first keeps an
  // empty optional from being dereferenced.
  if (bytes && picture.loadFromData(*bytes)) Image1->setPixmap(QPixmap::fromImage(picture));
}

void TForm2::Button4Click() { PicFileName->clear(); }

// Works before the pages are made, as ShownOptions then falls back on the options last set to the
// form. Fields of state other than these four are left alone.
void TForm2::TakeNewGameOptions(game::TGameState& state) const {
  const game::TGameState shown = ShownOptions();
  state.Colors = shown.Colors;
  state.Rows = shown.Rows;
  state.StartLevel = shown.StartLevel;
  state.Joker = shown.Joker;
}

}  // namespace quendrel::app
