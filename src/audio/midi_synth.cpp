// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/midi_synth.h"

#include <QFile>

#include "audio/audio_library.h"

#include <algorithm>
#include <cmath>

namespace quendrel::audio {
namespace {

// Blocks rendered and thrown away after the voices are silenced: the
// synthesizer's reverb and chorus still hold the old track for a while.
constexpr int kFlushFrames = 8192;

// How fast the guard gives back the level it took (time constant).
constexpr double kGuardReleaseSeconds = 0.2;

// The release ends once the sound has stayed below kSilence this long.
constexpr double kQuietSeconds = 0.05;

std::int16_t ToSample(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::atomic<int> MidiSynth::soundFontLoads_{0};

MidiSynth::~MidiSynth() {
  EndPlayer();
  if (synth_) Sdl().delete_fluid_synth(synth_);
  if (settings_) Sdl().delete_fluid_settings(settings_);
}

void MidiSynth::Load(const QString& soundFont, int sampleRate, int channels) {
  sampleRate_ = sampleRate;
  channels_ = channels;
  lookAhead_ = std::max<std::size_t>(1, static_cast<std::size_t>(kLookAheadSeconds * sampleRate));
  ResetGuard();
  if (soundFont.isEmpty()) {  // none usable: every play fails
    loadState_ = LoadState::Failed;
    return;
  }
  settings_ = Sdl().new_fluid_settings();
  if (settings_) {
    Sdl().fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
    Sdl().fluid_settings_setnum(settings_, "synth.gain", kGain);
    // The player keeps time by the samples rendered, not by the clock, so a
    // track lasts as long as its audio however late the device runs.
    Sdl().fluid_settings_setstr(settings_, "player.timing-source", "sample");
    // Resetting at the end of a file would cut the last notes' release.
    Sdl().fluid_settings_setint(settings_, "player.reset-synth", 0);
    synth_ = Sdl().new_fluid_synth(settings_);
  }
  bool loaded = false;
  if (synth_) {
    ++soundFontLoads_;
    loaded = Sdl().fluid_synth_sfload(synth_, QFile::encodeName(soundFont).constData(), 1) != FLUID_FAILED;
  }
  loadState_ = loaded ? LoadState::Ready : LoadState::Failed;
}

void MidiSynth::Start(int play, const QByteArray& midi, std::chrono::microseconds length) {
  std::lock_guard lock(mutex_);
  pending_ = Command{play, midi, length};
  silent_ = false;
}

void MidiSynth::Stop() {
  std::lock_guard lock(mutex_);
  pending_ = Command{};
}

void MidiSynth::SetEndListener(EndListener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void MidiSynth::Hook(void* synth, std::uint8_t* stream, int bytes) {
  auto* self = static_cast<MidiSynth*>(synth);
  self->Mix(reinterpret_cast<std::int16_t*>(stream), bytes / (2 * self->channels_));
}

void MidiSynth::Mix(std::int16_t* out, int frames) {
  TakeCommand();
  if (phase_ == Phase::Ended) {
    // The last sound went out with the previous buffer.
    phase_ = Phase::Idle;
    Report(play_, peak_ >= kSilence);
    TakeCommand();  // one that waited for the report
  }
  // The mixer has silenced the buffer already.
  if (phase_ != Phase::Idle && phase_ != Phase::Ended) Render(out, frames);
  std::lock_guard lock(mutex_);
  silent_ = phase_ == Phase::Idle && !pending_;
}

void MidiSynth::TakeCommand() {
  std::optional<Command> command;
  {
    std::lock_guard lock(mutex_);
    // A report still due goes out first.
    if (!pending_ || phase_ == Phase::Ended) return;
    // A track that sounds fades out first; the command waits for the fade.
    if (phase_ == Phase::Playing || phase_ == Phase::Release) {
      StartFade(false);
      return;
    }
    if (phase_ == Phase::Fading) return;
    // A track waits for the soundfont; a stop needs none.
    const bool startable = loadState_ != LoadState::Loading;
    if (pending_->play == 0 || startable) command.swap(pending_);
  }
  if (!command) return;
  EndPlayer();
  phase_ = Phase::Idle;
  if (command->play != 0) Begin(*command);
}

void MidiSynth::StartFade(bool thenReport) {
  phase_ = Phase::Fading;
  reportAfterFade_ = thenReport;
  fadeStep_ = static_cast<float>(1.0 / (kStopFadeSeconds * sampleRate_));
}

void MidiSynth::Begin(const Command& command) {
  play_ = command.play;
  lengthFrames_ = static_cast<std::int64_t>(static_cast<double>(command.length.count()) * sampleRate_ / 1e6);
  playedFrames_ = 0;
  releaseFrames_ = 0;
  quietFrames_ = 0;
  peak_ = 0;
  fadeGain_ = 1;
  ResetGuard();
  if (loadState_ == LoadState::Ready) {
    player_ = Sdl().new_fluid_player(synth_);
  }
  if (!player_ ||
      Sdl().fluid_player_add_mem(player_, command.midi.constData(),
                                 static_cast<std::size_t>(command.midi.size())) != FLUID_OK ||
      Sdl().fluid_player_play(player_) != FLUID_OK) {
    EndPlayer();
    phase_ = Phase::Ended;  // reported, unheard, with the next buffer
    return;
  }
  phase_ = Phase::Playing;
}

void MidiSynth::EndPlayer() {
  if (!player_) return;
  Sdl().fluid_player_stop(player_);
  Sdl().delete_fluid_player(player_);
  player_ = nullptr;
  // A reset alone leaves the sounding voices to come back at the next
  // track: they are silenced, and what the effects still hold is rendered
  // and thrown away. The reset gives the next track fresh channels.
  Sdl().fluid_synth_all_sounds_off(synth_, -1);
  Sdl().fluid_synth_system_reset(synth_);
  left_.resize(512);
  right_.resize(512);
  for (int done = 0; done < kFlushFrames; done += 512) {
    Sdl().fluid_synth_write_float(synth_, 512, left_.data(), 0, 1, right_.data(), 0, 1);
  }
  ResetGuard();
}

void MidiSynth::ResetGuard() {
  guardCount_ = 0;
  delayLeft_.assign(lookAhead_, 0.0f);
  delayRight_.assign(lookAhead_, 0.0f);
  allowed_.assign(lookAhead_ + 1, 1.0f);
  minima_.assign(lookAhead_ + 1, 1.0f);
  minimaSum_ = static_cast<double>(lookAhead_ + 1);
  guardGain_ = 1;
}

// Delays the sample by the look-ahead and scales it by a gain that is, at
// every sample, at most what each sample of the look-ahead window allows: the
// output never passes the ceiling, and the gain moves smoothly, without
// pinning samples at the ceiling.
void MidiSynth::Limit(float& l, float& r) {
  const std::size_t window = lookAhead_ + 1;
  const float level = std::max(std::abs(l), std::abs(r));
  allowed_[static_cast<std::size_t>(guardCount_) % window] = level > kCeiling ? kCeiling / level : 1.0f;
  const float minimum = *std::min_element(allowed_.begin(), allowed_.end());
  float& oldMinimum = minima_[static_cast<std::size_t>(guardCount_) % window];
  minimaSum_ += minimum - oldMinimum;
  oldMinimum = minimum;
  const auto average = static_cast<float>(minimaSum_ / static_cast<double>(window));
  const auto release = static_cast<float>(std::exp(-1.0 / (kGuardReleaseSeconds * sampleRate_)));
  guardGain_ = std::min(average, 1.0f - (1.0f - guardGain_) * release);
  const std::size_t slot = static_cast<std::size_t>(guardCount_) % lookAhead_;
  std::swap(l, delayLeft_[slot]);
  std::swap(r, delayRight_[slot]);
  l *= guardGain_;
  r *= guardGain_;
  ++guardCount_;
}

void MidiSynth::Render(std::int16_t* out, int frames) {
  const float blockPeak = WriteBlock(out, frames);
  peak_ = std::max(peak_, blockPeak);
  Advance(frames, blockPeak);
}

float MidiSynth::WriteBlock(std::int16_t* out, int frames) {
  left_.resize(static_cast<std::size_t>(frames));
  right_.resize(static_cast<std::size_t>(frames));
  Sdl().fluid_synth_write_float(synth_, frames, left_.data(), 0, 1, right_.data(), 0, 1);

  float blockPeak = 0;
  for (int i = 0; i < frames; ++i) {
    float& l = left_[static_cast<std::size_t>(i)];
    float& r = right_[static_cast<std::size_t>(i)];
    Limit(l, r);
    if (phase_ == Phase::Fading) {
      fadeGain_ = std::max(0.0f, fadeGain_ - fadeStep_);
      l *= fadeGain_;
      r *= fadeGain_;
    }
    blockPeak = std::max({blockPeak, std::abs(l), std::abs(r)});
    if (channels_ == 1) {
      out[i] = ToSample((l + r) / 2);
    } else {
      out[i * channels_] = ToSample(l);
      out[i * channels_ + 1] = ToSample(r);
    }
  }
  return blockPeak;
}

void MidiSynth::Advance(int frames, float blockPeak) {
  switch (phase_) {
    case Phase::Playing:
      playedFrames_ += frames;
      // The player tells a file it could not read at once, but reports the
      // end of one it played only seconds later: the file's own length says
      // when its last event has been sent.
      if (playedFrames_ >= lengthFrames_ || Sdl().fluid_player_get_status(player_) == FLUID_PLAYER_DONE) {
        phase_ = Phase::Release;
      }
      break;
    case Phase::Release:
      releaseFrames_ += frames;
      quietFrames_ = blockPeak < kSilence ? quietFrames_ + frames : 0;
      if (quietFrames_ >= kQuietSeconds * sampleRate_ ||
          Sdl().fluid_synth_get_active_voice_count(synth_) == 0) {
        EndPlayer();
        phase_ = Phase::Ended;
      } else if (releaseFrames_ >= kLongestReleaseSeconds * sampleRate_) {
        StartFade(true);
      }
      break;
    case Phase::Fading:
      if (fadeGain_ <= 0) {
        EndPlayer();
        phase_ = reportAfterFade_ ? Phase::Ended : Phase::Idle;
      }
      break;
    default:
      break;
  }
}

void MidiSynth::Report(int play, bool heard) {
  std::lock_guard lock(mutex_);
  if (listener_) listener_(play, heard);
}

}  // namespace quendrel::audio
