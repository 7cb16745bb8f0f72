// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/language_windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

#include "game/game_state.h"
#include "i18n/desktop_language.h"
#include "i18n/extract.h"
#include "i18n/languages.h"
#include "i18n/string_table.h"
#include "i18n/translate.h"
#include "settings/program_dir.h"
#include "ui/message_box.h"

namespace quendrel::app {
namespace {

// Finds language files, applies one of them to the game's windows and extracts the windows' texts
// again. The tables live in TextBox objects, which hold plain text until the window first shows
// and an editable box from then on, so the rest of the code reads and writes them the same way in
// both states. A choice runs from LangCBChange to ApplyLanguage, which translates the windows,
// stores the table used in LMemo2 and then announces the change. FoundLangs starts with a default
// line, so language files begin at index 1. The windows must be set before a language is applied,
// or none is translated.
QPlainTextEdit* NewMemo(QWidget* parent, const char* name, const QStringList& lines = {}) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setPlainText(lines.join('\n'));
  return memo;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

int StartupLanguageIndex(const QStringList& foundLangs, std::string& lang, bool stored) {
  if (!stored) {
    const int desktop = i18n::LanguageForDesktop(foundLangs, i18n::DesktopLanguages());
    if (desktop > 0) lang = i18n::DisplayName(foundLangs[desktop]).toStdString();
  }
  const int index = i18n::StoredLanguageIndex(foundLangs, QString::fromStdString(lang));
  // lang is rewritten here so that it does not go on naming a language that was not found.
  if (index < 0) lang = game::kBuiltInLanguage;
  return index;
}

// ------------------------------------------------------------------- Form7

TForm7::TForm7(QWidget* parent) : QWidget(parent) {
  setObjectName("Form7");
  setWindowTitle("langFrm");
  Memo1 = NewMemo(this, "Memo1");
  Button1 = NewButton(this, "Button1", QString::fromUtf8("Выдрать"));
  connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo1);
  layout->addWidget(Button1);
}

void TForm7::Button1Click() {
  // Without a game window the list is emptied, so no earlier captions stay behind.
  Memo1->setPlainText(form1_ ? i18n::CaptionList(form1_).join('\n') : QString());
}

// ---------------------------------------------------------------- langForm

QString TextBox::Text() const { return box_ ? box_->toPlainText() : text_; }

QStringList TextBox::Lines() const {
  const QString text = Text();
  // Splitting an empty string would give one empty line, which callers would take for an entry.
  return text.isEmpty() ? QStringList() : text.split('\n');
}

// Writes to whichever of the two holds the text now; writing text_ once the box exists would have
// no effect on what Text() returns.
void TextBox::SetLines(const QStringList& lines) {
  if (box_) {
    box_->setPlainText(lines.join('\n'));
  } else {
    text_ = lines.join('\n');
  }
}

TlangForm::TlangForm(QWidget* parent) : QWidget(parent) {
  setObjectName("langForm");
  setWindowTitle("langForm");
  resize(759, 480);
  Memo1.SetLines(i18n::EnglishTable());
  LMemo1.SetLines(i18n::MappingTable());
  // This line keeps index 0 for the built-in texts; FindLanguages appends the files after it.
  FoundLangs.SetLines({i18n::kDefaultLanguage});
  Button1 = NewButton(this, "Button1", "Button1");
  Button2 = NewButton(this, "Button2", "i18n");
  connect(Button1, &QPushButton::clicked, this, &TlangForm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TlangForm::Button2Click);
}

void TlangForm::setVisible(bool visible) {
  // The boxes are made before the window becomes visible, and hiding a window that was never shown
  // makes none.
  if (visible) BuildBoxes();
  QWidget::setVisible(visible);
}

void TlangForm::BuildBoxes() {
  // The five boxes are made together, so the first one stands for them all.
  if (Memo1.box_) return;
  auto* layout = new QGridLayout(this);
  const struct {
    TextBox* box;
    const char* name;
  } boxes[] = {{&Memo1, "Memo1"},
               {&LMemo1, "LMemo1"},
               {&LMemo2, "LMemo2"},
               {&FoundLangs, "FoundLangs"},
               {&SkinMemo, "SkinMemo"}};
  for (int column = 0; column < static_cast<int>(std::size(boxes)); ++column) {
    TextBox& box = *boxes[column].box;
    // box_ is still null while Lines() runs, so the new box is filled from text_. Only after that
    // may text_ be cleared.
    box.box_ = NewMemo(this, boxes[column].name, box.Lines());
    box.text_.clear();
    layout->addWidget(box.box_, 0, column);
  }
  layout->addWidget(Button1, 1, 0);
  layout->addWidget(Button2, 1, 1);
  // A text box has no double-click notice of its own; its viewport sees the clicks.
  FoundLangs.box_->viewport()->installEventFilter(this);
}

bool TlangForm::eventFilter(QObject* watched, QEvent* event) {
  if (FoundLangs.Box() && watched == FoundLangs.Box()->viewport() &&
      event->type() == QEvent::MouseButtonDblClick) {
    FoundLangsDblClick();
  }
  // The double-click is passed on as well, so the text box still handles it in its usual way.
  return QWidget::eventFilter(watched, event);
}

void TlangForm::AnnounceLanguageChange() {
  // Sent once every window holds its new texts, as Qt's own translations do:
  // a window then refits its layout and rewords texts copied from others.
  for (QWidget* window : windows_) {
    QEvent change(QEvent::LanguageChange);
    // sendEvent returns only after the window has handled the event, so an event on the stack
    // lives long enough.
    QCoreApplication::sendEvent(window, &change);
  }
}

void TlangForm::ShowMessage(const QString& text) {
  if (messageSink_) {
    messageSink_(text);
  } else {
    ui::ShowError("Quendrel", text, this);
  }
}

QStringList TlangForm::FindLanguages() {
  i18n::LanguageFiles files = i18n::ListLanguageFiles(settings::DataDir());
  // Lines are appended, not replaced: with two files the first search leaves three lines and a
  // second one five.
  FoundLangs.SetLines(FoundLangs.Lines() + files.usable);
  // Unlike FoundLangs, this list is replaced by each search.
  unavailable_ = std::move(files.unavailable);
  return files.usable;
}

bool TlangForm::ApplyLanguage(int index) {
  try {
    const QStringList active = i18n::ApplyLanguage(index, FoundLangs.Lines(), windows_, settings::DataDir(),
                                                   LMemo1.Lines(), Memo1.Lines());
    // A LanguageError skips this step, so LMemo2 keeps the table applied before and TranslateLater
    // goes on using it.
    LMemo2.SetLines(active);
    // Qt's own texts follow, before the windows reword themselves.
    const QStringList found = FoundLangs.Lines();
    // Index 0 and an index past the end both pass an empty locale name, since neither stands for a
    // language file.
    i18n::UseToolkitTranslations(index > 0 && index < found.size()
                                     ? i18n::LocaleOfLanguage(i18n::DisplayName(found[index]))
                                     : QString());
    AnnounceLanguageChange();
    return true;
  } catch (const i18n::LanguageError& error) {
    ShowMessage(error.Message());
    return false;
  }
}

void TlangForm::TranslateLater(QWidget* window) {
  const QStringList active = LMemo2.Lines();
  // An empty table means there is nothing to translate with, but the window still gets its event
  // below.
  if (!active.isEmpty()) i18n::TranslateWindows({window}, LMemo1.Lines(), active);
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(window, &change);
}

void TlangForm::LangCBChange(int index, const QString& text, std::string& lang) {
  // The choice is kept even when the file fails; the next start finds no
  // such language and falls back to English.
  selected_ = index;
  lang = text.toStdString();
  ApplyLanguage(index);
}

TlangForm::Languages TlangForm::SelectStartupLanguage(std::string& lang, bool stored) {
  Languages found;
  // The search also fills FoundLangs, which the next step reads, so the order matters.
  for (const QString& line : FindLanguages()) found.names << i18n::DisplayName(line);
  found.selected = StartupLanguageIndex(FoundLangs.Lines(), lang, stored);
  if (found.selected >= 0) {
    LangCBChange(found.selected,
                 found.selected == 0 ? QString(kDefaultLanguageEntry) : found.names.value(found.selected - 1),
                 lang);
  }
  return found;
}

void TlangForm::Button1Click() {
  if (beforeExtraction_) beforeExtraction_();
  // Memo1 is also the English table that ApplyLanguage passes on, so later language changes work
  // from the extracted texts, even if writing the file fails.
  Memo1.SetLines(i18n::ExtractWindows(windows_));
  const QString path = QDir::current().filePath("langdef.txt");
  if (!i18n::WriteLines(path, Memo1.Lines())) {
    ShowMessage(QString("Cannot create file \"%1\".").arg(QDir::toNativeSeparators(path)));
  }
}

// Until a choice is made selected_ is 0, which applies the default line.
void TlangForm::Button2Click() { ApplyLanguage(selected_); }

QString TlangForm::HelpPage() const {
  const QStringList found = FoundLangs.Lines();
  const int index = selected_;
  // The index is checked because selected_ is stored without a check against the lines found.
  return i18n::HelpPage(settings::DataDir(), index >= 0 && index < found.size() ? found[index] : QString());
}

void TlangForm::FoundLangsDblClick() { FindLanguages(); }

}  // namespace quendrel::app
