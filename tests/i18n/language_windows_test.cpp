// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The language tables window and its tools, working on the game's real windows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/accessible_texts.h"
#include "app/application.h"
#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/language_windows.h"
#include "app/name_entry_dialog.h"
#include "app/options_dialog.h"
#include "app/splash_window.h"
#include "audio/sound_page.h"
#include "files/data_file.h"
#include "files/text_lines.h"
#include "i18n/desktop_language.h"
#include "i18n/extract.h"
#include "i18n/languages.h"
#include "i18n/lookup.h"
#include "i18n/string_table.h"
#include "i18n/window_texts.h"
#include "settings/program_dir.h"
#include "ui/accessible_names.h"

namespace quendrel::app {
namespace {

// A scratch program folder with a "lang" folder, put back afterwards.
struct ScratchProgramFolder {
  // The program folder is a setting shared by the whole process, so it must be set before any code
  // under test looks for language files.
  ScratchProgramFolder() {
    QDir(dir.path()).mkdir("lang");
    settings::SetProgramDir(dir.path());
  }
  // Clears the setting instead of restoring an earlier value, so two of these objects must not
  // overlap in lifetime. The member dir is destroyed after this body, so the folder is still there
  // while the setting is reset.
  ~ScratchProgramFolder() { settings::SetProgramDir(QString()); }
  QString FilePath(const QString& name) const { return dir.path() + "/lang/" + name; }
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile file(FilePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QTemporaryDir dir;
};

// Mapping key -> text, for every translatable text the windows show.
QMap<QString, QString> Texts(const QList<QWidget*>& windows) {
  // All windows share one map. Keys begin with the window's name, as in "Form3.Caption", which
  // keeps equal component names of different windows apart.
  QMap<QString, QString> texts;
  for (QWidget* window : windows)
    for (const i18n::WindowText& text : i18n::WindowTexts(window)) texts[text.key] = text.text;
  return texts;
}

// An empty memo gives a list with one empty string, not an empty list.
QStringList Lines(const QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); }

struct LanguageWindowTest : ::testing::Test {
  LanguageWindowTest() {
    game.Form1->setWait([](int) {});
    // Every window complete, as the texts of all are compared.
    game.Form2->BuildChoicePages();
    game.Form3->BuildControls();
    langForm.setWindows(windows);
    langForm.setMessageSink([this](const QString& text) { messages << text; });
  }
  QString GameMenuTitle() const { return game.Form1->Game1->title(); }

  ScratchProgramFolder folder;
  Application game;
  const QList<QWidget*> windows{game.Form1.get(), game.Form2.get(), game.Form3.get(), game.Form4.get(),
                                game.bmpForm.get()};
  TlangForm langForm;
  QStringList messages;
};

// Each case starts the game afresh. Only one Application (and so one sound
// system) may live at a time, so this test does without the fixture's.
TEST(LanguageStartUpTest, StartUpSelectsTheLastLanguageOfTheStoredName) {
  const struct {
    const char* what;
    std::string lang;
    int selected;
    std::string langAfter;
    const char* gameMenu;  // nullptr: as designed
  } cases[] = {
      {"two files of one name: the later one", "Deutsch", 2, "Deutsch", "&Spiel (b)"},
      {"a stored UTF-8 name against a Windows-1252 file",
       "Fran\xc3\xa7"
       "ais",
       3,
       "Fran\xc3\xa7"
       "ais",
       "&Jeu"},
      {"a name no file offers", "Klingon", -1, "0", nullptr},
      {"names compare with case", "deutsch", -1, "0", nullptr},
      {"an empty name", "", -1, "0", nullptr},
  };
  const ScratchProgramFolder folder;
  folder.Write("a.lng", "lang=Deutsch\nF117=&Spiel (a)\n");
  folder.Write("b.lng", "lang=Deutsch\nF117=&Spiel (b)\n");
  folder.Write("c.lng",
               "lang=Fran\xe7"
               "ais\nF117=&Jeu\n");
  for (const auto& c : cases) {
    Application fresh;
    TlangForm tables;
    tables.setWindows(
        {fresh.Form1.get(), fresh.Form2.get(), fresh.Form3.get(), fresh.Form4.get(), fresh.bmpForm.get()});
    const QString designed = fresh.Form1->Game1->title();
    std::string lang = c.lang;

    const TlangForm::Languages found = tables.SelectStartupLanguage(lang);

    EXPECT_EQ(found.names, (QStringList{"Deutsch", "Deutsch", "Français"})) << c.what;
    EXPECT_EQ(found.selected, c.selected) << c.what;
    EXPECT_EQ(lang, c.langAfter) << c.what;
    EXPECT_EQ(fresh.Form1->Game1->title(), c.gameMenu ? QString(c.gameMenu) : designed) << c.what;
  }
}

// With no language stored, the desktop's language is taken when a file is in
// it; a stored choice, English included, always wins. Qt's own texts follow.
TEST(LanguageStartUpTest, AFirstStartTakesTheDesktopsLanguage) {
  const struct {
    const char* what;
    QStringList desktop;
    bool stored;
    int selected;
    std::string langAfter;
    const char* cancel;  // Qt's own text for a standard button
  } cases[] = {
      {"French desktop",
       {"fr-CA", "fr", "en"},
       false,
       3,
       "Fran\xc3\xa7"
       "ais",
       "Annuler"},
      {"first wanted language missing", {"pt-BR", "de-DE"}, false, 2, "Deutsch", "Abbrechen"},
      {"English desktop", {"en-US"}, false, 0, "0", "Cancel"},
      {"the C locale", {"C"}, false, 0, "0", "Cancel"},
      {"English stored", {"fr-FR"}, true, 0, "0", "Cancel"},
  };
  const ScratchProgramFolder folder;
  folder.Write("a.lng", "lang=Deutsch\nF117=&Spiel (a)\n");
  folder.Write("b.lng", "lang=Deutsch\nF117=&Spiel (b)\n");
  folder.Write("c.lng",
               "lang=Fran\xe7"
               "ais\nF117=&Jeu\n");
  for (const auto& c : cases) {
    i18n::UseToolkitTranslations(QString());  // as a new process starts
    i18n::SetDesktopLanguages(c.desktop);
    QFile settings(folder.dir.filePath("quendrel.ini"));
    if (c.stored) {
      ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
      settings.write("[Options]\nLang=0\n");
      settings.close();
    } else {
      settings.remove();
    }

    Application fresh;
    fresh.Form2->BuildChoicePages();

    EXPECT_EQ(fresh.Form2->LangCB->currentIndex(), c.selected) << c.what;
    EXPECT_EQ(fresh.Form1->GameState.Lang, c.langAfter) << c.what;
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), c.cancel) << c.what;
  }
  i18n::SetDesktopLanguages({});
  i18n::UseToolkitTranslations(QString());
}

TEST_F(LanguageWindowTest, FoundLangsDoubleClickedTwiceListsEveryFileThreeTimes) {
  folder.Write("deutsch.lng", "lang=Deutsch\n");
  folder.Write("none.lng", "Lang=Nobody\n");
  std::string lang = "0";
  const TlangForm::Languages found = langForm.SelectStartupLanguage(lang);
  // The text boxes are made when the window first shows, with what they kept.
  EXPECT_EQ(langForm.FoundLangs.Box(), nullptr);
  langForm.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&langForm));
  EXPECT_EQ(langForm.FoundLangs.Box()->toPlainText(), "Default\nDeutsch=deutsch.lng");
  EXPECT_EQ(langForm.Memo1.Box()->toPlainText(), i18n::EnglishTable().join('\n'));
  for (int click = 0; click < 2; ++click)
    QTest::mouseDClick(langForm.FoundLangs.Box()->viewport(), Qt::LeftButton);
  EXPECT_EQ(langForm.FoundLangs.Lines(),
            (QStringList{"Default", "Deutsch=deutsch.lng", "Deutsch=deutsch.lng", "Deutsch=deutsch.lng"}));
  EXPECT_EQ(found.names, QStringList{"Deutsch"});
  // From then on an edit in a box counts.
  langForm.SkinMemo.Box()->setPlainText("Edited=edited");
  EXPECT_EQ(langForm.SkinMemo.Lines(), QStringList{"Edited=edited"});
}

TEST_F(LanguageWindowTest, ChoosingALanguageAppliesItAtOnceAndButton2AppliesTheSelectionAgain) {
  folder.Write("deutsch.lng",
               "lang=Deutsch\nF117=&Spiel\nF301=Gl\xfc"
               "ckwunsch\n");
  const QMap<QString, QString> designed = Texts(windows);
  std::string lang = "0";
  const TlangForm::Languages found = langForm.SelectStartupLanguage(lang);
  EXPECT_EQ(lang, "0");

  langForm.LangCBChange(1, found.names[0], lang);
  EXPECT_EQ(lang, "Deutsch");
  EXPECT_EQ(GameMenuTitle(), "&Spiel");
  EXPECT_EQ(game.Form3->windowTitle(), "Glückwunsch");
  EXPECT_TRUE(langForm.LMemo2.Lines().contains("F117=&Spiel"));

  // "i18n" applies the language chosen last again.
  game.Form1->Game1->setTitle("changed");
  game.Form3->setWindowTitle("changed");
  langForm.Button2->click();
  EXPECT_EQ(GameMenuTitle(), "&Spiel");
  EXPECT_EQ(game.Form3->windowTitle(), "Glückwunsch");

  // Back to the default table.
  langForm.LangCBChange(0, "Default (English)", lang);
  EXPECT_EQ(GameMenuTitle(), i18n::LookupValue(i18n::EnglishTable(), "F117"));
  EXPECT_EQ(game.Form3->windowTitle(), designed["Form3.Caption"]);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(LanguageWindowTest, AnUnreadableChoiceShowsTheFileAndChangesNoText) {
  folder.Write("x.lng", "lang=Fr=ench\nF117=&Jeu\n");
  folder.Write("y.lng", "lang=Gone\nF117=&Weg\n");
  std::string lang = "0";
  const TlangForm::Languages found = langForm.SelectStartupLanguage(lang);
  // A name with "=" would make its line name another file: the file is named
  // as one that cannot be used instead.
  ASSERT_EQ(found.names, QStringList{"Gone"});
  EXPECT_EQ(langForm.UnavailableLanguages(), QStringList{"x.lng"});
  QFile::remove(folder.FilePath("y.lng"));
  const QMap<QString, QString> before = Texts(windows);

  const struct {
    int index;
    QString named;
  } cases[] = {{1, "y.lng"}};
  for (const auto& c : cases) {
    messages.clear();
    langForm.LangCBChange(c.index, found.names[c.index - 1], lang);
    EXPECT_EQ(lang, found.names[c.index - 1].toStdString());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(c.named)) << messages[0].toStdString();
    EXPECT_TRUE(Texts(windows) == before) << c.named.toStdString();
  }
}

TEST_F(LanguageWindowTest, ExtractionWritesLangdefAndLeavesTheDefaultTableWithoutIds) {
  folder.Write("deutsch.lng", "lang=Deutsch\nF117=&Spiel\n");
  std::string lang = "Deutsch";
  langForm.SelectStartupLanguage(lang);
  ASSERT_EQ(GameMenuTitle(), "&Spiel");
  QTemporaryDir working;
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(working.path()));

  langForm.Button1->click();
  const std::optional<QStringList> written =
      files::ReadLines(working.filePath("langdef.txt"), files::kTextFileCap, files::LineEnds::Any);
  // A folder in the way of the file: the error is shown, Memo1 keeps the lines.
  QDir(working.path()).mkdir("blocked");
  ASSERT_TRUE(QDir::setCurrent(working.filePath("blocked")));
  QDir().mkdir("langdef.txt");
  langForm.Button1->click();
  QDir::setCurrent(previous);

  const QStringList extracted = i18n::ExtractWindows(windows);
  // The texts as shown at that moment.
  EXPECT_TRUE(extracted.filter("Form1.Game1.Caption=").value(0).endsWith("=&Spiel"));
  ASSERT_TRUE(written.has_value());
  // The file reads back whole, the Cyrillic item included.
  EXPECT_EQ(written->join('\n').toStdString(), extracted.join('\n').toStdString());
  EXPECT_EQ(langForm.Memo1.Lines().join('\n').toStdString(), extracted.join('\n').toStdString());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("langdef.txt")) << messages[0].toStdString();

  // Memo1 now holds the extraction: the default table finds no id in it.
  langForm.ApplyLanguage(0);
  EXPECT_EQ(GameMenuTitle(), "&Spiel");
}

// Form7 writes one line per component, so the line count must equal the component count.
// Components without a caption account for the empty lines.
TEST_F(LanguageWindowTest, Form7ListsTheGameWindowsCaptions) {
  TForm7 form7;
  form7.setGameWindow(game.Form1.get());
  form7.Button1->click();
  const QStringList lines = Lines(form7.Memo1);
  EXPECT_EQ(lines.size(), i18n::Components(game.Form1.get()).size());
  EXPECT_TRUE(lines.contains("PausedLabel." + game.Form1->PausedLabel->text() + ';'));
  EXPECT_TRUE(lines.contains("Game1." + game.Form1->Game1->title() + ';'));
  EXPECT_TRUE(lines.contains(""));
}

TEST_F(LanguageWindowTest, ExtractionNumbersTheGameWindowsAsTheTablesDo) {
  const QStringList lines = i18n::ExtractWindows(windows);
  QStringList numbered;  // "key=id"
  // Keeps the first two fields: "Form1.Game1.Caption=F117=&Spiel" becomes
  // "Form1.Game1.Caption=F117", a line that LookupValue can search by component path.
  for (const QString& line : lines) numbered << line.section('=', 0, 1);
  QSet<QString> tableIds;
  for (const i18n::StringRow& row : i18n::StringTable()) {
    // Freshly counted ids must agree with the fixed ones, or an extracted file could not serve as
    // a language file for these tables.
    EXPECT_EQ(i18n::LookupValue(numbered, QString::fromUtf8(row.key)), row.id) << row.key;
    tableIds.insert(row.id);
  }
  // Texts the tables leave out (the "OK" buttons, the language box's
  // entries, components added since) take ids of their own.
  const QStringList mapping = i18n::MappingTable();
  for (const QString& line : numbered) {
    // Mapped keys were compared above. What remains are texts without a table row, whose ids must
    // not collide with any table id.
    if (!i18n::LookupValue(mapping, line.section('=', 0, 0)).isEmpty()) continue;
    EXPECT_FALSE(tableIds.contains(line.section('=', 1))) << line.toStdString();
  }
}

// The windows as their constructors build them show the English table's
// texts, every one of them: a caption changed in a window and not in the
// table (or the reverse) would show differently once a language is left.
// Four captions are designed apart from the table and stay so.
TEST_F(LanguageWindowTest, TheWindowsAsBuiltShowTheEnglishTable) {
  const QMap<QString, QString> designedApart{
      {"Form1.PausedLabel.Caption", "Pause "},
      {"Form1.StartStop1.Caption", "Play/Stop"},
      {"Form1.Pause1.Caption", "Pause"},
      {"Form2.KeyList.Columns.1.Caption", "Default"},
  };
  const QMap<QString, QString> built = Texts(windows);
  for (const i18n::StringRow& row : i18n::StringTable()) {
    const QString key = QString::fromUtf8(row.key);
    ASSERT_TRUE(built.contains(key)) << row.key;
    EXPECT_EQ(built[key], designedApart.value(key, QString::fromUtf8(row.english))) << row.key;
  }
}

TEST_F(LanguageWindowTest, ShippedLanguagesReachEveryMappedTextOfTheWindows) {
  for (const char* file : {"deutsch.lng", "francais.lng", "russkij.lng"})
    ASSERT_TRUE(QFile::copy(QString(QUENDREL_PROGRAM_DIR) + "lang/" + file, folder.FilePath(file)));
  const QStringList found = langForm.FindLanguages();
  ASSERT_EQ(found.size(), 3);
  const QStringList mapping = i18n::MappingTable();
  for (int index = 1; index <= 3; ++index) {
    ASSERT_TRUE(langForm.ApplyLanguage(index));
    const QStringList table = i18n::ActiveTable(index, langForm.FoundLangs.Lines(), settings::DataDir());
    const QMap<QString, QString> texts = Texts(windows);
    EXPECT_TRUE(texts.contains("Form1.Game1.Caption"));
    EXPECT_TRUE(texts.contains("bmpForm.MessagesMemo.Lines.2"));
    for (auto it = texts.begin(); it != texts.end(); ++it) {
      const QString id = i18n::LookupValue(mapping, it.key());
      if (!id.isEmpty()) {
        EXPECT_EQ(it.value(), i18n::LookupValue(table, id)) << it.key().toStdString();
      }
    }
  }
  ASSERT_TRUE(langForm.ApplyLanguage(0));
  const QMap<QString, QString> english = Texts(windows);
  for (auto it = english.begin(); it != english.end(); ++it) {
    const QString id = i18n::LookupValue(mapping, it.key());
    if (!id.isEmpty()) {
      EXPECT_EQ(it.value(), i18n::LookupValue(i18n::EnglishTable(), id)) << it.key().toStdString();
    }
  }
  EXPECT_EQ(game.bmpForm->Message(TbmpForm::kStopGameMessage),
            i18n::LookupValue(i18n::EnglishTable(), "F505"));
}

// The letter a caption marks with "&", in lower case; "" for none.
QString Mnemonic(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1].toLower();
    ++i;
  }
  return QString();
}

// The captions shown together with one page of a window: what Alt and a
// letter can reach at once. Buttons and labels naming a field must carry
// a mnemonic; every field shown is named by a label.
struct ShownTogether {
  QString where;
  QStringList captions;  // each must have a mnemonic of its own
  QStringList unlabelledFields;
};

// A control counts when it shows with its page (the tabs hide the pages
// not chosen).
ShownTogether ControlsOf(const QString& where, QWidget* page) {
  ShownTogether shown{where, {}, {}};
  for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
    if (button->isVisibleTo(page)) shown.captions << button->text();
  }
  QSet<QWidget*> labelled;
  for (QLabel* label : page->findChildren<QLabel*>()) {
    if (!label->buddy() || !label->isVisibleTo(page)) continue;
    shown.captions << label->text();
    labelled.insert(label->buddy());
  }
  QList<QWidget*> fields;
  for (QComboBox* list : page->findChildren<QComboBox*>()) fields << list;
  for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
    if (!qobject_cast<QComboBox*>(edit->parentWidget())) fields << edit;
  }
  for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) fields << tree;
  for (QWidget* field : fields) {
    if (field->isVisibleTo(page) && !labelled.contains(field)) shown.unlabelledFields << field->objectName();
  }
  return shown;
}

TEST_F(LanguageWindowTest, EveryLanguageGivesTheControlsShownTogetherMnemonicsOfTheirOwn) {
  for (const char* file : {"deutsch.lng", "francais.lng", "russkij.lng"})
    ASSERT_TRUE(QFile::copy(QString(QUENDREL_PROGRAM_DIR) + "lang/" + file, folder.FilePath(file)));
  ASSERT_EQ(langForm.FindLanguages().size(), 3);
  TForm2& options = *game.Form2;
  TForm3& nameEntry = *game.Form3;
  for (int index = 0; index <= 3; ++index) {
    ASSERT_TRUE(langForm.ApplyLanguage(index));
    const QString language = index == 0 ? QString("English") : langForm.FoundLangs.Lines()[index];
    // The options window: its tabs and its three buttons go with every page.
    QList<ShownTogether> windows;
    QStringList always{options.OKBtn->text(), options.CancelBtn->text(), options.ApplyBtn->text()};
    for (int tab = 0; tab < options.PageControl1->count(); ++tab)
      always << options.PageControl1->tabText(tab);
    for (int tab = 0; tab < options.PageControl1->count(); ++tab) {
      QWidget* page = options.PageControl1->widget(tab);
      ShownTogether shown = ControlsOf("Form2." + page->objectName(), page);
      shown.captions += always;
      windows << shown;
    }
    windows << ControlsOf("Form3", &nameEntry);
    for (const ShownTogether& shown : windows) {
      const std::string where = (language + ": " + shown.where).toStdString();
      EXPECT_TRUE(shown.unlabelledFields.isEmpty())
          << where << ": " << shown.unlabelledFields.join(", ").toStdString();
      QMap<QString, QString> byMnemonic;
      for (const QString& caption : shown.captions) {
        const QString key = Mnemonic(caption);
        // The name box's "OK" is the only caption left without one.
        if (shown.where == "Form3" && caption == "OK") continue;
        EXPECT_FALSE(key.isEmpty()) << where << ": \"" << caption.toStdString() << "\" has no mnemonic";
        if (key.isEmpty()) continue;
        EXPECT_FALSE(byMnemonic.contains(key))
            << where << ": \"" << caption.toStdString() << "\" and \"" << byMnemonic.value(key).toStdString()
            << "\" share " << key.toStdString();
        byMnemonic.insert(key, caption);
      }
    }
    // A field is named by its caption, without the mnemonic mark, in every language.
    EXPECT_EQ(options.ComboBox1->accessibleName(),
              ui::WithoutMnemonic(options.findChild<QLabel*>("Label1")->text()))
        << language.toStdString();
    EXPECT_EQ(nameEntry.Edit1->accessibleName(), ui::WithoutMnemonic(nameEntry.Label2->text()))
        << language.toStdString();
    EXPECT_FALSE(nameEntry.Edit1->accessibleName().contains('&')) << language.toStdString();
    // The play list, without a caption, is named by the message list.
    EXPECT_EQ(options.SoundPage->MusicBox->accessibleName(), game.bmpForm->Message(kPlayListName))
        << language.toStdString();
    if (index == 0) EXPECT_EQ(options.SoundPage->MusicBox->accessibleName(), "Music play list");
  }
}

}  // namespace
}  // namespace quendrel::app
