// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The language windows: langForm holds the translation tables and the
// extraction tools, Form7 a simple caption list of the game window. Neither is
// shown in normal play.

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace quendrel::app {

// The language box's first entry: the game's own English texts.
inline constexpr char kDefaultLanguageEntry[] = "Default (English)";

// The found-language line the game starts in, after the settings have set
// `lang`: the last whose name is `lang`; when the settings hold no language
// yet (`stored` false: a first start), `lang` is first the language the
// desktop asks for, if one of the files is in it. -1 and `lang` "0" when none
// is found.
int StartupLanguageIndex(const QStringList& foundLangs, std::string& lang, bool stored);

class TForm7 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm7(QWidget* parent = nullptr);

  // The game window whose components Button1 lists.
  void setGameWindow(QWidget* form1) { form1_ = form1; }

  // "Выдрать": Memo1 lists the game window's components, "name.caption;" each.
  void Button1Click();

  QPlainTextEdit* Memo1;
  QPushButton* Button1;

 private:
  QWidget* form1_ = nullptr;
};

// A text box of the language window. Its text is kept here until the
// window first shows; from then on the box, which may be edited, holds it.
class TextBox {
 public:
  QString Text() const;
  // The lines of the text; an empty box holds none.
  QStringList Lines() const;
  void SetLines(const QStringList& lines);
  // The box, made when the window first shows; null until then.
  QPlainTextEdit* Box() const { return box_; }

 private:
  friend class TlangForm;
  QString text_;
  QPlainTextEdit* box_ = nullptr;
};

class TlangForm : public QWidget {
  Q_OBJECT
 public:
  explicit TlangForm(QWidget* parent = nullptr);

  // The windows a language is applied to and extracted from, in this order:
  // Form1, Form2, Form3, Form4, bmpForm.
  void setWindows(const QList<QWidget*>& windows) { windows_ = windows; }
  // Where error messages go instead of a message box.
  void setMessageSink(std::function<void(const QString&)> sink) { messageSink_ = std::move(sink); }
  // Run before the windows' texts are extracted, to make components a
  // window makes only when first needed.
  void setBeforeExtraction(std::function<void()> complete) { beforeExtraction_ = std::move(complete); }
  // Gives components made after the last language was applied (in `window`,
  // one of the windows) that language, then a LanguageChange event.
  void TranslateLater(QWidget* window);

  // Appends the languages found in the program folder to FoundLangs and
  // returns their "name=file" lines. The files that cannot be used are noted
  // (UnavailableLanguages).
  QStringList FindLanguages();
  // The language files found last that cannot be used, by file name.
  const QStringList& UnavailableLanguages() const { return unavailable_; }
  // Applies line `index` of FoundLangs to the windows; LMemo2 receives the
  // table used. Then each window receives a LanguageChange event. False when
  // the file could not be read: the error has been shown and no text changed.
  bool ApplyLanguage(int index);
  // The language box's change handler: `lang` becomes the selected item's
  // text (UTF-8, as the game state holds text), then the language applies
  // at once. The index is remembered for Button2 and the help page.
  void LangCBChange(int index, const QString& text, std::string& lang);
  // The languages found, for the language box after its "Default (English)"
  // entry, and the entry selected (-1: none chosen, the box stays as it is).
  struct Languages {
    QStringList names;
    int selected = -1;
  };
  // The start-up choice, after the settings have set `lang`: finds the
  // languages, selects and applies the last whose name is `lang`, or sets
  // `lang` to "0". When the settings hold no language yet (`stored` false: a
  // first start), `lang` is first the language the desktop asks for, if one
  // of the files is in it.
  Languages SelectStartupLanguage(std::string& lang, bool stored = true);

  // Extracts the texts of the windows into Memo1 and writes them to
  // "langdef.txt" in the current working folder.
  void Button1Click();
  // "i18n": applies the language selected in the language box again.
  void Button2Click();
  // The help page in the language of the language box (English without one).
  QString HelpPage() const;
  // Looks for language files again; FoundLangs keeps its earlier lines.
  void FoundLangsDblClick();

  TextBox Memo1;       // default English table ("id=text")
  TextBox LMemo1;      // mapping table ("mapping key=id")
  TextBox LMemo2;      // the table applied last
  TextBox FoundLangs;  // "Default", then "name=file" per language file
  // The installed skins, one "display name=folder" line each.
  TextBox SkinMemo;
  QPushButton* Button1;
  QPushButton* Button2;

 public slots:
  // Makes the text boxes first (see TextBox).
  void setVisible(bool visible) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildBoxes();
  void ShowMessage(const QString& text);
  void AnnounceLanguageChange();

  QList<QWidget*> windows_;
  int selected_ = 0;  // the language box's entry chosen last
  std::function<void()> beforeExtraction_;
  QStringList unavailable_;
  std::function<void(const QString&)> messageSink_;
};

}  // namespace quendrel::app
