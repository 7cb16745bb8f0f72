// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/play_list.h"

namespace quendrel::audio {

PlayList::PlayList(QStringList entries)
    : entries_(std::move(entries)), musicIndex_(static_cast<int>(entries_.size()) + 1) {}

void PlayList::Add(const QString& path) {
  entries_.append(path);
  failedInARow_ = 0;
}

void PlayList::Clear() {
  entries_.clear();
  failedInARow_ = 0;
}

bool PlayList::Advance(bool musicOn, TrackPlayer& player) {
  failedInARow_ = 0;
  return StartNext(musicOn, player);
}

bool PlayList::AdvanceAfterFailure(bool musicOn, TrackPlayer& player) {
  ++failedInARow_;
  return StartNext(musicOn, player);
}

bool PlayList::StartNext(bool musicOn, TrackPlayer& player) {
  // Each failed opening shortens the list by one, so this ends at the latest
  // when the list is empty, or when only tracks that failed are left.
  for (int opens = 0; musicOn && failedInARow_ < entries_.size(); ++opens) {
    if (opens == kOpensPerAdvance) return true;
    ++musicIndex_;
    if (musicIndex_ >= entries_.size()) musicIndex_ = 0;
    if (player.Open(entries_[musicIndex_])) {
      player.Play();
      return false;
    }
    entries_.removeAt(musicIndex_);
  }
  return false;
}

}  // namespace quendrel::audio
