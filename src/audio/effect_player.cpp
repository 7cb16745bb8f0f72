#include "audio/effect_player.h"

#include "audio/audio_library.h"
#include "audio/sound_system.h"
#include "audio/wave_file.h"
#include "settings/data_file.h"

namespace quendrel::audio {

EffectPlayer::EffectPlayer(SoundSystem& sound) : sound_(sound), channel_(sound.ClaimChannel()) {
  opened_ = QObject::connect(&sound_, &SoundSystem::Opened, [this](bool open) {
    if (std::exchange(waiting_, false) && open) Start();
  });
  // The next opening may choose another sample format.
  closing_ = QObject::connect(&sound_, &SoundSystem::Closing, [this] { FreeChunk(); });
}

EffectPlayer::~EffectPlayer() {
  QObject::disconnect(opened_);
  QObject::disconnect(closing_);
  Close();
}

bool EffectPlayer::Open(const QString& path) {
  Close();
  // Read here rather than by the mixer, which would open whatever the path
  // names, a FIFO or a device included. The mixer decodes a copy.
  std::optional<QByteArray> bytes = settings::ReadDataFile(path, settings::kWaveFileCap);
  if (!bytes || bytes->isEmpty() || !IsWaveFile(*bytes)) return false;
  bytes_ = *std::move(bytes);
  return true;
}

void EffectPlayer::Close() {
  waiting_ = false;
  bytes_.clear();
  FreeChunk();
}

void EffectPlayer::FreeChunk() {
  if (!chunk_) return;
  Sdl().Mix_HaltChannel(channel_);
  Sdl().Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
}

EffectPlayer::Mode EffectPlayer::GetMode() const {
  if (bytes_.isEmpty()) return Mode::NotReady;
  if (waiting_) return Mode::Playing;
  return sound_.IsOpen() && Sdl().Mix_Playing(channel_) ? Mode::Playing : Mode::Stopped;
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
    const int size = static_cast<int>(bytes_.size());
    chunk_ = Sdl().Mix_LoadWAV_RW(Sdl().SDL_RWFromConstMem(bytes_.constData(), size), 1);
    if (!chunk_) return;
  }
  sound_.Resume();
  Sdl().Mix_PlayChannel(channel_, chunk_, 0);
}

}  // namespace quendrel::audio
