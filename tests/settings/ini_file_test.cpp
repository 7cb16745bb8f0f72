/*
 * Checks how ini text is parsed, looked up, edited and stored. The parsing and editing cases build
 * the object from a literal with FromText and touch no disk; the others work in a temporary folder
 * that goes away with the test. Write calls change the object's text and UpdateFile then puts it
 * in the file, so it must succeed before the file's bytes are compared.
 */
#include "settings/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

namespace quendrel::settings {
namespace {

TEST(IniFileTest, NamesAreMatchedWithoutCaseAndBlanksAroundThemAreIgnored) {
  const IniFile ini = IniFile::FromText("[ options ]\r\n  LEVEL =  7 \r\nSkin = Deep Blue  \r\n");
  EXPECT_EQ(ini.ReadInteger("Options", "Level", 1), 7);
  EXPECT_EQ(ini.ReadString("OPTIONS", "skin", "Default"), "Deep Blue");
  // The list keeps the spelling of the file, though the lookups above match in any case.
  EXPECT_EQ(ini.ReadSection("Options"), QStringList({"LEVEL", "Skin"}));
}

TEST(IniFileTest, KeysAreListedInFileOrderOnceEachAndTheFirstValueCounts) {
  const IniFile ini = IniFile::FromText(
      "top=0\n[files]\n;note=skip me\nzeta=1\n\nalpha=2\nZETA=3\n[other]\nbeta=4\n[Files]\ngamma=5\nalpha=6\n");
  // The second [Files] header carries on the first section: gamma joins the list, while ZETA=3 and
  // alpha=6 repeat known keys and add nothing.
  EXPECT_EQ(ini.ReadSection("files"), QStringList({"zeta", "alpha", "gamma"}));
  EXPECT_EQ(ini.ReadString("files", "zeta", ""), "1");
  EXPECT_EQ(ini.ReadString("files", "alpha", ""), "2");
  EXPECT_EQ(ini.ReadString("files", "note", "none"), "none");
  // A key above every header belongs to no section.
  EXPECT_EQ(ini.ReadString("", "top", "none"), "none");
  EXPECT_TRUE(ini.ReadSection("missing").isEmpty());
}

TEST(IniFileTest, EmptyValueIsEmptyButMissingKeyGivesTheDefault) {
  const IniFile ini = IniFile::FromText("[Options]\nLang=\n");
  EXPECT_EQ(ini.ReadString("Options", "Lang", "0"), "");
  EXPECT_EQ(ini.ReadString("Options", "Skin", "Default"), "Default");
  EXPECT_EQ(ini.ReadString("Sound", "Lang", "0"), "0");
}

TEST(IniFileTest, LongValuesAreCut) {
  const QString value = QString(3000, u'x');
  const IniFile ini = IniFile::FromText("[s]\nk=" + value + "\n");
  // left() returns all 3000 characters for a limit of 3000 or more, so a cut is proved only while
  // kMaxValueLength is smaller.
  EXPECT_EQ(ini.ReadString("s", "k", ""), value.left(IniFile::kMaxValueLength));
}

// Hexadecimal forms fill 32 bits as a pattern, so $ffffffff is -1, while $100000000 needs a 33rd
// bit and fails. Decimal forms must fit the signed range, so 2147483648 fails too.
TEST(IniFileTest, IntegerForms) {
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
    // The empty text leaves the key present without a value; for an integer that still gives the
    // default, unlike ReadString.
    const IniFile ini = IniFile::FromText(QStringLiteral("[s]\nk=%1\n").arg(c.text));
    EXPECT_EQ(ini.ReadInteger("s", "k", 99), c.expected) << c.text;
  }
}

TEST(IniFileTest, WritingChangesOnlyTheKeysWritten) {
  IniFile ini = IniFile::FromText(
      "; settings\r\n[Options]\r\nlevel = 3\r\nRows=2\r\n\r\n[Keys]\r\nLeft=37\r\n");
  ini.WriteString("Options", "Level", "5");
  ini.WriteInteger("OPTIONS", "Colors", 7);
  ini.WriteString("Sound", "Effects", "1");
  ini.WriteString("Keys", "Drop", "32");
  // The line "level = 3" is replaced where it stands, in the caller's spelling and without blanks.
  // Colors lands after Rows but before the blank line that ends the section.
  EXPECT_EQ(ini.Text(),
            "; settings\r\n[Options]\r\nLevel=5\r\nRows=2\r\nColors=7\r\n\r\n[Keys]\r\nLeft=37\r\nDrop=32\r\n"
            "[Sound]\r\nEffects=1\r\n");
}

TEST(IniFileTest, FileCreatedFromScratchKeepsWriteOrderAndReadsBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quendrel.ini");
  IniFile ini(path);
  ini.WriteInteger("Options", "Level", 4);
  ini.WriteString("Sound", "Click", "music\\click.wav");
  ini.WriteString("Options", "Lang", "");
  ASSERT_TRUE(ini.UpdateFile());

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Lang was written after Click but joins its own section: keys group by section first and follow
  // the write order within it.
  EXPECT_EQ(file.readAll(), "[Options]\nLevel=4\nLang=\n[Sound]\nClick=music\\click.wav\n");
  const IniFile again(path);
  EXPECT_EQ(again.ReadInteger("Options", "Level", 1), 4);
  EXPECT_EQ(again.ReadString("Options", "Lang", "0"), "");
}

TEST(IniFileTest, BytesSurviveReadingAndWritingUnchanged) {
  QTemporaryDir dir;
  const QString path = dir.filePath("latin.ini");
  const QByteArray bytes("[Options]\nSkin=Gr\xfcn \xa9\x80\nLevel=1\n");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Options", "Skin", "").toLatin1(), QByteArray("Gr\xfcn \xa9\x80"));
  // Storing the value the line already holds lets the test demand the whole file byte for byte,
  // including the bytes above 0x7F that are not valid UTF-8.
  ini.WriteString("Options", "Level", "1");
  ASSERT_TRUE(ini.UpdateFile());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);
}

TEST(IniFileTest, MissingFileReadsEmptyAndUnwritablePathFails) {
  QTemporaryDir dir;
  const IniFile ini(dir.filePath("absent.ini"));
  EXPECT_TRUE(ini.ReadSection("Options").isEmpty());
  EXPECT_EQ(ini.ReadInteger("Options", "Colors", 6), 6);
  EXPECT_FALSE(ini.Save(dir.filePath("no/such/folder/x.ini")));
  EXPECT_FALSE(IniFile::FromText("[a]\nb=1\n").UpdateFile());  // tied to no file
}

}  // namespace
}  // namespace quendrel::settings
