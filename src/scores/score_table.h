// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
// Beside them it keeps, for each slot, what the companion file knows of the
// result there (its whole name, when and how it was played), and whether the
// result was entered since the file was last read or written.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

#include "scores/play_statistics.h"

namespace quendrel::scores {

inline constexpr int kSlotCount = 50;
inline constexpr int kSlotSize = 20;
inline constexpr int kTableSize = kSlotCount * kSlotSize;
// Name bytes in a slot; a name of multi-byte characters holds fewer letters.
inline constexpr int kMaxNameLength = 10;
// Letters (user-perceived characters: a letter with its accents is one) in a
// whole name, of any script: as many as the slot's name bytes, the name
// length of the best scores.
inline constexpr int kMaxNameLetters = kMaxNameLength;
// UTF-16 units in a whole name: room for the letters with a few accents each,
// so a name of stacked marks cannot grow without end.
inline constexpr int kMaxNameUnits = 4 * kMaxNameLetters;

// The longest start of text of at most 10 letters and 40 UTF-16 units, cut
// between letters.
QString WholeName(QStringView text);
// Whether text is a whole name as it stands (WholeName keeps all of it).
bool NameFits(QStringView text);
// The longest start of name whose UTF-8 fits a slot's 10 name bytes, cut
// between letters (never inside a character, nor between a letter and its
// accent): what the best-scores file holds of it.
QByteArray ShortName(QStringView name);

// What is known of a result beyond its score and the name bytes of its slot.
struct TResultDetails {
  QString name;                               // the whole name; its ShortName is the slot's name
  QDateTime entered;                          // when the result entered the table (UTC); invalid if unknown
  std::optional<std::int32_t> level;          // the level reached, 1 .. 10
  std::optional<std::int32_t> secondsPlayed;  // time in play, 0 or more
  std::optional<std::int32_t> balls;          // balls erased, 0 or more
  // The game's recording in its compact form (game::EncodeRecording), empty
  // when there is none; one that is kept always decodes.
  QByteArray recording;

  friend bool operator==(const TResultDetails&, const TResultDetails&) = default;
};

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

  // The name as text: the whole name when the details of the slot hold one,
  // otherwise its bytes as UTF-8, or as Windows-1252 when they are not valid
  // UTF-8 (names written by older versions of the game).
  QString NameText(int slot) const;
  // Stores ShortName(name) as the name bytes, so the name reads back as a
  // whole or cut between letters.
  void SetNameText(int slot, const QString& name);
  // SetName and SetNameText drop the slot's details: they are another result's.

  // The details of the result in a slot, if known.
  const std::optional<TResultDetails>& Details(int slot) const;
  // Sets the details; with a name, it also stores the name bytes for it
  // (details.name is cut to a whole name first).
  void SetDetails(int slot, std::optional<TResultDetails> details);

  // Whether the result in a slot was entered by this copy of the game and is
  // not yet in the file.
  bool IsUnsaved(int slot) const;
  void SetUnsaved(int slot, bool unsaved);

  // Takes all 20 bytes of a slot from another table, and its details.
  void CopySlot(int slot, const TScoreTable& from);
  // Moves the result of slot from (score, name, details, unsaved mark) into
  // slot to of this table; the filler, pad and unused name bytes of slot to
  // stay.
  void SetEntry(int to, const TScoreTable& source, int from);

  // What has been played, as far as this copy knows (the file's and its own),
  // and what this copy has added since it last saved.
  TPlayStatistics Statistics;
  TPlayStatistics UnsavedStatistics;
  // A game played to its end, counted in both.
  void AddGame(int category, std::int64_t seconds, std::int64_t balls, std::int32_t cascade,
               std::int32_t score) {
    Statistics.AddGame(category, seconds, balls, cascade, score);
    UnsavedStatistics.AddGame(category, seconds, balls, cascade, score);
  }

  // The same stored bytes, details and statistics; whether results are saved
  // is not compared.
  friend bool operator==(const TScoreTable& a, const TScoreTable& b) {
    return a.bytes_ == b.bytes_ && a.details_ == b.details_ && a.Statistics == b.Statistics;
  }

 private:
  int Offset(int slot, int field) const;
  std::int32_t ReadInt32(int offset) const;
  void WriteInt32(int offset, std::int32_t value);

  QByteArray bytes_;
  std::array<std::optional<TResultDetails>, kSlotCount> details_{};
  std::array<bool, kSlotCount> unsaved_{};
};

}  // namespace quendrel::scores
