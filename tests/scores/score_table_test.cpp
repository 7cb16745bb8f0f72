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

TEST(ScoreTableTest, NamesAreSingleByteLatin1Text) {
  TScoreTable table;
  table.SetNameText(1, QString::fromUtf8("Zoë Ñ"));
  EXPECT_EQ(table.Name(1), QByteArray("Zo\xEB \xD1"));
  EXPECT_EQ(table.NameText(1), QString::fromUtf8("Zoë Ñ"));
}

TEST(ScoreTableTest, FromBytesTakesTheFirstThousandBytesAndZeroFillsTheRest) {
  const TScoreTable shortTable = TScoreTable::FromBytes(QByteArray(10, '\x7F'));
  EXPECT_EQ(shortTable.Bytes(), QByteArray(10, '\x7F') + QByteArray(kTableSize - 10, '\0'));
  const TScoreTable longTable = TScoreTable::FromBytes(QByteArray(kTableSize + 5, '\x11'));
  EXPECT_EQ(longTable.Bytes(), QByteArray(kTableSize, '\x11'));
}

}  // namespace
}  // namespace quendrel::scores
