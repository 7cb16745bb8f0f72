#include "audio/effect_player.h"

#include "audio/sound_system.h"

#include <QFile>
#include <QFileInfo>

#include <SDL_mixer.h>

namespace quendrel::audio {

EffectPlayer::EffectPlayer(SoundSystem& sound) : channel_(sound.ClaimChannel()) {}

EffectPlayer::~EffectPlayer() { Close(); }

bool EffectPlayer::Open(const QString& path) {
  Close();
  // Checked first: the mixer reports a missing file only as an unclear
  // "NULL src" error.
  if (!QFileInfo(path).isFile()) return false;
  chunk_ = Mix_LoadWAV(QFile::encodeName(path).constData());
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
