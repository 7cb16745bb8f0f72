#include "audio/midi_synth.h"

#include <QFile>

#include "audio/audio_library.h"

#include <algorithm>
#include <cmath>

namespace quendrel::audio {
namespace {

// The level the mixer's own MIDI decoder played at (FluidSynth's gain at
// full music volume): the effects keep their loudness next to the music.
constexpr double kGain = 1.2;

// How long notes may ring on after the last event before they are faded,
// and the fade: short enough that the next track follows without a gap.
constexpr double kReleaseSeconds = 1.0;
constexpr double kFadeSeconds = 0.25;

// A play that sent its last event sooner than this has not been heard.
constexpr double kShortestPlaySeconds = 1.0;

// How fast the limiter gives back the level it took (time constant).
constexpr double kLimiterReleaseSeconds = 0.2;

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
    Report(play_, playedFrames_ >= kShortestPlaySeconds * sampleRate_);
  }
  // The mixer has silenced the buffer already.
  if (phase_ != Phase::Idle) Render(out, frames);
}

void MidiSynth::TakeCommand() {
  std::optional<Command> command;
  {
    std::lock_guard lock(mutex_);
    // A track waits for the soundfont; a stop needs none.
    const bool startable = loadState_ != LoadState::Loading;
    if (pending_ && (pending_->play == 0 || startable)) command.swap(pending_);
  }
  if (!command) return;
  EndPlayer();
  phase_ = Phase::Idle;
  if (command->play != 0) Begin(*command);
}

void MidiSynth::Begin(const Command& command) {
  play_ = command.play;
  lengthFrames_ = static_cast<std::int64_t>(static_cast<double>(command.length.count()) * sampleRate_ / 1e6);
  playedFrames_ = 0;
  releaseFrames_ = 0;
  envelope_ = 0;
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
  // Silences what still sounds and gives the next track fresh channels.
  Sdl().fluid_synth_system_reset(synth_);
}

void MidiSynth::Render(std::int16_t* out, int frames) {
  left_.resize(static_cast<std::size_t>(frames));
  right_.resize(static_cast<std::size_t>(frames));
  Sdl().fluid_synth_write_float(synth_, frames, left_.data(), 0, 1, right_.data(), 0, 1);

  const double releaseFrames = kReleaseSeconds * sampleRate_;
  const double fadeFrames = kFadeSeconds * sampleRate_;
  const auto limiterRelease = static_cast<float>(std::exp(-1.0 / (kLimiterReleaseSeconds * sampleRate_)));
  for (int i = 0; i < frames; ++i) {
    float gain = 1.0f;
    if (phase_ == Phase::Release) {
      const double pastRelease = static_cast<double>(releaseFrames_ + i) - releaseFrames;
      gain = static_cast<float>(std::clamp(1.0 - pastRelease / fadeFrames, 0.0, 1.0));
    }
    // Instant attack: the envelope is never below the sample, so the
    // output never passes the ceiling.
    float& l = left_[i];
    float& r = right_[i];
    envelope_ = std::max({std::abs(l), std::abs(r), envelope_ * limiterRelease});
    if (envelope_ > kCeiling) gain *= kCeiling / envelope_;
    l *= gain;
    r *= gain;
    if (channels_ == 1) {
      out[i] = ToSample((l + r) / 2);
    } else {
      out[i * channels_] = ToSample(l);
      out[i * channels_ + 1] = ToSample(r);
    }
  }

  if (phase_ == Phase::Playing) {
    playedFrames_ += frames;
    // The player tells a file it could not read at once, but reports the
    // end of one it played only seconds later: the file's own length says
    // when its last event has been sent.
    if (playedFrames_ >= lengthFrames_ || Sdl().fluid_player_get_status(player_) == FLUID_PLAYER_DONE) {
      phase_ = Phase::Release;
    }
  } else {
    releaseFrames_ += frames;
    if (Sdl().fluid_synth_get_active_voice_count(synth_) == 0 ||
        releaseFrames_ >= releaseFrames + fadeFrames) {
      EndPlayer();
      phase_ = Phase::Ended;
    }
  }
}

void MidiSynth::Report(int play, bool heard) {
  std::lock_guard lock(mutex_);
  if (listener_) listener_(play, heard);
}

}  // namespace quendrel::audio
