#include "scores/score_file.h"

#include "game/random_source.h"

#include <QFile>
#include <QSaveFile>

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
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return DefaultScoreTable(random);
  QByteArray image(kTableSize, '\0');
  const qint64 read = file.read(image.data(), kTableSize);
  if (read < 0) return DefaultScoreTable(random);
  // The zero bytes after a short file are unscrambled too, as the whole
  // image always is.
  Scramble(image);
  return TScoreTable::FromBytes(image);
}

bool SaveBestScores(const QString& path, const TScoreTable& table) {
  QByteArray image = table.Bytes();
  Scramble(image);
  // Written beside the old file and swapped in, so a failed write leaves the
  // old scores in place.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(image) != image.size()) return false;
  return file.commit();
}

}  // namespace quendrel::scores
