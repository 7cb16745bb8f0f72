// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>

#include "files/data_file.h"

namespace quendrel::files {
namespace {

// Pins down how IniFile reads, changes and stores its text, using strings given to FromText and
// real files in temporary directories. Reads go by section and key name; writes are judged by
// Text(), the exact text that saving then stores. A written value has to read the same at once and
// after the text is parsed afresh, since the object answers reads between writes without being
// reloaded. An object built from a path remembers it for UpdateFile, while one built from text can
// be stored only by Save with a path.
TEST(IniFileTest, NamesAreMatchedWithoutCaseAndBlanksAroundThemAreIgnored) {
  const IniFile ini = IniFile::FromText("[ options ]\r\n  LEVEL =  7 \r\nSkin = Deep Blue  \r\n");
  EXPECT_EQ(ini.ReadInteger("Options", "Level", 1), 7);
  EXPECT_EQ(ini.ReadString("OPTIONS", "skin", "Default"), "Deep Blue");
  // Lookup ignores case, but the listing keeps the spelling found in the file.
  EXPECT_EQ(ini.ReadSection("Options"), QStringList({"LEVEL", "Skin"}));
}

TEST(IniFileTest, KeysAreListedInFileOrderOnceEachAndTheFirstValueCounts) {
  const IniFile ini = IniFile::FromText(
      "top=0\n[files]\n;note=skip "
      "me\nzeta=1\n\nalpha=2\nZETA=3\n[other]\nbeta=4\n[Files]\ngamma=5\nalpha=6\n");
  // Both blocks, "[files]" and "[Files]", are read as one section. ZETA=3 and the second alpha
  // repeat earlier keys, so they are not listed again and their values do not count.
  EXPECT_EQ(ini.ReadSection("files"), QStringList({"zeta", "alpha", "gamma"}));
  EXPECT_EQ(ini.ReadString("files", "zeta", ""), "1");
  EXPECT_EQ(ini.ReadString("files", "alpha", ""), "2");
  // The note line starts with ";" and is a comment, so its "=" makes no key.
  EXPECT_EQ(ini.ReadString("files", "note", "none"), "none");
  // A key above every header belongs to no section.
  EXPECT_EQ(ini.ReadString("", "top", "none"), "none");
  EXPECT_TRUE(ini.ReadSection("missing").isEmpty());
}

// A line that begins with "=" names no key, however it is spaced: it is
// neither listed nor read, and writing a key leaves it where it was.
TEST(IniFileTest, ALineBeginningWithEqualsIsNoKey) {
  IniFile ini = IniFile::FromText("[Options]\n=orphan\n  = 5\nLevel=3\n");
  EXPECT_EQ(ini.ReadSection("Options"), QStringList({"Level"}));
  // An empty name matches neither of the two lines that have nothing before their "=".
  EXPECT_EQ(ini.ReadString("Options", "", "none"), "none");
  EXPECT_EQ(ini.ReadInteger("Options", "Level", 1), 3);
  ini.WriteInteger("Options", "Rows", 2);
  // The new key follows the last real key, and the odd lines keep even their spacing.
  EXPECT_EQ(ini.Text(), "[Options]\n=orphan\n  = 5\nLevel=3\nRows=2\n");
}

TEST(IniFileTest, EmptyValueIsEmptyButMissingKeyGivesTheDefault) {
  const IniFile ini = IniFile::FromText("[Options]\nLang=\n");
  EXPECT_EQ(ini.ReadString("Options", "Lang", "0"), "");
  // The default stands in only for a key that is absent; an empty value, as above, is a real
  // answer.
  EXPECT_EQ(ini.ReadString("Options", "Skin", "Default"), "Default");
  EXPECT_EQ(ini.ReadString("Sound", "Lang", "0"), "0");
}

TEST(IniFileTest, LongValuesAreCut) {
  // The length must stay above kMaxValueLength, or nothing is cut and the test proves nothing.
  const QString value = QString(3000, u'x');
  const IniFile ini = IniFile::FromText("[s]\nk=" + value + "\n");
  EXPECT_EQ(ini.ReadString("s", "k", ""), value.left(IniFile::kMaxValueLength));
}

TEST(IniFileTest, IntegerForms) {
  // Hexadecimal is read as a 32-bit pattern, so $ffffffff is -1, and $100000000, which needs a
  // 33rd bit, falls back to the default. Decimal text has to fit the signed range: 2147483647 is
  // read and 2147483648 is not.
  const struct {
    const char* text;
    std::int32_t expected;
  } cases[] = {
      {"-7", -7},
      {"+7", 7},
      {"0x05", 5},
      {"0X1f", 31},
      {"$1F", 31},
      {"$ffffffff", -1},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"007", 7},
      // Not a whole integer of any form: the default.
      {"abc", 99},
      {"12abc", 99},
      {"0x", 99},
      {"$", 99},
      {"0x-5", 99},
      {"$100000000", 99},
      {"2147483648", 99},
      {"-", 99},
      {"1 2", 99},
      {"", 99},
  };
  for (const auto& c : cases) {
    const IniFile ini = IniFile::FromText(QStringLiteral("[s]\nk=%1\n").arg(c.text));
    // No valid row yields 99, so that result can only be the default.
    EXPECT_EQ(ini.ReadInteger("s", "k", 99), c.expected) << c.text;
  }
}

TEST(IniFileTest, WritingChangesOnlyTheKeysWritten) {
  IniFile ini =
      IniFile::FromText("; settings\r\n[Options]\r\nlevel = 3\r\nRows=2\r\n\r\n[Keys]\r\nLeft=37\r\n");
  // The whole line is rewritten with the caller's spelling and without blanks: "level = 3" becomes
  // "Level=5".
  ini.WriteString("Options", "Level", "5");
  // A new key goes right after the section's last key, before the blank line that separates it
  // from "[Keys]".
  ini.WriteInteger("OPTIONS", "Colors", 7);
  // A section that does not exist yet is added at the end of the text.
  ini.WriteString("Sound", "Effects", "1");
  ini.WriteString("Keys", "Drop", "32");
  // Added lines take the CR LF ends of the existing text.
  EXPECT_EQ(ini.Text(),
            "; settings\r\n[Options]\r\nLevel=5\r\nRows=2\r\nColors=7\r\n\r\n[Keys]\r\nLeft=37\r\nDrop=32\r\n"
            "[Sound]\r\nEffects=1\r\n");
}

TEST(IniFileTest, FileCreatedFromScratchKeepsWriteOrderAndReadsBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quendrel.ini");
  // The file does not exist yet; the path is kept for UpdateFile below.
  IniFile ini(path);
  ini.WriteInteger("Options", "Level", 4);
  ini.WriteString("Sound", "Click", "music\\click.wav");
  ini.WriteString("Options", "Lang", "");
  ASSERT_TRUE(ini.UpdateFile());

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Lang was written after the Sound key but stands under Options, since order is kept within each
  // section. A text begun from nothing gets LF line ends, and the backslash is stored as it is.
  EXPECT_EQ(file.readAll(), "[Options]\nLevel=4\nLang=\n[Sound]\nClick=music\\click.wav\n");
  const IniFile again(path);
  EXPECT_EQ(again.ReadInteger("Options", "Level", 1), 4);
  EXPECT_EQ(again.ReadString("Options", "Lang", "0"), "");
}

TEST(IniFileTest, AWindows1252FileReadsWithItsCharactersAndIsWrittenBackAsUtf8) {
  QTemporaryDir dir;
  const QString path = dir.filePath("cp1252.ini");
  {
    // The inner scope closes the file, so its bytes are on disk before IniFile reads them.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The lone FC byte is not valid UTF-8, so the whole file is taken as Windows-1252, where FC is
    // ü, A9 is © and 80 is €.
    file.write("[Options]\nSkin=Gr\xfcn \xa9\x80\nLevel=1\n");
  }
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Options", "Skin", ""), u"Grün ©€"_qs);
  // Writes the value already there, so the re-encoding is the only difference in the saved bytes.
  ini.WriteString("Options", "Level", "1");
  ASSERT_TRUE(ini.UpdateFile());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "[Options]\nSkin=Gr\xc3\xbcn \xc2\xa9\xe2\x82\xac\nLevel=1\n");
}

// Line breaks made visible, for messages.
QString Shown(QString text) { return text.replace("\r", "\\r").replace("\n", "\\n"); }

// Each section's keys and values as a fresh read of the text gives them.
void ExpectSameAsReadAnew(const IniFile& ini, const QStringList& sections) {
  // Parsing the current text again gives the reference; what the object kept up to date through
  // its writes must match it.
  const IniFile anew = IniFile::FromText(ini.Text());
  for (const QString& section : sections) {
    const QStringList keys = anew.ReadSection(section);
    EXPECT_EQ(ini.ReadSection(section), keys) << section.toStdString();
    for (const QString& key : keys) {
      // The two defaults differ, so a key that neither side finds shows up as a mismatch instead
      // of passing as equal.
      EXPECT_EQ(ini.ReadString(section, key, "?"), anew.ReadString(section, key, "!"))
          << section.toStdString() << "/" << key.toStdString();
    }
  }
}

TEST(IniFileTest, WritesGoToTheFirstBlockOfARepeatedSection) {
  // A repeated key line still counts as the end of its block's keys.
  IniFile ini = IniFile::FromText("[a]\nx=1\nX=dup\n; end of a\n[b]\ny=2\n[A]\nz=3\n");
  // Goes behind "X=dup", the last key line of the first "[a]", and before the comment. The later
  // "more" then lands behind "new".
  ini.WriteString("a", "new", "4");
  ini.WriteString("a", "Z", "5");  // only in the second block: replaced there
  ini.WriteString("b", "w", "6");
  ini.WriteString("a", "more", "7");
  EXPECT_EQ(ini.Text(), "[a]\nx=1\nX=dup\nnew=4\nmore=7\n; end of a\n[b]\ny=2\nw=6\n[A]\nZ=5\n");
  // The last key is listed as "Z", because replacing its value also took over the writer's
  // spelling.
  EXPECT_EQ(ini.ReadSection("a"), QStringList({"x", "new", "more", "Z"}));
  ExpectSameAsReadAnew(ini, {"a", "b"});
}

TEST(IniFileTest, WritesInABigFileLeaveEveryOtherSectionAsItWas) {
  // Sections repeat and keys repeat, so the writes below meet first blocks,
  // later blocks and keys that are not the first of their name.
  QString text = "; big\n";
  QStringList sections;
  for (int i = 0; i < 2000; ++i) {
    // The 2000 blocks share 1500 names, so s0 to s499 each appear twice. Block 100 holds k2 (100 %
    // 7) and block 1600, also named s100, holds k4 (1600 % 7).
    const QString name = QString("s%1").arg(i % 1500);
    text += QString("[%1]\nk=%2\nK=dup\nk%3=%2\n").arg(name).arg(i).arg(i % 7);
    if (i < 1500) sections << name;
  }
  IniFile ini = IniFile::FromText(text);
  ini.WriteString("s3", "k", "three");
  ini.WriteString("s100", "k4", "later block");  // only in the second "[s100]"
  ini.WriteString("s10", "fresh", "x");
  // Differs from the write before it only in case, so it replaces that key and "y" is what
  // remains.
  ini.WriteString("S10", "Fresh", "y");
  ini.WriteString("new", "n", "1");
  ini.WriteInteger("s1499", "k", 7);
  // Names that read back as other names: the text is indexed anew.
  ini.WriteString("s20", " k ", "blank-edged");
  // Stored as "a=b=1" and cut at the first "=", so it reads back as key "a" with the value "b=1".
  ini.WriteString("s21", "a=b", "1");
  // The header "[odd]s]" ends at its first "]", so the section reads back as "odd".
  ini.WriteString("odd]s", "k", "1");
  // Checks that an ordinary write still finds its place after the indexing anew.
  ini.WriteString("s22", "after", "1");
  sections << "new"
           << "odd"
           << "odd]s";
  // The list includes both "odd" and "odd]s", so the name as written and the name as read are both
  // compared.
  ExpectSameAsReadAnew(ini, sections);
  EXPECT_EQ(ini.ReadString("s3", "k", ""), "three");
  EXPECT_EQ(ini.ReadString("s100", "k4", ""), "later block");
  EXPECT_EQ(ini.ReadString("s10", "fresh", ""), "y");
  EXPECT_EQ(ini.ReadInteger("s1499", "k", 0), 7);
  EXPECT_EQ(ini.ReadString("s20", "k", ""), "20");  // the first "k" still counts
  EXPECT_EQ(ini.ReadString("s21", "a", ""), "b=1");
  EXPECT_EQ(ini.ReadString("odd", "k", ""), "1");
  EXPECT_EQ(ini.ReadString("s22", "after", ""), "1");
  // This section occurs once and no write touched it.
  EXPECT_EQ(ini.ReadString("s999", "k", ""), "999");
}

TEST(IniFileTest, ByteOrderMarkIsSkipped) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quendrel.ini");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first three bytes are the UTF-8 byte order mark. If they were kept as text, the line
    // would not begin with "[" and the section would be lost.
    file.write("\xEF\xBB\xBF[Options]\r\nLevel=7\r\n");
  }
  IniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("Options", "Level", 1), 7);
  ini.WriteInteger("Options", "Colors", 5);
  ASSERT_TRUE(ini.UpdateFile());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The mark is not written back.
  EXPECT_EQ(file.readAll(), "[Options]\r\nLevel=7\r\nColors=5\r\n");
}

TEST(IniFileTest, ValuesNeverBreakTheirLineAndReadBackAfterSaving) {
  // In these rows each CR or LF of a real break becomes one blank, which is why "a\r\nb" reads "a
  // b" with two. The row with "[s]" and "k=x" shows that a value cannot open a section or add a
  // key.
  const struct {
    const char* value;
    const char* readBack;
  } cases[] = {
      {"a\rb", "a\rb"},                       // a lone CR is text
      {"a\r\rb", "a\r\rb"}, {"a\nb", "a b"},  // a line break is not
      {"a\r\nb", "a  b"},   {"a\n[s]\nk=x", "a [s] k=x"},
      {"a\r", "a"},  // blanks at the ends are not part of a value
      {"\rb", "b"},         {"a\r\n", "a"},
      {"a\r\r", "a"},       {"5 \u20AC \u0416", "5 \u20AC \u0416"},  // any character
  };
  QTemporaryDir dir;
  const QString path = dir.filePath("values.ini");
  for (const char* newline : {"\n", "\r\n"}) {
    for (const auto& c : cases) {
      const QString label = Shown(c.value) + " with line ends " + Shown(newline);
      // A key follows "k", so a value that spilled over its line would disturb "next" or the key
      // list.
      IniFile ini = IniFile::FromText(QString("[s]%1k=old%1next=1%1").arg(newline));
      // Replacing a line and adding one are both tried with each value.
      ini.WriteString("s", "k", c.value);
      ini.WriteString("s", "added", c.value);
      // Checked before saving as well: the object must already give the value a later read of the
      // file will give.
      EXPECT_EQ(ini.ReadString("s", "k", "?"), c.readBack) << label.toStdString();
      ASSERT_TRUE(ini.Save(path));
      const IniFile again(path);
      EXPECT_EQ(again.Text(), ini.Text()) << label.toStdString();
      EXPECT_EQ(again.ReadSection("s"), QStringList({"k", "next", "added"})) << label.toStdString();
      EXPECT_EQ(again.ReadString("s", "k", "?"), c.readBack) << label.toStdString();
      EXPECT_EQ(again.ReadString("s", "added", "?"), c.readBack) << label.toStdString();
      EXPECT_EQ(again.ReadString("s", "next", "?"), "1") << label.toStdString();
    }
  }
}

TEST(IniFileTest, WhatIsNotASmallRegularFileReadsLikeAMissingOne) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("folder.ini");
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
  const QString fifo = dir.filePath("fifo.ini");
  // Nothing ever writes to this pipe, so a plain blocking open would hang the test.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString big = dir.filePath("big.ini");
  {
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Options]\nLevel=7\n;");
    // Together with the 19 bytes before it this exceeds kIniFileCap. The text begins with a valid
    // Level=7, so a reader that merely cut the file at the cap would return 7 and not the default
    // 1.
    file.write(QByteArray(kIniFileCap, ' '));
  }
  for (const QString& path : {folder, fifo, big}) {
    const IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Options", "Level", 1), 1) << path.toStdString();
    EXPECT_EQ(ini.Text(), "") << path.toStdString();
    // The path is remembered even though nothing was read from it.
    EXPECT_EQ(ini.FileName(), path);
  }
}

TEST(IniFileTest, MissingFileReadsEmptyAndUnwritablePathFails) {
  QTemporaryDir dir;
  const IniFile ini(dir.filePath("absent.ini"));
  EXPECT_TRUE(ini.ReadSection("Options").isEmpty());
  EXPECT_EQ(ini.ReadInteger("Options", "Colors", 6), 6);
  // Saving the empty text succeeds and makes the ordinary file that the next line uses as if it
  // were a folder.
  ASSERT_TRUE(ini.Save(dir.filePath("file")));
  EXPECT_FALSE(ini.Save(dir.filePath("file/x.ini")));          // a file where a folder must be
  EXPECT_FALSE(IniFile::FromText("[a]\nb=1\n").UpdateFile());  // tied to no file
}

}  // namespace
}  // namespace quendrel::files
