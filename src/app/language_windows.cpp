// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/language_windows.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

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

// The lines of a text box; an empty box holds none.
QStringList LinesOf(const QPlainTextEdit* memo) {
  const QString text = memo->toPlainText();
  return text.isEmpty() ? QStringList() : text.split('\n');
}

}  // namespace

int StartupLanguageIndex(const QStringList& foundLangs, std::string& lang, bool stored) {
  if (!stored) {
    const int desktop = i18n::LanguageForDesktop(foundLangs, i18n::DesktopLanguages());
    if (desktop > 0) lang = i18n::DisplayName(foundLangs[desktop]).toStdString();
  }
  const int index = i18n::StoredLanguageIndex(foundLangs, QString::fromStdString(lang));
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
  Memo1->setPlainText(form1_ ? i18n::CaptionList(form1_).join('\n') : QString());
}

// ---------------------------------------------------------------- langForm

TlangForm::TlangForm(QWidget* parent) : QWidget(parent) {
  setObjectName("langForm");
  setWindowTitle("langForm");
  resize(759, 480);
  Memo1 = NewMemo(this, "Memo1", i18n::EnglishTable());
  LMemo1 = NewMemo(this, "LMemo1", i18n::MappingTable());
  LMemo2 = NewMemo(this, "LMemo2");
  FoundLangs = NewMemo(this, "FoundLangs", {i18n::kDefaultLanguage});
  SkinMemo = NewMemo(this, "SkinMemo");
  Button1 = NewButton(this, "Button1", "Button1");
  Button2 = NewButton(this, "Button2", "i18n");
  connect(Button1, &QPushButton::clicked, this, &TlangForm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TlangForm::Button2Click);
  // A text box has no double-click notice of its own; its viewport sees the clicks.
  FoundLangs->viewport()->installEventFilter(this);

  auto* layout = new QGridLayout(this);
  const QList<QPlainTextEdit*> memos{Memo1, LMemo1, LMemo2, FoundLangs, SkinMemo};
  for (int column = 0; column < memos.size(); ++column) layout->addWidget(memos[column], 0, column);
  layout->addWidget(Button1, 1, 0);
  layout->addWidget(Button2, 1, 1);
}

bool TlangForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FoundLangs->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    FoundLangsDblClick();
  }
  return QWidget::eventFilter(watched, event);
}

void TlangForm::AnnounceLanguageChange() {
  // Sent once every window holds its new texts, as Qt's own translations do:
  // a window then refits its layout and rewords texts copied from others.
  for (QWidget* window : windows_) {
    QEvent change(QEvent::LanguageChange);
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
  FoundLangs->setPlainText((LinesOf(FoundLangs) + files.usable).join('\n'));
  unavailable_ = std::move(files.unavailable);
  return files.usable;
}

bool TlangForm::ApplyLanguage(int index) {
  try {
    const QStringList active = i18n::ApplyLanguage(index, LinesOf(FoundLangs), windows_, settings::DataDir(),
                                                   LinesOf(LMemo1), LinesOf(Memo1));
    LMemo2->setPlainText(active.join('\n'));
    // Qt's own texts follow, before the windows reword themselves.
    const QStringList found = LinesOf(FoundLangs);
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
  const QStringList active = LinesOf(LMemo2);
  if (!active.isEmpty()) i18n::TranslateWindows({window}, LinesOf(LMemo1), active);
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
  for (const QString& line : FindLanguages()) found.names << i18n::DisplayName(line);
  found.selected = StartupLanguageIndex(LinesOf(FoundLangs), lang, stored);
  if (found.selected > 0 && found.selected <= found.names.size()) {
    LangCBChange(found.selected, found.names[found.selected - 1], lang);
  } else if (found.selected == 0) {
    LangCBChange(0, kDefaultLanguageEntry, lang);
  }
  return found;
}

void TlangForm::Button1Click() {
  if (beforeExtraction_) beforeExtraction_();
  Memo1->setPlainText(i18n::ExtractWindows(windows_).join('\n'));
  const QString path = QDir::current().filePath("langdef.txt");
  if (!i18n::WriteLines(path, LinesOf(Memo1))) {
    ShowMessage(QString("Cannot create file \"%1\".").arg(QDir::toNativeSeparators(path)));
  }
}

void TlangForm::Button2Click() { ApplyLanguage(selected_); }

QString TlangForm::HelpPage() const {
  const QStringList found = LinesOf(FoundLangs);
  const int index = selected_;
  return i18n::HelpPage(settings::DataDir(), index >= 0 && index < found.size() ? found[index] : QString());
}

void TlangForm::FoundLangsDblClick() { FindLanguages(); }

}  // namespace quendrel::app
