#pragma once
// One short sound effect (a wave file) with a mixing channel of its own.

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
  // cannot be decoded; the player is then not ready.
  bool Open(const QString& path);

  Mode GetMode() const;
  bool IsStopped() const { return GetMode() == Mode::Stopped; }
  bool IsPlaying() const { return GetMode() == Mode::Playing; }

  // Plays the effect once from its start on the player's own channel. While
  // the effect still sounds it plays on to its end: the trigger neither
  // restarts nor doubles it. A player that is not ready does nothing.
  void Play();

 private:
  void Close();

  int channel_;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace quendrel::audio
