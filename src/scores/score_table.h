#pragma once
// The best-scores table: five best results for each of ten colour categories,
// 50 slots of 20 bytes kept exactly as they are stored in the file.
//
// Slot layout (integers little-endian):
//   0  int32  filler       not interpreted; stays with its slot
//   4  uint8  name length  0 .. 10
//   5  10 B   name         UTF-8 bytes; only the counted ones matter
//   15 uint8  pad          not interpreted
//   16 int32  score
//
// The table is held as the raw 1000 bytes so that everything the game does
// not interpret (fillers, unused name bytes, pads) is written back unchanged.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace quendrel::scores {

inline constexpr int kSlotCount = 50;
inline constexpr int kSlotSize = 20;
inline constexpr int kTableSize = kSlotCount * kSlotSize;
// Name bytes in a slot; a name of multi-byte characters holds fewer letters.
inline constexpr int kMaxNameLength = 10;

// Whether the whole of text fits a slot's name bytes as UTF-8.
bool NameFits(QStringView text);

class TScoreTable {
 public:
  // All 1000 bytes zero.
  TScoreTable();
  // The first 1000 bytes of image; a shorter image is followed by zero bytes.
  static TScoreTable FromBytes(const QByteArray& image);

  // The 1000 bytes as stored in memory (not scrambled).
  const QByteArray& Bytes() const { return bytes_; }

  // Slots are numbered 1 to 50.
  std::int32_t Filler(int slot) const;
  void SetFiller(int slot, std::int32_t filler);
  std::int32_t Score(int slot) const;
  void SetScore(int slot, std::int32_t score);

  // The counted name bytes. A length byte above 10 can only come from a
  // damaged file; it is read as 10 so a name never runs into the pad and score.
  QByteArray Name(int slot) const;
  // Stores the first 10 bytes of name and its length; name bytes beyond the
  // new length keep whatever they held.
  void SetName(int slot, const QByteArray& name);

  // The name as text: its bytes as UTF-8, or as Windows-1252 when they are
  // not valid UTF-8 (names written by older versions of the game).
  QString NameText(int slot) const;
  // Stores the longest start of name whose UTF-8 fits the 10 name bytes, cut
  // between characters (never inside one, nor between a letter and its
  // accent), so the name reads back as a whole.
  void SetNameText(int slot, const QString& name);

  // Takes all 20 bytes of a slot from another table.
  void CopySlot(int slot, const TScoreTable& from);

  friend bool operator==(const TScoreTable&, const TScoreTable&) = default;

 private:
  int Offset(int slot, int field) const;
  std::int32_t ReadInt32(int offset) const;
  void WriteInt32(int offset, std::int32_t value);

  QByteArray bytes_;
};

}  // namespace quendrel::scores
