// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the language files of the program folder, and the shipped ones.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "i18n/languages.h"
#include "i18n/lookup.h"
#include "i18n/string_table.h"

namespace quendrel::i18n {
namespace {

// A scratch program folder with a "lang" folder.
struct ProgramFolder {
  // The folder has to exist before the first Write, because opening a file does not create it.
  ProgramFolder() { QDir(dir.path()).mkdir("lang"); }
  QString path() const { return dir.path() + '/'; }
  // A failed ASSERT leaves only this function, not the calling test. The file is closed when it
  // goes out of scope, so its bytes are on disk once Write returns.
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile file(dir.path() + "/lang/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QTemporaryDir dir;
};

struct OfferCase {
  const char* file;
  QByteArray contents;
  const char* offeredAs;  // the found-language line, or nullptr when not offered
};

TEST(FindLanguages, OffersFilesWithALanguageName) {
  const OfferCase cases[] = {
      {"a_plain.lng", "# German\r\nlang=Deutsch\r\nF117=&Spiel\r\n", "Deutsch=a_plain.lng"},
      {"b_upper.lng", "Lang=Upper\nF117=x\n", nullptr},
      {"c_empty.lng", "lang=  \t\nF117=x\n", nullptr},
      {"d_none.lng", "F117=x\n", nullptr},
      {"e_blanks.lng", "  lang \t=  Blank name \r\n", "Blank name=e_blanks.lng"},
      // A name with "=" would make its line point at another file: not offered.
      {"f_equals.lng", "lang=Fr=ench\n", nullptr},
      {"g_cr.lng", "#c\rlang=CR only\rF117=x\r", "CR only=g_cr.lng"},
      {"h_first.lng", "lang=First\nlang=Second\n", "First=h_first.lng"},
      {"i_latin1.lng",
       "lang=Fran\xe7"
       "ais\n",
       "Français=i_latin1.lng"},
      {"J_CASE.LNG", "lang=Upper-case file\n", "Upper-case file=J_CASE.LNG"},
      {"k_text.txt", "lang=Text\n", nullptr},
  };
  ProgramFolder folder;
  QStringList expected{"Default"};
  for (const OfferCase& c : cases) {
    folder.Write(c.file, c.contents);
    if (c.offeredAs) expected << QString(c.offeredAs);
  }
  // A folder is no file, whatever its name.
  QDir(folder.path() + "lang").mkdir("l_folder.lng");

  EXPECT_EQ(FindLanguages(folder.path()), expected);
}

QByteArray Utf16(const QString& text, bool withMark) {
  QByteArray bytes = withMark ? QByteArray("\xff\xfe") : QByteArray();
  for (const QChar c : text) bytes += char(c.unicode() & 0xff), bytes += char(c.unicode() >> 8);
  return bytes;
}

// Files that cannot be used are listed apart, by file name, so the game can
// name them; only the start of each file is read to find its name.
TEST(ListLanguageFiles, NamesTheFilesThatCannotBeUsed) {
  const QByteArray longLine = "# " + QByteArray(kLanguageLineCap, 'x') + "\n";
  QByteArray filler;
  while (filler.size() < kLanguageNamePrefix) filler += "# " + QByteArray(60, 'y') + "\n";
  // Lines up to 8 bytes before the end of the start the list reads, so that
  // it cuts the name line after "lang=Cut".
  QByteArray cutName = filler.left(kLanguageNamePrefix - 70);
  cutName += "#" + QByteArray(kLanguageNamePrefix - 8 - cutName.size() - 2, 'z') + "\n";
  cutName += "lang=Cutoff\n";
  QByteArray large = "lang=Large\n";
  while (large.size() < (4 << 20) - 200) large += filler;
  const OfferCase cases[] = {
      {"a_utf16.lng", Utf16("lang=Utf16\r\nF117=x\r\n", true), nullptr},
      {"b_utf16_unmarked.lng", Utf16("lang=Utf16\nF117=x\n", false), nullptr},
      {"c_long_first.lng", longLine + "lang=Long\n", nullptr},
      {"d_late_name.lng", filler + "lang=Late\n", nullptr},
      {"e_equals.lng", "lang=A=../../x\n", nullptr},
      {"f_control.lng", "lang=Two\x01Words\n", nullptr},
      {"g_none.lng", "F117=x\n", nullptr},
      {"h_large.lng", large, "Large=h_large.lng"},
      // A long line past the start is found only when the file is chosen.
      {"i_long_late.lng", "lang=Long later\n" + filler + longLine, "Long later=i_long_late.lng"},
      {"j_good.lng", "lang=Good\nF117=x\n", "Good=j_good.lng"},
      // A name line the start cuts is no name.
      {"k_cut_name.lng", cutName, nullptr},
  };
  ProgramFolder folder;
  QStringList usable, unavailable;
  for (const OfferCase& c : cases) {
    folder.Write(c.file, c.contents);
    (c.offeredAs ? usable : unavailable) << QString(c.offeredAs ? c.offeredAs : c.file);
  }
  const LanguageFiles found = ListLanguageFiles(folder.path());
  EXPECT_EQ(found.usable, usable);
  EXPECT_EQ(found.unavailable, unavailable);
  const QStringList langs = FindLanguages(folder.path());
  EXPECT_EQ(ActiveTable(3, langs, folder.path()).value(0), "lang=Good");
  try {
    ActiveTable(2, langs, folder.path());
    ADD_FAILURE() << "a line over the cap was taken";
  } catch (const LanguageError& e) {
    EXPECT_TRUE(e.Message().contains("i_long_late.lng")) << e.what();
  }
  // A found-language line that names no plain file is not followed.
  folder.Write("../outside.lng", "lang=Outside\n");
  EXPECT_THROW(ActiveTable(1, {"Default", "Out=../outside.lng"}, folder.path()), LanguageError);
}

TEST(FindLanguages, WithoutLanguageFolderOnlyTheDefault) {
  QTemporaryDir empty;
  EXPECT_EQ(FindLanguages(empty.path() + '/'), QStringList{"Default"});
}

// For "Fr=ench=f.lng" the cut comes at the first '=', so a display name that contains one is
// shortened to "Fr".
TEST(DisplayName, IsThePartBeforeTheFirstEquals) {
  EXPECT_EQ(DisplayName("Deutsch=deutsch.lng"), "Deutsch");
  EXPECT_EQ(DisplayName("Fr=ench=f.lng"), "Fr");
  EXPECT_EQ(DisplayName("Default"), "Default");
}

// "Deutsch" stands at 1 and 3, and the later one is returned. Entry 0 is never a match, so even
// "Default" gives -1, as do a name in other case and an empty one.
TEST(StoredLanguageIndex, FindsTheLastEqualNameAfterTheDefault) {
  const QStringList found{"Default", "Deutsch=a.lng", "Français=b.lng", "Deutsch=c.lng", "Fr=ench=d.lng"};
  const struct {
    QString lang;
    int index;
  } cases[] = {{"Deutsch", 3},  {"Français", 2}, {"Fr", 4}, {"deutsch", -1},
               {"Default", -1}, {"0", -1},       {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(StoredLanguageIndex(found, c.lang), c.index) << c.lang.toStdString();
}

// The language files that ship with the game, as the program folder holds them.
TEST(HelpPage, IsTheLanguageFilesNamesakeOrTheEnglishPage) {
  ProgramFolder folder;
  folder.Write("deutsch.lng", "lang=Deutsch\n");
  folder.Write("deutsch.htm", "<html></html>");
  folder.Write("francais.lng", "lang=Français\n");
  QDir(folder.path() + "lang").mkdir("folder.htm");
  const QString english = folder.path() + "index.htm";
  const struct {
    const char* line;
    QString page;
  } cases[] = {
      {"Deutsch=deutsch.lng", folder.path() + "lang/deutsch.htm"},
      {"Français=francais.lng", english},  // no page of its own
      {"Folder=folder.lng", english},      // a folder is no page
      {"Default", english},
      {"", english},
      // The name alone counts: never a page of another folder.
      {"Up=../deutsch.lng", folder.path() + "lang/deutsch.htm"},
      {"Out=../../index.lng", english},
  };
  for (const auto& c : cases) EXPECT_EQ(HelpPage(folder.path(), c.line), c.page) << c.line;
}

// The language files that ship with the game, as the program folder holds them.
const QString kProgramDir = QUENDREL_PROGRAM_DIR;

// Looks for single entries instead of comparing the whole list, so further language files may be
// added to the folder.
TEST(ShippedLanguages, AreOfferedUnderTheirNames) {
  const QStringList found = FindLanguages(kProgramDir);
  EXPECT_TRUE(found.contains("Deutsch=deutsch.lng")) << found.join(" | ").toStdString();
  EXPECT_TRUE(found.contains("Français=francais.lng")) << found.join(" | ").toStdString();
  EXPECT_TRUE(found.contains("Русский=russkij.lng")) << found.join(" | ").toStdString();
}

// Each shipped language has its help page, with a title of its own and every
// key of the English page's table and every section (the gamepad's among them).
TEST(ShippedLanguages, HaveTheirOwnHelpPage) {
  const auto read = [](const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
  };
  const QString english = read(kProgramDir + "index.htm");
  const QStringList found = FindLanguages(kProgramDir);
  ASSERT_GE(found.size(), 4);
  for (int i = 1; i < found.size(); ++i) {
    const QString page = HelpPage(kProgramDir, found[i]);
    ASSERT_NE(page, kProgramDir + "index.htm") << found[i].toStdString();
    const QString text = read(page);
    EXPECT_EQ(text.count("<tr>"), english.count("<tr>")) << page.toStdString();
    EXPECT_EQ(text.count("<kbd>"), english.count("<kbd>")) << page.toStdString();
    EXPECT_EQ(text.count("<h2>"), english.count("<h2>")) << page.toStdString();  // the same sections
    EXPECT_FALSE(text.contains("<title>Quendrel - Help</title>")) << page.toStdString();
  }
}

TEST(ShippedLanguages, TranslateEveryId) {
  const QStringList found = FindLanguages(kProgramDir);
  // One default entry and at least three files. Without this check an empty folder would let the
  // loop below pass without testing anything.
  ASSERT_GE(found.size(), 4);
  // Starts at 1 because entry 0 is the default and not a file.
  for (int i = 1; i < found.size(); ++i) {
    const QStringList table = ActiveTable(i, found, kProgramDir);
    for (const StringRow& row : StringTable()) {
      // An id that is missing and an id with an empty text both come back empty, so either one
      // fails here.
      EXPECT_FALSE(LookupValue(table, row.id).isEmpty()) << found[i].toStdString() << ": " << row.id;
    }
  }
}

}  // namespace
}  // namespace quendrel::i18n
