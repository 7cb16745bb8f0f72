// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/score_table.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cstdint>

namespace quendrel::scores {
namespace {

std::int32_t Int32At(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<std::int32_t>(bytes.constData() + offset);
}

TEST(ScoreTableTest, FieldsLieAtTheirOffsetsInTheirSlot) {
  TScoreTable table;
  const int slot = 7;
  const int base = (slot - 1) * kSlotSize;
  table.SetFiller(slot, -123456789);
  table.SetScore(slot, 987654321);
  table.SetName(slot, "Ann");

  const QByteArray& bytes = table.Bytes();
  ASSERT_EQ(bytes.size(), kTableSize);
  EXPECT_EQ(Int32At(bytes, base + 0), -123456789);
  EXPECT_EQ(bytes[base + 4], 3);
  EXPECT_EQ(bytes.mid(base + 5, 3), "Ann");
  EXPECT_EQ(Int32At(bytes, base + 16), 987654321);
  // Nothing outside the slot was touched.
  EXPECT_EQ(bytes.left(base).count('\0'), base);
  EXPECT_EQ(bytes.mid(base + kSlotSize).count('\0'), kTableSize - base - kSlotSize);
}

TEST(ScoreTableTest, ShorterNameLeavesTheUncountedBytesAndThePadAlone) {
  TScoreTable table = TScoreTable::FromBytes(QByteArray(kTableSize, '\xAA'));
  table.SetName(2, "Bob");
  EXPECT_EQ(table.Name(2), "Bob");
  EXPECT_EQ(table.Bytes().mid(kSlotSize + 8, 8), QByteArray(8, '\xAA'));  // 7 name bytes + pad
}

TEST(ScoreTableTest, DamagedNameLengthIsReadAsTen) {
  QByteArray image(kTableSize, 'x');
  image[kSlotSize * 3 + 4] = char(200);
  const TScoreTable table = TScoreTable::FromBytes(image);
  EXPECT_EQ(table.Name(4), QByteArray(kMaxNameLength, 'x'));
}

// Names are stored as UTF-8, as much of them as fits the 10 name bytes,
// never cut inside a character.
TEST(ScoreTableTest, NameTextKeepsTheUtf8OfWholeCharactersThatFitTenBytes) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"", ""},
      {"Tenletters", "Tenletters"},
      {"Elevenchars", "Elevenchar"},
      {"Юлия", "Юлия"},               // 8 bytes
      {"Łukasz€Müller", "Łukasz€"},   // "€" ends exactly on byte 10
      {"Łukasz Müller", "Łukasz M"},  // "ü" would take bytes 10 and 11
      {"Дмитрий", "Дмитр"},           // 14 bytes, five letters fit
      {"abcdefgh€", "abcdefgh"},      // 3 bytes from byte 9
      {"abcdefg😀", "abcdefg"},        // 4 bytes (a surrogate pair) from byte 8
      {"abcdefghé", "abcdefgh"},      // the accent of the last "e" does not fit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TScoreTable table = TScoreTable::FromBytes(QByteArray(kTableSize, '\xAA'));
    table.SetNameText(3, QString::fromUtf8(c.typed));
    EXPECT_EQ(table.Name(3), QByteArray(c.stored));
    EXPECT_EQ(table.NameText(3), QString::fromUtf8(c.stored));
    EXPECT_EQ(table.Bytes()[2 * kSlotSize + 15], '\xAA');  // the pad
  }
}

// Names written by older versions are single Windows-1252 bytes; they are
// read as such whenever the counted bytes are not valid UTF-8.
TEST(ScoreTableTest, NameThatIsNotUtf8IsReadAsWindows1252) {
  const struct {
    QByteArray stored;
    const char* shown;
  } cases[] = {
      {"M\xFCller", "Müller"}, {"\x80uro \x84x\x93", "€uro „x“"},
      {"Gr\xFC\xDF", "Grüß"},  {"\xC5\x81ukasz", "Łukasz"},  // valid UTF-8 stays UTF-8
      {"ab\xC5", "abÅ"},                                     // a character cut in half is not UTF-8
  };
  for (const auto& c : cases) {
    TScoreTable table;
    table.SetName(1, c.stored);
    EXPECT_EQ(table.NameText(1), QString::fromUtf8(c.shown)) << c.shown;
  }
}

TEST(ScoreTableTest, FromBytesTakesTheFirstThousandBytesAndZeroFillsTheRest) {
  const TScoreTable shortTable = TScoreTable::FromBytes(QByteArray(10, '\x7F'));
  EXPECT_EQ(shortTable.Bytes(), QByteArray(10, '\x7F') + QByteArray(kTableSize - 10, '\0'));
  const TScoreTable longTable = TScoreTable::FromBytes(QByteArray(kTableSize + 5, '\x11'));
  EXPECT_EQ(longTable.Bytes(), QByteArray(kTableSize, '\x11'));
}

}  // namespace
}  // namespace quendrel::scores
