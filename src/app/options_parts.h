// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the options dialog's pages share: the sizes they are laid out to, the
// key list's columns, and the small builders of named controls.

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QStringList>

#include "app/game_window.h"
#include "ui/plain_text.h"

namespace quendrel::app::options_parts {

// The designed client size: the dialog keeps it while every text fits and
// grows only where a translation needs more room.
constexpr int kWidth = 592;
constexpr int kHeight = 407;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kNumberListWidth = 120;
constexpr int kColourListWidth = 220;
constexpr int kListWidth = 200;      // the language and skin lists
constexpr int kKeyGroupWidth = 220;  // the radio buttons' group, and its column

// The key list's columns: the command, its default key, the user key's name
// and, hidden, the user key's code.
constexpr int kActionColumn = 0;
constexpr int kDefaultColumn = 1;
constexpr int kUserColumn = 2;
constexpr int kCodeColumn = 3;

inline QLabel* AddLabel(QWidget* parent, const char* name, const QString& text) {
  return ui::NewLabel(text, parent, name);
}

// A drop-down list at least minWidth wide, wider where an entry needs it.
inline QComboBox* AddList(QWidget* parent, const char* name, const QStringList& entries, int minWidth = 0) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(entries);
  list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  list->setMinimumWidth(minWidth);
  return list;
}

// A label over its list, which it names: a screen reader reads the list by
// the label, and the label's mnemonic reaches the list.
inline QVBoxLayout* Titled(QLabel* label, QComboBox* list) {
  label->setBuddy(list);
  auto* column = new QVBoxLayout;
  column->setSpacing(3);
  column->addWidget(label);
  column->addWidget(list, 0, Qt::AlignLeft);
  return column;
}

inline QStringList Numbers(int first, int last) {
  QStringList numbers;
  for (int n = first; n <= last; ++n) numbers << QString::number(n);
  return numbers;
}

// A named check box or radio button.
template <typename Button>
Button* AddButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new Button(caption, parent);
  button->setObjectName(name);
  return button;
}

// "Not Assigned", in the language of the message list.
inline QString NotAssigned(const TForm1* form1) {
  return form1 ? form1->NotAssignedText() : QString("Not Assigned");
}

}  // namespace quendrel::app::options_parts
