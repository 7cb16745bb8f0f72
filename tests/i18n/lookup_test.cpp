// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading "key=value" lines and the built-in tables.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "files/text_lines.h"
#include "i18n/lookup.h"
#include "i18n/string_table.h"

namespace quendrel::i18n {
namespace {

// Checks how the value of a key is found among "key=value" lines, then checks the built-in table
// and the two line lists made from it. The lookup rules are rows of lines, key and expected value,
// run by one loop. The table tests use the same lookup to show that a mapping line leads from a
// key to an id, and an English line from that id to its wording.
struct LookupCase {
  const char* what;
  QStringList lines;
  QString key;
  QString expected;
};

TEST(LookupValue, FollowsTheKeyAndValueRules) {
  const QString longText(900, QChar('w'));
  // A missing key and a key with an empty value both give "", so the result alone cannot tell them
  // apart. With "F205=" ahead of "F205=Zweiter" the search still ends at the empty one.
  const LookupCase cases[] = {
      {"plain", {"F117=Spiel"}, "F117", "Spiel"},
      {"blanks and tabs around key and value", {" \tF117 \t=  Spiel  \t"}, "F117", "Spiel"},
      {"control characters count as blanks", {QString("F117\x01=\x1fSpiel\x7f")}, "F117", "Spiel"},
      {"inner blanks stay", {"F261=press  a key"}, "F261", "press  a key"},
      {"the value may contain '='", {"F302=a=b"}, "F302", "a=b"},
      {"keys compare with case", {"f117=klein"}, "F117", ""},
      {"upper-case key is another key", {"Lang=Upper"}, "lang", ""},
      {"first of equal keys wins", {"F205=Erster", "F205=Zweiter"}, "F205", "Erster"},
      {"an empty first value still wins", {"F205=", "F205=Zweiter"}, "F205", ""},
      {"lines without '=' are skipped", {"F117 Spiel", "# F117=comment", "F117=Spiel"}, "F117", "Spiel"},
      {"a comment line has its own key", {"#F117=comment", "F117=Spiel"}, "F117", "Spiel"},
      {"missing key", {"F118=x"}, "F117", ""},
      {"a long value is taken whole", {"F261=" + longText}, "F261", longText},
      {"a Windows-1252 ellipsis at the end is text",
       files::DecodeLines("F302=Weiter\x85", files::LineEnds::Any), "F302", "Weiter…"},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(LookupValue(c.lines, c.key), c.expected) << c.what;
  }
}

// The digit of each window in the string ids.
const QMap<QString, QChar> kWindowDigits{
    {"Form1", '1'}, {"Form2", '2'}, {"Form3", '3'}, {"Form4", '4'}, {"bmpForm", '5'}};

TEST(StringTable, IdsAreUniqueAndNameTheirWindow) {
  const QRegularExpression idForm("^F[1-5][0-9A-F]{2}$");
  QSet<QString> ids;
  QSet<QString> keys;
  for (const StringRow& row : StringTable()) {
    const QString id = row.id;
    const QString key = QString::fromUtf8(row.key);
    EXPECT_TRUE(idForm.match(id).hasMatch()) << row.id;
    EXPECT_TRUE(kWindowDigits.contains(key.section('.', 0, 0))) << row.key;
    // The key "Form2.Label3.Caption" has the window part "Form2", whose digit is '2', so its id
    // F205 must have '2' as second character.
    EXPECT_EQ(id[1], kWindowDigits.value(key.section('.', 0, 0))) << row.key;
    EXPECT_FALSE(QString::fromUtf8(row.english).isEmpty()) << row.id;
    ids.insert(id);
    keys.insert(key);
  }
  // A set drops duplicates, so a repeated id or key leaves it smaller than the table.
  EXPECT_EQ(ids.size(), StringTable().size());
  EXPECT_EQ(keys.size(), StringTable().size());
}

TEST(StringTable, MappingAndEnglishTablesHoldEveryRowInOrder) {
  const QStringList mapping = MappingTable();
  const QStringList english = EnglishTable();
  ASSERT_EQ(mapping.size(), StringTable().size());
  // Two lines precede the rows: "#English" and the "lang" line. Row i therefore stands at line i +
  // 2, and the sizes must hold before the loop indexes both lists.
  ASSERT_EQ(english.size(), StringTable().size() + 2);
  EXPECT_EQ(english[0], "#English");
  EXPECT_EQ(LookupValue(english, "lang"), "English");
  for (size_t i = 0; i < StringTable().size(); ++i) {
    const StringRow& row = StringTable()[i];
    EXPECT_EQ(mapping[i].section('=', 0, 0), QString::fromUtf8(row.key));
    EXPECT_EQ(english[i + 2].section('=', 0, 0), row.id);
    EXPECT_EQ(LookupValue(mapping, QString::fromUtf8(row.key)), row.id);
    EXPECT_EQ(LookupValue(english, row.id), QString::fromUtf8(row.english));
  }
}

}  // namespace
}  // namespace quendrel::i18n
