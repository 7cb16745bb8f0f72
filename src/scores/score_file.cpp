// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/score_file.h"

#include "game/random_source.h"
#include "scores/score_details.h"

#include "files/data_file.h"

#include <QLockFile>

#include <cstdint>
#include <limits>

namespace quendrel::scores {
namespace {

// Where the scrambled part begins: the first filler is stored as it is.
constexpr int kFirstScrambledByte = 4;

constexpr std::int32_t kHugeScoreBase = std::numeric_limits<std::int32_t>::max() / 100;
constexpr int kAscendingDefaultSlots = 20;  // categories 1 to 4
// Long enough for another copy to write both files, short enough not to
// hold up the end of the game when a lock cannot be had.
constexpr int kLockWaitMs = 5000;

std::int32_t DefaultScore(int slot) {
  return slot <= kAscendingDefaultSlots ? slot + kHugeScoreBase : kSlotCount + 1 - slot;
}

}  // namespace

void Scramble(QByteArray& image) {
  for (qsizetype offset = kFirstScrambledByte; offset < image.size(); ++offset) {
    const std::uint8_t key = kScrambleKey[(offset + 1) % kScrambleKey.size()];
    image[offset] = static_cast<char>(image[offset] ^ key);
  }
}

TScoreTable DefaultScoreTable(game::RandomSource& random) {
  TScoreTable table;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    table.SetFiller(slot, random.Below(std::numeric_limits<std::int32_t>::max()));
    table.SetName(slot, "anonymous");
    table.SetScore(slot, DefaultScore(slot));
  }
  return table;
}

namespace {

// The unscrambled bytes of the file at path, at most 1000.
std::optional<QByteArray> ReadImage(const QString& path) {
  std::optional<QByteArray> image = files::ReadDataFile(path, kTableSize, files::Oversize::Truncate);
  if (image) Scramble(*image);
  return image;
}

void ReadDetails(const QString& path, TScoreTable& table) {
  const std::optional<QByteArray> stored = files::ReadDataFile(DetailsPath(path), kDetailsFileCap);
  if (!stored) return;
  if (const auto entries = ParseDetails(*stored)) ApplyDetails(table, *entries);
  if (const auto statistics = ParseStatistics(*stored)) table.Statistics = *statistics;
}

}  // namespace

TScoreTable LoadBestScores(const QString& path, game::RandomSource& random) {
  // No lock: nothing is written at start. Each file is replaced whole, so a
  // read between another copy's two writes at worst misses the whole names
  // of its new results until the next save reads both again under the lock.
  TScoreTable table = DefaultScoreTable(random);
  const std::optional<QByteArray> image = ReadImage(path);
  if (!image) return table;
  // A short file keeps the slots it holds whole; the rest keep their defaults
  // rather than unscrambling the zero bytes that would follow into garbage.
  const TScoreTable read = TScoreTable::FromBytes(*image);
  const int wholeSlots = static_cast<int>(image->size() / kSlotSize);
  for (int slot = 1; slot <= wholeSlots; ++slot) table.CopySlot(slot, read);
  ReadDetails(path, table);
  return table;
}

std::optional<TScoreTable> ReadBestScores(const QString& path) {
  const std::optional<QByteArray> image = ReadImage(path);
  if (!image || image->size() < kTableSize) return std::nullopt;
  TScoreTable table = TScoreTable::FromBytes(*image);
  ReadDetails(path, table);
  return table;
}

bool SaveBestScores(const QString& path, const TScoreTable& table) {
  // The companion first: if the game stops between the two, the entries of
  // the new results find no rows in the old table and are dropped.
  const bool detailsWritten = SaveScoreDetails(path, table);
  return SaveScoreTable(path, table) && detailsWritten;
}

bool SaveScoreDetails(const QString& path, const TScoreTable& table) {
  return files::WriteDataFile(DetailsPath(path), DetailsBytes(table));
}

bool SaveScoreTable(const QString& path, const TScoreTable& table) {
  QByteArray image = table.Bytes();
  Scramble(image);
  return files::WriteDataFile(path, image);
}

std::unique_ptr<QLockFile> LockBestScores(const QString& path) {
  auto lock = std::make_unique<QLockFile>(path + ".lock");
  if (!lock->tryLock(kLockWaitMs)) return nullptr;
  return lock;
}

}  // namespace quendrel::scores
