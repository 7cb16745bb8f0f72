// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One short sound effect (a wave file) with a mixing channel of its own.

#include <QByteArray>
#include <QMetaObject>
#include <QString>

#include <memory>

namespace quendrel::audio {

class SoundSystem;
struct EffectSound;

class EffectPlayer {
 public:
  enum class Mode {
    NotReady,  // no file open: playing does nothing
    Stopped,
    Playing,
  };

  // Takes one reserved channel of `sound`, which must outlive the player.
  explicit EffectPlayer(SoundSystem& sound);
  ~EffectPlayer();
  EffectPlayer(const EffectPlayer&) = delete;
  EffectPlayer& operator=(const EffectPlayer&) = delete;

  // Loads a wave file, replacing the one open before. False when the file is
  // missing, is no regular file of at most files::kWaveFileCap bytes, or
  // is no wave file the mixer can decode (audio/wave_file.h); the player is
  // then not ready. Needs no sound output nor the sound libraries: the effect
  // is decoded on the sound system's worker once the output is open (at
  // once if it is), and kept decoded while the output's format stays.
  bool Open(const QString& path);

  Mode GetMode() const;
  bool IsStopped() const { return GetMode() == Mode::Stopped; }
  bool IsPlaying() const { return GetMode() == Mode::Playing; }

  // Plays the effect once from its start on the player's own channel. The
  // effect counts as playing for its length from the trigger; a trigger
  // meanwhile neither restarts nor doubles it. A player that is not ready,
  // or whose file the mixer could not decode, does nothing. The first effect
  // of the run, or the first after the output closed in a quiet time, opens
  // the output; the worker that opens it starts the effect (which counts as
  // playing meanwhile), so it never waits for this thread.
  void Play();

 private:
  void Close();

  SoundSystem& sound_;
  std::shared_ptr<EffectSound> effect_;
  QMetaObject::Connection opened_;
};

}  // namespace quendrel::audio
