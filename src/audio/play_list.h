#pragma once
// The background music play list: the tracks in play order and the position
// of the track last started. It only decides what plays next; the page keeps
// the file and the list box in step with it.

#include "audio/track_player.h"

#include <QStringList>

namespace quendrel::audio {

class PlayList {
 public:
  // The position starts past the end, so that the first advance wraps to
  // the first entry.
  explicit PlayList(QStringList entries = {});

  const QStringList& Entries() const { return entries_; }
  // Position of the track last started (0-based).
  int MusicIndex() const { return musicIndex_; }

  // Adding and clearing leave the position alone: after "Clear" and "Add"
  // the next advance wraps to the first entry.
  void Add(const QString& path) { entries_.append(path); }
  void Clear() { entries_.clear(); }

  // Starts the entry after the last one started, wrapping to the first.
  // Does nothing while the music is switched off or the list is empty. An
  // entry the player cannot open is taken off the list (the file keeps it
  // until the list is next saved) and the advance is tried again from the
  // same position, which passes over the entry that moved into its place.
  // A play the player refuses after a successful opening removes nothing.
  void Advance(bool musicOn, TrackPlayer& player);

 private:
  QStringList entries_;
  int musicIndex_;
};

}  // namespace quendrel::audio
