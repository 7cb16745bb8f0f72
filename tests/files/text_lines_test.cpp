// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/text_lines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel::files {
namespace {

// Covers cutting text into lines, from strings already decoded, from raw bytes, from the first
// part of a file and from a whole file under a size cap. The same text is cut under both rules, Lf
// and Any, which differ in how they treat a CR that is not followed by LF. Bytes are decoded first
// and cut afterwards, so line ends are looked for in characters.
struct LinesCase {
  const char* what;
  QString text;
  QStringList lf;   // with LineEnds::Lf
  QStringList any;  // with LineEnds::Any
};

TEST(TextLines, EachLineEndRuleCutsTheSameTextItsOwnWay) {
  // Under Lf one CR before the break or at the very end goes with it, and other CRs stay:
  // "a\r\r\nb" gives "a\r" and "b". Under Any the first CR is a break of its own and CR LF is the
  // next, which leaves an empty line between "a" and "b".
  const LinesCase cases[] = {
      {"no text, no lines", "", {}, {}},
      {"one line break is one empty line", "\n", {""}, {""}},
      {"a final break opens no line", "a\nb\n", {"a", "b"}, {"a", "b"}},
      {"a last line without a break counts", "a\nb", {"a", "b"}, {"a", "b"}},
      {"CR LF is one break", "a\r\nb\r\n", {"a", "b"}, {"a", "b"}},
      {"an empty line between", "a\n\nb", {"a", "", "b"}, {"a", "", "b"}},
      {"a lone CR", "a\rb\n", {"a\rb"}, {"a", "b"}},
      {"a CR at the very end", "a\r", {"a"}, {"a"}},
      {"a CR alone", "\r", {""}, {""}},
      {"two CRs before LF", "a\r\r\nb", {"a\r", "b"}, {"a", "", "b"}},
      {"LF CR", "a\n\rb", {"a", "\rb"}, {"a", "", "b"}},
      {"blanks stay", " a \t\n", {" a \t"}, {" a \t"}},
  };
  for (const LinesCase& c : cases) {
    EXPECT_EQ(SplitLines(c.text, LineEnds::Lf), c.lf) << c.what;
    EXPECT_EQ(SplitLines(c.text, LineEnds::Any), c.any) << c.what;
  }
}

TEST(TextLines, BytesAreDecodedBeforeTheyAreCut) {
  // A byte order mark is not text, and a file that is not UTF-8 is Windows-1252.
  EXPECT_EQ(DecodeLines("\xEF\xBB\xBFlang=Fran\xC3\xA7"
                        "ais\r\nx",
                        LineEnds::Lf),
            QStringList({u"lang=Français"_qs, "x"}));
  // In Windows-1252 byte 85 is the ellipsis. It must come out as that character and not as U+0085,
  // a control character that some rules treat as a line end.
  EXPECT_EQ(DecodeLines("Weiter\x85\rS\xFC\xDF", LineEnds::Any), QStringList({u"Weiter…"_qs, u"Süß"_qs}));
  // A UTF-8 character whose bytes hold no CR or LF byte is never cut.
  EXPECT_EQ(DecodeLines("\xD0\x8D\n\xE2\x80\xA8", LineEnds::Any), QStringList({u"\u040D"_qs, u"\u2028"_qs}));
}

struct BytesCase {
  const char* what;
  QByteArray bytes;
  QStringList expected;
};

// The line rule of language files.
TEST(TextLines, AnyLineEndAndEitherEncodingOfALanguageFile) {
  // Some literals are split after a hex escape because the next letter would be read as part of
  // it: the "c" of "chster" is itself a hex digit.
  const BytesCase cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"empty lines stay", "a\r\r\nb\n\nc", {"a", "", "b", "", "c"}},
      {"no final line end", "a", {"a"}},
      {"Windows-1252",
       "F10E=N\xe4"
       "chster\nF148=\x84"
       "Fran\xe7"
       "ais\x93\x85",
       {"F10E=Nächster", "F148=„Français“…"}},
      {"UTF-8",
       "F10E=N\xc3\xa4"
       "chster\nF117=\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0",
       {"F10E=Nächster", "F117=Игра"}},
      {"UTF-8 with a byte order mark",
       "\xef\xbb\xbflang=Polski\r\nF205=Imi\xc4\x99",
       {"lang=Polski", "F205=Imię"}},
      {"one invalid byte: the whole file is Windows-1252",
       "F10E=N\xc3\xa4"
       "chster\nF205=\xe9",
       {"F10E=NÃ¤chster", "F205=é"}},
      {"0x80-0x9F before a line end are characters, not blanks", "F302=\x85\r\n", {"F302=…"}},
      {"nothing", "", {}},
  };
  for (const BytesCase& c : cases) {
    EXPECT_EQ(DecodeLines(c.bytes, LineEnds::Any), c.expected) << c.what;
  }
}

// What the first bytes of a file give: a line the prefix cuts is left out.
TEST(TextLines, APrefixKeepsItsWholeLinesOnly) {
  // Bytes that fill the prefix may have been cut there, so an unfinished last line is dropped:
  // "a\nbcd" with prefix 5 gives "a\n". Four bytes with prefix 6 are the whole file, and their
  // last line stays.
  const struct {
    const char* what;
    QByteArray bytes;
    qsizetype prefix;
    QByteArray expected;
  } cases[] = {
      {"the whole file, shorter than the prefix", "a\nbc", 6, "a\nbc"},
      {"filling the prefix: the last line is cut", "a\nbcd", 5, "a\n"},
      {"filling it with a line break at the end", "a\nbc\n", 5, "a\nbc\n"},
      {"one line the prefix cuts", "abcd", 4, ""},
      {"a CR is no line break", "a\rb\rc", 5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeLines(c.bytes, c.prefix), c.expected) << c.what;
}

TEST(TextLines, ReadsOnlyARegularFileWithinTheCap) {
  QTemporaryDir dir;
  const QString path = dir.filePath("list.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write("one\r\ntwo\n"), 9);
  // Closing flushes the bytes, so the reads below see the whole file.
  file.close();
  // The file is exactly 9 bytes long, so the cap is inclusive. One less refuses the file instead
  // of returning its first line.
  EXPECT_EQ(ReadLines(path, 9, LineEnds::Any), QStringList({"one", "two"}));
  EXPECT_EQ(ReadLines(path, 8, LineEnds::Any), std::nullopt);
  EXPECT_EQ(ReadLines(dir.filePath("missing"), 100, LineEnds::Lf), std::nullopt);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  EXPECT_EQ(ReadLines(dir.filePath("folder"), 100, LineEnds::Lf), std::nullopt);
  // An empty file is read: it has no lines.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.close();
  // An empty list is a successful read, distinct from the nullopt that the missing file and the
  // folder give.
  EXPECT_EQ(ReadLines(path, 100, LineEnds::Lf), QStringList());
}

}  // namespace
}  // namespace quendrel::files
