// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/text_lines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel::files {
namespace {

struct LinesCase {
  const char* what;
  QString text;
  QStringList lf;   // with LineEnds::Lf
  QStringList any;  // with LineEnds::Any
};

TEST(TextLines, EachLineEndRuleCutsTheSameTextItsOwnWay) {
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
  EXPECT_EQ(DecodeLines("Weiter\x85\rS\xFC\xDF", LineEnds::Any), QStringList({u"Weiter…"_qs, u"Süß"_qs}));
  // A UTF-8 character whose bytes hold no CR or LF byte is never cut.
  EXPECT_EQ(DecodeLines("\xD0\x8D\n\xE2\x80\xA8", LineEnds::Any), QStringList({u"\u040D"_qs, u"\u2028"_qs}));
}

TEST(TextLines, ReadsOnlyARegularFileWithinTheCap) {
  QTemporaryDir dir;
  const QString path = dir.filePath("list.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write("one\r\ntwo\n"), 9);
  file.close();
  EXPECT_EQ(ReadLines(path, 9, LineEnds::Any), QStringList({"one", "two"}));
  EXPECT_EQ(ReadLines(path, 8, LineEnds::Any), std::nullopt);
  EXPECT_EQ(ReadLines(dir.filePath("missing"), 100, LineEnds::Lf), std::nullopt);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  EXPECT_EQ(ReadLines(dir.filePath("folder"), 100, LineEnds::Lf), std::nullopt);
  // An empty file is read: it has no lines.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.close();
  EXPECT_EQ(ReadLines(path, 100, LineEnds::Lf), QStringList());
}

}  // namespace
}  // namespace quendrel::files
