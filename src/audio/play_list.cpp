#include "audio/play_list.h"

namespace quendrel::audio {

PlayList::PlayList(QStringList entries)
    : entries_(std::move(entries)), musicIndex_(static_cast<int>(entries_.size()) + 1) {}

void PlayList::Advance(bool musicOn, TrackPlayer& player) {
  // Each failed opening shortens the list by one, so this ends at the latest
  // when the list is empty.
  while (musicOn && !entries_.isEmpty()) {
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
