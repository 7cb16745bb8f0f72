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

void PlayList::Advance(bool musicOn, TrackPlayer& player) {
  failedInARow_ = 0;
  StartNext(musicOn, player);
}

void PlayList::AdvanceAfterFailure(bool musicOn, TrackPlayer& player) {
  ++failedInARow_;
  StartNext(musicOn, player);
}

void PlayList::StartNext(bool musicOn, TrackPlayer& player) {
  // Each failed opening shortens the list by one, so this ends at the latest
  // when the list is empty, or when only tracks that failed are left.
  while (musicOn && failedInARow_ < entries_.size()) {
    ++musicIndex_;
    if (musicIndex_ >= entries_.size()) musicIndex_ = 0;
    if (player.Open(entries_[musicIndex_])) {
      player.Play();
      return;
    }
    entries_.removeAt(musicIndex_);
  }
}

}  // namespace quendrel::audio
