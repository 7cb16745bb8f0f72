#pragma once
// One short sound effect (a wave file) with a mixing channel of its own.

#include <QByteArray>
#include <QMetaObject>
#include <QString>

struct Mix_Chunk;

namespace quendrel::audio {

class SoundSystem;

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
  // missing, is no regular file of at most settings::kWaveFileCap bytes, or
  // is no wave file the mixer can decode (audio/wave_file.h); the player is
  // then not ready. Needs no sound output nor the sound libraries: the effect
  // is decoded for the output when it first plays.
  bool Open(const QString& path);

  Mode GetMode() const;
  bool IsStopped() const { return GetMode() == Mode::Stopped; }
  bool IsPlaying() const { return GetMode() == Mode::Playing; }

  // Plays the effect once from its start on the player's own channel. While
  // the effect still sounds it plays on to its end: the trigger neither
  // restarts nor doubles it. A player that is not ready does nothing. The
  // first effect of the run, or the first after the output closed in a
  // quiet time, opens the output; it plays once that is open (and counts as
  // playing meanwhile).
  void Play();

 private:
  void Close();
  void Start();
  void FreeChunk();

  SoundSystem& sound_;
  int channel_;
  QByteArray bytes_;            // the wave file
  Mix_Chunk* chunk_ = nullptr;  // decoded for the output while it is open
  bool waiting_ = false;        // for the output to open
  QMetaObject::Connection opened_;
  QMetaObject::Connection closing_;
};

}  // namespace quendrel::audio
