#include "audio/effect_player.h"

#include "audio/sound_system.h"
#include "settings/data_file.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace quendrel::audio {
namespace {

// Decodes without an output (the mixer needs one to load a chunk): SDL's
// wave reader is the one the mixer uses for wave files.
bool IsWave(const QByteArray& bytes) {
  SDL_AudioSpec format;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
  if (!SDL_LoadWAV_RW(source, 1, &format, &samples, &length)) return false;
  SDL_FreeWAV(samples);
  return true;
}

}  // namespace

EffectPlayer::EffectPlayer(SoundSystem& sound) : sound_(sound), channel_(sound.ClaimChannel()) {
  opened_ = QObject::connect(&sound_, &SoundSystem::Opened, [this](bool open) {
    if (std::exchange(waiting_, false) && open) Start();
  });
}

EffectPlayer::~EffectPlayer() {
  QObject::disconnect(opened_);
  Close();
}

bool EffectPlayer::Open(const QString& path) {
  Close();
  // Read here rather than by the mixer, which would open whatever the path
  // names, a FIFO or a device included. The mixer decodes a copy.
  std::optional<QByteArray> bytes = settings::ReadDataFile(path, settings::kWaveFileCap);
  if (!bytes || bytes->isEmpty() || !IsWave(*bytes)) return false;
  bytes_ = *std::move(bytes);
  return true;
}

void EffectPlayer::Close() {
  waiting_ = false;
  bytes_.clear();
  if (!chunk_) return;
  Mix_HaltChannel(channel_);
  Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
}

EffectPlayer::Mode EffectPlayer::GetMode() const {
  if (bytes_.isEmpty()) return Mode::NotReady;
  if (waiting_) return Mode::Playing;
  return sound_.IsOpen() && Mix_Playing(channel_) ? Mode::Playing : Mode::Stopped;
}

void EffectPlayer::Play() {
  // Mix_PlayChannel on a sounding channel would cut the effect off and start
  // it again, so a sounding channel is left alone.
  if (GetMode() != Mode::Stopped) return;
  if (sound_.IsOpen()) {
    Start();
  } else if (!sound_.HasFailed()) {
    waiting_ = true;
    sound_.Request();
  }
}

void EffectPlayer::Start() {
  if (!chunk_) {
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes_.constData(), static_cast<int>(bytes_.size())), 1);
    if (!chunk_) return;
  }
  sound_.Resume();
  Mix_PlayChannel(channel_, chunk_, 0);
}

}  // namespace quendrel::audio
