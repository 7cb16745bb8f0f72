#pragma once
// The best-scores file "quendrel.bs": the 1000-byte table, scrambled so that
// names and results cannot be read or edited with a text editor.

#include "scores/score_table.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace quendrel::game {
class RandomSource;
}

namespace quendrel::scores {

inline constexpr char kBestScoresFileName[] = "quendrel.bs";

// The scrambling key. Changing it makes every existing best-scores file
// unreadable, so it stays as it is.
inline constexpr std::array<std::uint8_t, 14> kScrambleKey = {0x5B, 0xC7, 0x2E, 0x91, 0x6D, 0xF3, 0x18,
                                                              0xA4, 0x7C, 0x39, 0xE2, 0x0B, 0xD6, 0x84};

// Exclusive-or of each byte at offset 4 .. 999 with the key byte at
// (offset + 1) mod 14; the same call undoes it.
// Bytes 0 .. 3 (the first slot's filler) are stored as they are. An image of
// other than 1000 bytes is scrambled as far as it goes.
void Scramble(QByteArray& image);

// The table of a first run: random fillers, "anonymous" everywhere, and
// results every real game beats (huge ones where lower is better, tiny ones
// where higher is better).
TScoreTable DefaultScoreTable(game::RandomSource& random);

// The table stored at path. A missing or unreadable file (or anything but a
// regular file) gives the default table; a shorter file gives the slots it
// holds whole and the default for every slot it does not fully cover; a
// longer one is read no further than 1000 bytes.
TScoreTable LoadBestScores(const QString& path, game::RandomSource& random);

// Writes the scrambled table to path atomically, replacing an old file;
// false when it cannot be written (the old file then stays as it was).
bool SaveBestScores(const QString& path, const TScoreTable& table);

}  // namespace quendrel::scores
