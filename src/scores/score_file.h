// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The best-scores file "quendrel.bs": the 1000-byte table, scrambled so that
// names and results cannot be read or edited with a text editor.

#include "scores/score_table.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QLockFile;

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
// longer one is read no further than 1000 bytes. The companion file beside it
// (DetailsPath) gives the whole names and details of the rows it matches.
// Takes no lock.
TScoreTable LoadBestScores(const QString& path, game::RandomSource& random);

// The table at path and its companion's details, when the file holds a whole
// table (a longer one is read no further than 1000 bytes); nullopt for a
// missing, unreadable or short file. Takes no lock.
std::optional<TScoreTable> ReadBestScores(const QString& path);

// Writes the companion file, then the scrambled table, each atomically,
// replacing old files; false when either cannot be written (an old file then
// stays as it was). Takes no lock.
bool SaveBestScores(const QString& path, const TScoreTable& table);
// Its two steps: the companion file, and the scrambled table.
bool SaveScoreDetails(const QString& path, const TScoreTable& table);
bool SaveScoreTable(const QString& path, const TScoreTable& table);

// The lock shared by every copy of the game that reads or writes the
// best-scores file at path: the file path + ".lock", held while the returned
// object lives. Waits a few seconds for another copy to let it go (a lock
// left by a copy that crashed is taken over); nullptr when it cannot be taken
// (the folder does not exist or is not writable), and the caller goes on
// without it.
std::unique_ptr<QLockFile> LockBestScores(const QString& path);

}  // namespace quendrel::scores
