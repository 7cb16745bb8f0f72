// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The key controls of the interface page: the choice of default or own keys
// and the key list, which binds the selected command to the key pressed.
#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "app/options_dialog.h"
#include "app/options_parts.h"
#include "game/key_commands.h"
#include "settings/key_names.h"
#include "settings/virtual_keys.h"

namespace quendrel::app {
using namespace options_parts;
namespace {

// The designed widths of the first two columns; the third takes the rest.
constexpr int kActionWidth = 89;
constexpr int kDefaultWidth = 82;
constexpr int kKeyListHeight = 128;
const QColor kGridColour(208, 208, 208);

struct KeyRow {
  const char* caption;
  const char* defaultKey;
  std::int32_t game::TGameState::*userKey;
};
constexpr KeyRow kKeyRows[] = {
    {"Move Left", "Left Arrow", &game::TGameState::LeftKey},
    {"Move Right", "Right Arrow", &game::TGameState::RightKey},
    {"Rotate Colours", "Down Arrow", &game::TGameState::RotateKey},
    {"Drop", "Space", &game::TGameState::DropKey},
};

// The key list's grid: a line under and beside each cell, drawn over the
// item as the style paints it, so a selected row keeps the style's
// selection colours (a style sheet on the items would replace them).
class GridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(kGridColour);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
  }
};

}  // namespace

TForm2::KeyControls TForm2::BuildKeyControls(QWidget* page) {
  QGroupBox* keys = BuildKeyChoice(page);
  auto* hint = AddLabel(page, "Label12", "C&hoose the Action in the list and press a key you want.");
  QVBoxLayout* hints = BuildKeyHints(page, hint);
  BuildKeyList(page);
  // Under the list: what a game controller's buttons do (they are fixed).
  auto* padHint = AddLabel(page, "Label14",
                           "Gamepad: d-pad or stick moves, A rotates, B drops, Start pauses, Back stops.");
  padHint->setWordWrap(true);
  // The hint over the key list names it.
  hint->setBuddy(KeyList);
  return {keys, hints, padHint};
}

QGroupBox* TForm2::BuildKeyChoice(QWidget* page) {
  auto* keys = new QGroupBox(page);
  keys->setObjectName("GroupBox3");
  RadioButton1 = AddButton<QRadioButton>(keys, "RadioButton1", "&Use Default Keys");
  RadioButton2 = AddButton<QRadioButton>(keys, "RadioButton2", "User &Defined Keys");
  connect(RadioButton1, &QRadioButton::clicked, this, &TForm2::RadioButton1Click);
  connect(RadioButton2, &QRadioButton::clicked, this, &TForm2::RadioButton2Click);
  auto* radios = new QVBoxLayout(keys);
  radios->setContentsMargins(12, 10, 12, 10);
  radios->setSpacing(8);
  radios->addWidget(RadioButton1);
  radios->addWidget(RadioButton2);
  return keys;
}

QVBoxLayout* TForm2::BuildKeyHints(QWidget* page, QLabel* hint) {
  hint->setWordWrap(true);
  auto* clearHint = AddLabel(page, "Label13", "Backspace to clear key.");
  clearHint->setWordWrap(true);
  auto* hints = new QVBoxLayout;
  hints->setContentsMargins(0, 10, 0, 0);
  hints->setSpacing(8);
  hints->addWidget(hint);
  hints->addWidget(clearHint);
  hints->addStretch();
  return hints;
}

void TForm2::BuildKeyList(QWidget* page) {
  KeyList = new QTreeWidget(page);
  KeyList->setObjectName("KeyList");
  KeyList->setColumnCount(4);
  KeyList->setHeaderLabels({"Action", "Default", "User Defined Keys", "Kod"});
  KeyList->setRootIsDecorated(false);
  KeyList->setSelectionBehavior(QAbstractItemView::SelectRows);
  KeyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  KeyList->setAllColumnsShowFocus(true);
  KeyList->setItemDelegate(new GridDelegate(KeyList));
  // The selected row reads the same whether or not the list has the focus.
  QPalette selection = KeyList->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    selection.setColor(QPalette::Inactive, role, selection.color(QPalette::Active, role));
  }
  KeyList->setPalette(selection);
  // The first two columns keep their widths (see FitKeyList); the third,
  // the last shown, takes the rest.
  KeyList->header()->setSectionResizeMode(QHeaderView::Fixed);
  KeyList->header()->setStretchLastSection(true);
  KeyList->setColumnHidden(kCodeColumn, true);
  for (int column : {kDefaultColumn, kUserColumn})
    KeyList->headerItem()->setTextAlignment(column, Qt::AlignCenter);
  for (const KeyRow& row : kKeyRows) {
    auto* item = new QTreeWidgetItem(KeyList, QStringList{row.caption, row.defaultKey});
    item->setTextAlignment(kDefaultColumn, Qt::AlignCenter);
    item->setTextAlignment(kUserColumn, Qt::AlignCenter);
  }
  KeyList->installEventFilter(this);
}

void TForm2::FitKeyList() {
  KeyList->ensurePolished();
  const QHeaderView* header = KeyList->header();
  const QAbstractItemView* cells = KeyList;  // where the width hint is public
  auto needed = [&](int column) {
    return std::max(header->sectionSizeHint(column), cells->sizeHintForColumn(column));
  };
  KeyList->setColumnWidth(kActionColumn, std::max(kActionWidth, needed(kActionColumn)));
  KeyList->setColumnWidth(kDefaultColumn, std::max(kDefaultWidth, needed(kDefaultColumn)));
  const int frame = 2 * KeyList->frameWidth();
  KeyList->setMinimumWidth(KeyList->columnWidth(kActionColumn) + KeyList->columnWidth(kDefaultColumn) +
                           needed(kUserColumn) + frame);
  // Every row shown, without scrolling.
  int height = header->sizeHint().height() + frame;
  for (int i = 0; i < KeyList->topLevelItemCount(); ++i) height += KeyList->sizeHintForRow(i);
  KeyList->setFixedHeight(std::max(kKeyListHeight, height));
}

void TForm2::RadioButton1Click() {
  RadioButton1->setChecked(true);
  RadioButton2->setChecked(false);
}

void TForm2::RadioButton2Click() {
  RadioButton2->setChecked(true);
  RadioButton1->setChecked(false);
}

void TForm2::FillKeyControls() {
  const game::TGameState& s = shown_;
  if (s.UseDefaultKeys) {
    RadioButton1Click();
  } else {
    RadioButton2Click();
  }
  for (int i = 0; i < KeyList->topLevelItemCount(); ++i) {
    std::int32_t code = s.*kKeyRows[i].userKey;
    QString name = code >= 0 ? settings::KeyDisplayName(code) : QString();
    if (name.isEmpty()) {
      name = NotAssigned(form1_);
      code = -1;
    }
    QTreeWidgetItem* row = KeyList->topLevelItem(i);
    row->setText(kUserColumn, name);
    row->setText(kCodeColumn, QString::number(code));
  }
  FitWhenShown();  // the message list's "Not Assigned" may be wider than the column
}

void TForm2::TakeKeyOptions(game::TGameState& state) const {
  state.UseDefaultKeys = RadioButton1->isChecked();
  for (int i = 0; i < KeyList->topLevelItemCount(); ++i) {
    state.*kKeyRows[i].userKey = KeyList->topLevelItem(i)->text(kCodeColumn).toInt();
  }
}

bool TForm2::KeyListKeyDown(int key) {
  QTreeWidgetItem* row = KeyList->currentItem();
  if (!row || !row->isSelected()) return false;
  QString name = settings::KeyDisplayName(key);
  int code = key;
  if (key == game::vk::kBackspace) {
    name = NotAssigned(form1_);
    code = -1;
  }
  if (!name.isEmpty()) {
    row->setText(kUserColumn, name);
    row->setText(kCodeColumn, QString::number(code));
  }
  return true;
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (KeyList && watched == KeyList && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Tab moves the focus as everywhere else in the dialog.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    return KeyListKeyDown(settings::VirtualKeyOf(*key));
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quendrel::app
