// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The background music play list: the tracks in play order and the position
// of the track last started. It only decides what plays next; the page keeps
// the file and the list box in step with it.

#include "audio/track_player.h"

#include <QStringList>

namespace quendrel::audio {

// At most this many entries are opened by one advance: a list of many
// files that cannot be played is worked through a few at a time, from the
// event loop, instead of being read whole when the music starts.
inline constexpr int kOpensPerAdvance = 4;

class PlayList {
 public:
  // The position starts past the end, so that the first advance wraps to
  // the first entry.
  explicit PlayList(QStringList entries = {});

  const QStringList& Entries() const { return entries_; }
  // Position of the track last started (0-based).
  int MusicIndex() const { return musicIndex_; }

  // Adding and clearing leave the position alone: after "Clear" and "Add"
  // the next advance wraps to the first entry. A changed list gives every
  // entry a new chance (see AdvanceAfterFailure).
  void Add(const QString& path);
  void Clear();

  // Starts the entry after the last one started, wrapping to the first.
  // Does nothing while the music is switched off or the list is empty. An
  // entry the player cannot open is taken off the list (the file keeps it
  // until the list is next saved) and the advance is tried again from the
  // same position, which passes over the entry that moved into its place.
  // A play the player refuses after a successful opening removes nothing.
  // Called when the music is switched on and after a track that was heard,
  // it gives every entry a new chance. At most kOpensPerAdvance entries are
  // opened; true when it stopped there with entries left to try (advance
  // again, later, to go on).
  bool Advance(bool musicOn, TrackPlayer& player);

  // Advances after the track started last failed while playing (it ended
  // at once). Failing tracks stay on the list and are skipped once per pass;
  // when every entry has failed in a row the list stops trying, rather than
  // cycling through tracks that cannot be heard, until it changes or the
  // music is switched on again.
  // Like Advance, at most kOpensPerAdvance entries are opened.
  bool AdvanceAfterFailure(bool musicOn, TrackPlayer& player);

 private:
  bool StartNext(bool musicOn, TrackPlayer& player);

  QStringList entries_;
  int musicIndex_;
  qsizetype failedInARow_ = 0;
};

}  // namespace quendrel::audio
