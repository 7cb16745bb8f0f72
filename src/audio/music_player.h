// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The background music player: one MIDI file at a time, played through the
// sound system's synthesizer, with one end notification per accepted play.

#include "audio/track_player.h"

#include <QByteArray>
#include <QObject>

#include <chrono>

namespace quendrel::audio {

class SoundSystem;

class MusicPlayer : public QObject, public TrackPlayer {
  Q_OBJECT
 public:
  // Only one music player may exist at a time (the synthesizer plays one
  // track); `sound` must outlive it.
  explicit MusicPlayer(SoundSystem& sound, QObject* parent = nullptr);
  ~MusicPlayer() override;

  // Reads the file and checks it as a Standard MIDI File. Ends a play in
  // progress first (its notification follows), as opening closes the file
  // open before. False when the file is missing, truncated or damaged, is a
  // file the synthesizer does not play (such as one timed in SMPTE frames),
  // or is no regular file of at most files::kMidiFileCap bytes.
  bool Open(const QString& path) override;
  // Plays the open file from its start; a play in progress is replaced (and
  // notified). The first play loads the soundfont, off this thread: the
  // track starts once it is there. False, with no notification, when
  // nothing is open or there is no sound output.
  bool Play() override;
  // Ends the play in progress, if any.
  void Stop();

  // An accepted play that has not yet ended.
  bool IsPlaying() const { return activePlay_ != 0; }
  // The file open for playing; empty when none is.
  const QString& FileName() const { return fileName_; }
  std::chrono::microseconds Length() const { return length_; }
  // Number of the last accepted play: 1 for the first, 0 before any.
  int LatestPlay() const { return playCount_; }

 signals:
  // Sent exactly once for each accepted play, however it ended: played to
  // its end, stopped, replaced by another play or failed while playing.
  // Always queued: it arrives from the event loop on the GUI thread, never
  // from within Open, Play or Stop. A track that played to its end is
  // reported once its sound has gone to the device and died away. A
  // receiver that only cares for the latest play compares `play` with
  // LatestPlay(). `failed` tells a play that ended by itself with nothing
  // heard: the synthesizer could not play the file, or the track holds no
  // sound. A short track that sounded has not failed, so a list of short
  // tracks loops. A play ended by Stop, Play or Open (which fade it out
  // quickly) has not failed.
  void Finished(int play, bool failed);

 private:
  void EndPlay();
  void OnPlayEnded(int play, bool failed);

  SoundSystem& sound_;
  QString fileName_;
  QByteArray bytes_;  // the whole file, as the synthesizer reads it
  std::chrono::microseconds length_{0};
  bool listening_ = false;  // to the synthesizer's end reports
  int playCount_ = 0;
  int activePlay_ = 0;  // 0: none
};

}  // namespace quendrel::audio
