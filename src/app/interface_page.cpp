// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The interface page: the language and skin lists over the key controls
// (keys_page.cpp).
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeWidget>

#include "app/bitmap_store_window.h"
#include "app/language_windows.h"
#include "app/options_dialog.h"
#include "app/options_parts.h"

namespace quendrel::app {
using namespace options_parts;

// Lays out the page for language, skin and keys, and keeps its two lists in step with data that
// may arrive before the lists exist. The setters store what they are given in members first and
// touch LangCB or SkinCB only once these are made. LangCB holds three runs in a fixed order: the
// default entry at index 0, the usable languages, then the unavailable files; the code finds a run
// by counting from either end. A pick by the player goes to form1_ first, and choiceMade is
// emitted after it.
void TForm2::BuildInterfacePage() {
  QWidget* page = InterfaceSheet;
  auto* languageLabel = AddLabel(page, "Label10", "&Language");
  LangCB = AddList(page, "LangCB", {kDefaultLanguageEntry}, kListWidth);
  languageLabel->setBuddy(LangCB);
  connect(LangCB, &QComboBox::activated, this, [this](int index) {
    if (form1_) form1_->LangCBChange(index);
    emit choiceMade();
  });
  // Labelled like the language list; the label keeps its name for the
  // language files.
  auto* skinLabel = AddLabel(page, "Label11", "Ski&n");
  SkinCB = AddList(page, "SkinCB", {}, kListWidth);
  skinLabel->setBuddy(SkinCB);
  connect(SkinCB, &QComboBox::activated, this, [this] {
    if (form1_) form1_->SkinCBChange(SkinCB->currentText());
    emit choiceMade();
  });

  // This also makes KeyList, so it has to run before the grid takes KeyList below.
  const auto [keys, hints, padHint] = BuildKeyControls(page);

  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(24, 20, 24, 8);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(3);
  grid->setColumnMinimumWidth(0, kKeyGroupWidth);
  grid->setColumnStretch(1, 1);
  grid->addWidget(languageLabel, 0, 0);
  grid->addWidget(skinLabel, 0, 1);
  grid->addWidget(LangCB, 1, 0, Qt::AlignLeft);
  grid->addWidget(SkinCB, 1, 1, Qt::AlignLeft);
  grid->addItem(new QSpacerItem(0, 12, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
  grid->addWidget(keys, 3, 0, Qt::AlignTop);
  grid->addLayout(hints, 3, 1);
  grid->addItem(new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Fixed), 4, 0);
  grid->addWidget(KeyList, 5, 0, 1, 2);
  grid->addItem(new QSpacerItem(0, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), 6, 0);
  grid->addWidget(padHint, 7, 0, 1, 2);
  // Row 8 is empty and takes the spare height, which keeps the rows above packed at the top.
  grid->setRowStretch(8, 1);
}

void TForm2::ListLanguages(const QStringList& names, int selected) {
  languageNames_ = names;
  // A negative index means that none was chosen, so the earlier selection stays.
  if (selected >= 0) selectedLanguage_ = selected;
  if (!LangCB) return;
  while (LangCB->count() > 1) LangCB->removeItem(LangCB->count() - 1);
  FillLanguageControls();
}

QString TForm2::LanguageName(int index) const {
  if (LangCB) return LangCB->itemText(index);
  if (index == 0) return kDefaultLanguageEntry;
  // The names lack the default entry, hence the shift by one: with three names, index 3 reads
  // languageNames_[2] and index 4 gives an empty string.
  return index > 0 && index <= languageNames_.size() ? languageNames_[index - 1] : QString();
}

void TForm2::FillLanguageControls() {
  LangCB->addItems(languageNames_);
  {
    // Selecting is no choice of the player's.
    const QSignalBlocker quiet(LangCB);
    LangCB->setCurrentIndex(selectedLanguage_);
  }
  AddUnavailableLanguages();
}

void TForm2::ShowUnavailableLanguages(const QStringList& files) {
  if (LangCB) {
    // The old entries are the last ones in the box, and their number is known only until the
    // member is replaced below.
    for (int i = 0; i < unavailableLanguages_.size(); ++i) LangCB->removeItem(LangCB->count() - 1);
  }
  unavailableLanguages_ = files;
  if (LangCB) AddUnavailableLanguages();
}

void TForm2::AddUnavailableLanguages() {
  auto* model = qobject_cast<QStandardItemModel*>(LangCB->model());
  for (const QString& file : unavailableLanguages_) {
    LangCB->addItem(file);
    if (model) model->item(LangCB->count() - 1)->setEnabled(false);
  }
  WordUnavailableLanguages();
}

void TForm2::WordUnavailableLanguages() {
  const QString words =
      form1_ ? form1_->MessageText(TbmpForm::kUnavailableMessage) : QString("%1 (unavailable)");
  // With the default entry, three languages and two unavailable files the count is 6, so first is
  // 4 and entries 4 and 5 are worded.
  const int first = LangCB->count() - static_cast<int>(unavailableLanguages_.size());
  for (int i = 0; i < unavailableLanguages_.size(); ++i) {
    // replace() changes the string it is called on, so each entry starts from a fresh copy of the
    // pattern.
    LangCB->setItemText(first + i, QString(words).replace("%1", unavailableLanguages_[i]));
  }
}

void TForm2::FillSkinList(const QStringList& skinMemo, const QString& folderInUse) {
  skinMemo_ = skinMemo;
  skinInUse_ = folderInUse;
  if (SkinCB) FillSkinControls();
}

void TForm2::FillSkinControls() {
  SkinCB->clear();
  int inUse = -1;
  for (const QString& line : skinMemo_) {
    // The count is read before the line is added, so it is the index this line will get. The first
    // line with a matching folder wins.
    if (inUse < 0 && line.section(u'=', 1).trimmed() == skinInUse_) inUse = SkinCB->count();
    SkinCB->addItem(line.section(u'=', 0, 0));
  }
  // Qt selects the first item added to an empty box; -1 undoes that when no line has the folder in
  // use.
  SkinCB->setCurrentIndex(inUse);
}

}  // namespace quendrel::app
