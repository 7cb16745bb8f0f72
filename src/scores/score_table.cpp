// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/score_table.h"

#include "files/text_codec.h"

#include <QTextBoundaryFinder>
#include <QtEndian>
#include <QtGlobal>

#include <algorithm>

namespace quendrel::scores {
namespace {

// Byte offsets inside one slot, passed to Offset as its field argument. The pad at byte 15 has no
// constant because only copies of a whole slot or a whole image move it.
constexpr int kFillerField = 0;
constexpr int kNameLengthField = 4;
constexpr int kNameField = 5;
constexpr int kScoreField = 16;

// The longest start of text, cut where one character ends and the next
// begins, whose UTF-8 is at most maxBytes long.
QByteArray Utf8Prefix(QStringView text, int maxBytes) {
  // Grapheme boundaries keep a letter with its combining accents; they also
  // never split a surrogate pair, so every cut is a code point boundary.
  QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
  qsizetype fitting = 0;
  qsizetype bytes = 0;
  for (qsizetype end = boundaries.toNextBoundary(); end > 0; end = boundaries.toNextBoundary()) {
    // Each pass encodes just the newest grapheme and adds its size. With a limit of 10, nine ASCII
    // letters followed by "é" come to 9 + 2 = 11 bytes, so the cut falls after the ninth letter. A
    // first grapheme that is too long on its own gives an empty result.
    bytes += text.sliced(fitting, end - fitting).toUtf8().size();
    if (bytes > maxBytes) break;
    fitting = end;
  }
  return files::EncodeText(text.first(fitting).toString());
}

}  // namespace

QString WholeName(QStringView text) {
  QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
  qsizetype fitting = 0;
  int letters = 0;
  for (qsizetype end = boundaries.toNextBoundary(); end > 0 && letters < kMaxNameLetters;
       end = boundaries.toNextBoundary()) {
    // A letter that would end past unit 40 is dropped whole, never trimmed of some of its marks.
    // If the very first letter carries 50 combining marks, its end is 51 and the name comes out
    // empty.
    if (end > kMaxNameUnits) break;
    fitting = end;
    ++letters;
  }
  return text.first(fitting).toString();
}

// Comparing sizes is enough, since WholeName returns a prefix of text.
bool NameFits(QStringView text) { return WholeName(text).size() == text.size(); }

QByteArray ShortName(QStringView name) { return Utf8Prefix(name, kMaxNameLength); }

TScoreTable::TScoreTable() : bytes_(kTableSize, '\0') {}

TScoreTable TScoreTable::FromBytes(const QByteArray& image) {
  TScoreTable table;
  // The constructor has already zeroed all the bytes, so a short image needs no padding step and
  // bytes past the table size are ignored.
  const int count = std::min<qsizetype>(image.size(), kTableSize);
  std::copy_n(image.constData(), count, table.bytes_.data());
  return table;
}

void TScoreTable::CopySlot(int slot, const TScoreTable& from) {
  const int offset = Offset(slot, 0);
  std::copy_n(from.bytes_.constData() + offset, kSlotSize, bytes_.data() + offset);
  // The details are assigned directly because the name bytes were copied with the slot; going
  // through SetName would clear them. The unsaved mark of the slot is not touched.
  details_[slot - 1] = from.details_[slot - 1];
}

void TScoreTable::SetEntry(int to, const TScoreTable& source, int from) {
  // Copied before anything changes: source may be this table.
  const std::int32_t score = source.Score(from);
  const QByteArray name = source.Name(from);
  std::optional<TResultDetails> details = source.details_[from - 1];
  const bool unsaved = source.unsaved_[from - 1];
  SetScore(to, score);
  // SetName clears the details of the target slot, so the saved details have to be put in after
  // it, not before.
  SetName(to, name);
  details_[to - 1] = std::move(details);
  unsaved_[to - 1] = unsaved;
}

const std::optional<TResultDetails>& TScoreTable::Details(int slot) const {
  Q_ASSERT(slot >= 1 && slot <= kSlotCount);
  return details_[slot - 1];
}

void TScoreTable::SetDetails(int slot, std::optional<TResultDetails> details) {
  Q_ASSERT(slot >= 1 && slot <= kSlotCount);
  if (details) {
    details->name = WholeName(details->name);
    // Storing the name bytes resets details_ for this slot, which is why the assignment comes
    // last. The argument is a separate copy and survives the reset. Without details, the name
    // bytes stay as they are.
    SetName(slot, ShortName(details->name));
  }
  details_[slot - 1] = std::move(details);
}

bool TScoreTable::IsUnsaved(int slot) const {
  Q_ASSERT(slot >= 1 && slot <= kSlotCount);
  return unsaved_[slot - 1];
}

void TScoreTable::SetUnsaved(int slot, bool unsaved) {
  Q_ASSERT(slot >= 1 && slot <= kSlotCount);
  unsaved_[slot - 1] = unsaved;
}

int TScoreTable::Offset(int slot, int field) const {
  Q_ASSERT(slot >= 1 && slot <= kSlotCount);
  // For example, the score of slot 2 lies at (2 - 1) * 20 + 16 = 36.
  return (slot - 1) * kSlotSize + field;
}

std::int32_t TScoreTable::ReadInt32(int offset) const {
  return qFromLittleEndian<std::int32_t>(bytes_.constData() + offset);
}

void TScoreTable::WriteInt32(int offset, std::int32_t value) {
  qToLittleEndian<std::int32_t>(value, bytes_.data() + offset);
}

std::int32_t TScoreTable::Filler(int slot) const { return ReadInt32(Offset(slot, kFillerField)); }

void TScoreTable::SetFiller(int slot, std::int32_t filler) { WriteInt32(Offset(slot, kFillerField), filler); }

std::int32_t TScoreTable::Score(int slot) const { return ReadInt32(Offset(slot, kScoreField)); }

void TScoreTable::SetScore(int slot, std::int32_t score) { WriteInt32(Offset(slot, kScoreField), score); }

QByteArray TScoreTable::Name(int slot) const {
  // Read as unsigned, a length byte of 0xFF is 255 and is capped to 10. As a signed char it would
  // be -1, and mid() would then return everything to the end of the table.
  const auto length = static_cast<unsigned char>(bytes_[Offset(slot, kNameLengthField)]);
  return bytes_.mid(Offset(slot, kNameField), std::min<int>(length, kMaxNameLength));
}

void TScoreTable::SetName(int slot, const QByteArray& name) {
  const QByteArray kept = name.left(kMaxNameLength);
  details_[slot - 1].reset();
  bytes_[Offset(slot, kNameLengthField)] = static_cast<char>(kept.size());
  std::copy(kept.begin(), kept.end(), bytes_.begin() + Offset(slot, kNameField));
}

QString TScoreTable::NameText(int slot) const {
  // The test is whether details exist, not whether their name has text, so details with an empty
  // name give an empty string.
  if (const auto& details = Details(slot)) return details->name;
  // Not files::DecodeText: a name has no byte order mark to drop.
  const QByteArray name = Name(slot);
  // A lone byte 0xE9, for instance, is not valid UTF-8 and is read as the Windows-1252 "é". Plain
  // ASCII names read the same either way.
  return files::IsUtf8(name) ? QString::fromUtf8(name) : files::FromWindows1252(name);
}

// Whatever does not fit the name bytes is lost here; SetDetails is the call that also keeps the
// whole name.
void TScoreTable::SetNameText(int slot, const QString& name) { SetName(slot, ShortName(name)); }

}  // namespace quendrel::scores
