#include "audio/effect_player.h"

#include "audio/sound_system.h"
#include "settings/data_file.h"

#include <SDL_mixer.h>

namespace quendrel::audio {

EffectPlayer::EffectPlayer(SoundSystem& sound) : channel_(sound.ClaimChannel()) {}

EffectPlayer::~EffectPlayer() { Close(); }

bool EffectPlayer::Open(const QString& path) {
  Close();
  // Read here rather than by the mixer, which would open whatever the path
  // names, a FIFO or a device included. The mixer decodes a copy.
  const std::optional<QByteArray> bytes = settings::ReadDataFile(path, settings::kWaveFileCap);
  if (!bytes || bytes->isEmpty()) return false;
  chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->constData(), static_cast<int>(bytes->size())), 1);
  return chunk_ != nullptr;
}

void EffectPlayer::Close() {
  if (!chunk_) return;
  Mix_HaltChannel(channel_);
  Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
}

EffectPlayer::Mode EffectPlayer::GetMode() const {
  if (!chunk_) return Mode::NotReady;
  return Mix_Playing(channel_) ? Mode::Playing : Mode::Stopped;
}

void EffectPlayer::Play() {
  // Mix_PlayChannel on a sounding channel would cut the effect off and start
  // it again, so a sounding channel is left alone.
  if (GetMode() != Mode::Stopped) return;
  Mix_PlayChannel(channel_, chunk_, 0);
}

}  // namespace quendrel::audio
