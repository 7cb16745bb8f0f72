#include "scores/score_file.h"

#include "game/random_source.h"

#include "settings/data_file.h"

#include <cstdint>
#include <limits>

namespace quendrel::scores {
namespace {

// Where the scrambled part begins: the first filler is stored as it is.
constexpr int kFirstScrambledByte = 4;

constexpr std::int32_t kHugeScoreBase = std::numeric_limits<std::int32_t>::max() / 100;
constexpr int kAscendingDefaultSlots = 20;  // categories 1 to 4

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

TScoreTable LoadBestScores(const QString& path, game::RandomSource& random) {
  const std::optional<QByteArray> stored =
      settings::ReadDataFile(path, kTableSize, settings::Oversize::Truncate);
  TScoreTable table = DefaultScoreTable(random);
  if (!stored) return table;
  QByteArray image = *stored;
  Scramble(image);
  // A short file keeps the slots it holds whole; the rest keep their defaults
  // rather than unscrambling the zero bytes that would follow into garbage.
  const TScoreTable read = TScoreTable::FromBytes(image);
  const int wholeSlots = static_cast<int>(image.size() / kSlotSize);
  for (int slot = 1; slot <= wholeSlots; ++slot) table.CopySlot(slot, read);
  return table;
}

bool SaveBestScores(const QString& path, const TScoreTable& table) {
  QByteArray image = table.Bytes();
  Scramble(image);
  return settings::WriteDataFile(path, image);
}

}  // namespace quendrel::scores
