// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/effect_player.h"

#include "audio/audio_library.h"
#include "audio/sound_system.h"
#include "audio/wave_file.h"
#include "files/data_file.h"

#include <chrono>

namespace quendrel::audio {
namespace {

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

EffectPlayer::EffectPlayer(SoundSystem& sound) : sound_(sound), effect_(std::make_shared<EffectSound>()) {
  effect_->channel = sound.ClaimChannel();
  sound_.AddEffect(effect_);
  // With no output at all, a play that waited for one is over.
  opened_ = QObject::connect(&sound_, &SoundSystem::Opened, [this](bool open) {
    if (open) return;
    std::lock_guard lock(effect_->mutex);
    effect_->pending = false;
  });
}

EffectPlayer::~EffectPlayer() {
  QObject::disconnect(opened_);
  sound_.RemoveEffect(effect_);
  Close();
}

bool EffectPlayer::Open(const QString& path) {
  Close();
  // Read here rather than by the mixer, which would open whatever the path
  // names, a FIFO or a device included. The mixer decodes a copy.
  std::optional<QByteArray> bytes = files::ReadDataFile(path, files::kWaveFileCap);
  if (!bytes || bytes->isEmpty() || !IsWaveFile(*bytes)) return false;
  {
    std::lock_guard lock(effect_->mutex);
    effect_->bytes = *std::move(bytes);
  }
  sound_.PrepareEffect(effect_);
  return true;
}

// A decoding on its way for the old file sees that the bytes changed and
// throws its result away.
void EffectPlayer::Close() {
  std::lock_guard lock(effect_->mutex);
  effect_->pending = false;
  effect_->failed = false;
  effect_->bytes.clear();
  if (effect_->chunk) {
    // A closed mixer has no channels to halt, and plays nothing.
    if (sound_.IsOpen()) Sdl().Mix_HaltChannel(effect_->channel);
    Sdl().Mix_FreeChunk(effect_->chunk);
    effect_->chunk = nullptr;
  }
  effect_->lengthNs = 0;
}

EffectPlayer::Mode EffectPlayer::GetMode() const {
  std::lock_guard lock(effect_->mutex);
  if (effect_->bytes.isEmpty()) return Mode::NotReady;
  if (effect_->pending) return Mode::Playing;
  // Playing while the mixer still plays it, but for no longer than its
  // length from the trigger: the mixer runs a buffer ahead of what is heard,
  // and a click every animation step must not find the one before it still
  // in the mixer.
  const bool mixing = sound_.IsOpen() && Sdl().Mix_Playing(effect_->channel);
  return mixing && NowNs() < effect_->startedNs + effect_->lengthNs ? Mode::Playing : Mode::Stopped;
}

void EffectPlayer::Play() {
  if (GetMode() != Mode::Stopped) return;
  bool prepare = false;
  {
    std::lock_guard lock(effect_->mutex);
    if (effect_->failed) return;
    effect_->startedNs = NowNs();
    if (sound_.IsOpen() && effect_->chunk && effect_->format == sound_.Format()) {
      sound_.StartEffect(*effect_);
      return;
    }
    if (sound_.HasFailed()) return;
    effect_->pending = true;
    prepare = sound_.IsOpen();
  }
  // Running already: it starts with the buffer after the decoding.
  if (prepare) sound_.Resume();
  // Decoding, or opening the output, on the worker, which then starts it.
  if (prepare) {
    sound_.PrepareEffect(effect_);
  } else {
    sound_.Request();
  }
}

}  // namespace quendrel::audio
