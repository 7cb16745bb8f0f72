// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The music list "music.ini": any file reads without a crash; a list read
// once (and so converted from the shipped relative form) reads the same the
// next time, and entries saved read back as they were. Playing through the
// list with a player that refuses some files keeps the position on the list.
#include "fuzz_support.h"

#include "audio/play_list.h"
#include "audio/play_list_file.h"

namespace quendrel::fuzz {
namespace {

using audio::PlayList;
using audio::PlayListFile;

// Opens a file when its path has an even length, so the input decides
// which entries fail.
class PickyPlayer : public audio::TrackPlayer {
 public:
  bool Open(const QString& path) override {
    opened = path;
    return path.size() % 2 == 0;
  }
  bool Play() override { return true; }
  QString opened;
};

void PlayThrough(const QStringList& entries) {
  PlayList list(entries);
  PickyPlayer player;
  for (qsizetype round = 0; round < entries.size() + 1; ++round) {
    const qsizetype before = list.Entries().size();
    // A few entries are opened per advance; the game carries on with the
    // next advance until a track starts or none is left.
    while (list.Advance(true, player)) {
    }
    if (list.Entries().isEmpty()) return;
    Check(list.MusicIndex() >= 0 && list.MusicIndex() < list.Entries().size(), "the position is on the list");
    Check(list.Entries()[list.MusicIndex()] == player.opened, "the position is the track started");
    Check(list.Entries().size() <= before, "playing only takes entries off");
  }
}

void Test(const QByteArray& bytes, std::span<const std::uint8_t>) {
  const PlayListFile file(ScratchDir(), ScratchDir(),
                          [](const QString&) { Check(false, "the music list can be written"); });
  WriteScratchFile(file.Path(), bytes);

  const QStringList entries = file.Load();
  Check(file.Load() == entries, "a music list reads the same the second time");
  Check(file.Save(entries), "the music list can be saved");
  Check(file.Load() == entries, "saved entries read back as they were");
  PlayThrough(entries);
}

}  // namespace

const Target kTarget{.qt = QtKind::Core, .test = Test};

}  // namespace quendrel::fuzz
