// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Language files: any file in the folder "lang" is read without a crash; a
// file the game offers can be applied, and then every window text its table
// gives shows that text, as written: every label of the windows is plain
// text, and no label, tool tip or the stop question's box makes Qt ask for
// a resource (the picture of an <img>, say).
#include "fuzz_support.h"

#include "app/application.h"
#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/language_windows.h"
#include "app/name_entry_dialog.h"
#include "app/options_dialog.h"
#include "app/splash_window.h"
#include "i18n/languages.h"
#include "i18n/lookup.h"
#include "i18n/string_table.h"
#include "i18n/window_texts.h"
#include "settings/program_dir.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

namespace quendrel::fuzz {
namespace {

// The game's windows, made once: making them for every input would leave
// little time for the reader.
const QList<QWidget*>& Windows() {
  // Never destroyed, like the Qt application they belong to.
  static const auto* game = new app::Application();
  static const QList<QWidget*> windows{game->Form1.get(), game->Form2.get(), game->Form3.get(),
                                       game->Form4.get(), game->bmpForm.get()};
  return windows;
}

// The text of each key of "key=value" lines as LookupValue finds it: the
// first line of the key counts.
QHash<QString, QString> ValuesByKey(const QStringList& lines) {
  QHash<QString, QString> values;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const qsizetype equals = it->indexOf('=');
    if (equals >= 0) values[i18n::TrimBlanks(it->left(equals))] = i18n::TrimBlanks(it->mid(equals + 1));
  }
  return values;
}

// Every mapped text of the windows that the table gives a text shows it.
bool ShowsTable(const QStringList& table) {
  static const QHash<QString, QString> mapping = ValuesByKey(i18n::MappingTable());
  const QHash<QString, QString> texts = ValuesByKey(table);
  for (QWidget* window : Windows()) {
    for (const i18n::WindowText& text : i18n::WindowTexts(window)) {
      const QString id = mapping.value(text.key);
      const QString wanted = id.isEmpty() ? QString() : texts.value(id);
      if (!wanted.isEmpty() && text.text != wanted) return false;
    }
  }
  return true;
}

// The resources text documents have asked for since the last look. None
// is given, so a text taken as markup reads nothing.
QStringList& AskedResources() {
  static QStringList asked;
  return asked;
}

void RecordResources() {
  QTextDocument::setDefaultResourceProvider([](const QUrl& url) {
    AskedResources() << url.toString();
    return QVariant(QByteArray());
  });
}

// Every label shows plain text and opens no link.
bool LabelsArePlain() {
  for (QWidget* window : Windows()) {
    for (const QLabel* label : window->findChildren<QLabel*>()) {
      if (label->textFormat() != Qt::PlainText || label->openExternalLinks()) return false;
    }
  }
  return true;
}

// The hint given to an action; an action without one offers its text as its
// tool tip, which the game's menus never show.
QString ActionHint(const QAction* action) {
  QAction plain;
  plain.setText(action->text());
  plain.setIconText(action->iconText());
  return action->toolTip() == plain.toolTip() ? QString() : action->toolTip();
}

// Lays out every label, and every tool tip as Qt shows one (a label that
// guesses its format), so any picture they name is asked for.
void LayOutTexts() {
  QLabel tip;
  auto layOutTip = [&tip](const QString& text) {
    if (text.isEmpty()) return;
    tip.setText(text);
    tip.sizeHint();
  };
  for (QWidget* window : Windows()) {
    for (QLabel* label : window->findChildren<QLabel*>()) label->sizeHint();
    for (const QWidget* widget : window->findChildren<QWidget*>()) layOutTip(widget->toolTip());
    for (const QAction* action : window->findChildren<QAction*>()) layOutTip(ActionHint(action));
  }
}

// The game's stop question, shown and declined: true when it showed its
// text in plain form.
bool StopQuestionIsPlain() {
  auto* form1 = static_cast<app::TForm1*>(Windows()[0]);
  bool plain = false;
  QTimer::singleShot(0, form1, [&plain] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    plain = box->textFormat() == Qt::PlainText;
    box->reject();
  });
  form1->ConfirmStop();
  return plain;
}

// A program folder with a folder "lang", and the windows.
void Prepare() {
  MakeScratchFolder(ScratchDir() + "lang");
  settings::SetProgramDir(ScratchDir());
  RecordResources();
  Windows();
}

void Test(const QByteArray& bytes, std::span<const std::uint8_t>) {
  WriteScratchFile(ScratchDir() + "lang/fuzz.lng", bytes);
  const QStringList found = i18n::FindLanguages(ScratchDir());
  if (found.size() < 2) return;

  try {
    const QStringList table = i18n::ApplyLanguage(1, found, Windows(), ScratchDir());
    Check(ShowsTable(table), "the windows show the texts of the language applied");
    Check(LabelsArePlain(), "every label shows plain text");
    AskedResources().clear();
    LayOutTexts();
    Check(StopQuestionIsPlain(), "the stop question shows plain text");
    Check(AskedResources().isEmpty(), "no text of the windows asks for a resource");
  } catch (const i18n::LanguageError&) {
    // A name holding "=" is offered as "name=file" and split again at its
    // first "=", so its file is not found: the game reports it by name.
    Check(i18n::DisplayName(found[1]) != found[1].section('=', 0, -2),
          "a language the game offers can be applied");
  }
}

}  // namespace

const Target kTarget{.qt = QtKind::Widgets, .prepare = Prepare, .test = Test};

}  // namespace quendrel::fuzz
