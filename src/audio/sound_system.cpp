// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/sound_system.h"

#include "quendrel/runtime_libraries.h"

#include "audio/audio_library.h"
#include "audio/midi_synth.h"
#include "files/data_file.h"

#include <chrono>

namespace quendrel::audio {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;

bool OpenMixer() {
  // SDL would otherwise catch SIGINT and SIGTERM for an event loop the game
  // does not run, and the game would no longer end when told to.
  const std::lock_guard start(SdlStartLock());
  Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
         Sdl().Mix_OpenAudio(kSampleRate, AUDIO_S16LSB, kChannels, SoundSystem::kBufferFrames) == 0;
}

// The mixer does not tell which SDL device it opened; it is the one device
// of the process that is running.
SDL_AudioDeviceID MixerDevice() {
  for (SDL_AudioDeviceID id = 1; id < 64; ++id) {
    if (Sdl().SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
  }
  return 0;
}

// The mixer opened on the device SDL chooses, or else on the dummy driver.
bool OpenMixerOrDummy() {
  if (OpenMixer()) return true;
  // No device (or no sound server): the dummy driver consumes the mixed
  // output at the pace of a real device. The hint must override the
  // SDL_AUDIODRIVER variable, which may name the driver that just failed.
  {
    const std::lock_guard start(SdlStartLock());
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
  if (OpenMixer()) return true;
  const std::lock_guard start(SdlStartLock());
  Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// SDL_mixer keeps global state: a second system at the same time would
// close the first one's device. The mixer's channel hook has no context.
std::atomic<SoundSystem*> g_system{nullptr};
}  // namespace

QStringList StandardSoundFonts() {
  QStringList paths;
  for (const char* path : kSoundFonts) paths << QString::fromUtf8(path);
  return paths;
}

QString FindSoundFont(const QString& configured, const QStringList& standard) {
  // A FIFO or device in the soundfont's place would stall the worker.
  if (!configured.isEmpty() && files::IsDataFile(configured, files::kSoundFontCap)) return configured;
  for (const QString& path : standard) {
    if (files::IsDataFile(path, files::kSoundFontCap)) return path;
  }
  return {};
}

QString FindSoundFont(const QString& configured) { return FindSoundFont(configured, StandardSoundFonts()); }

void SoundSystem::UseSoundFont(const QString& configured) { soundFont_ = FindSoundFont(configured); }

void SoundSystem::Report(SoundProblem problem, const QString& detail) {
  QMetaObject::invokeMethod(
      this,
      [this, problem, detail] {
        if (std::exchange(reported_[static_cast<std::size_t>(problem)], true)) return;
        emit Problem(problem, detail);
      },
      Qt::QueuedConnection);
}

SoundSystem::SoundSystem(const QString& soundFont) : soundFont_(soundFont) {
  SoundSystem* none = nullptr;
  const bool first = g_system.compare_exchange_strong(none, this);
  Q_ASSERT(first);
  Q_UNUSED(first);
  closeTimer_.setSingleShot(true);
  closeTimer_.setInterval(kCloseAfterMs);
  connect(&closeTimer_, &QTimer::timeout, this, &SoundSystem::CloseIfIdle);
}

SoundSystem::~SoundSystem() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    jobs_.clear();  // what has not begun is not needed any more
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  // Open also when a closing was still waiting on the worker.
  if (mixerOpen_) {
    // Closing halts everything, which would run the hooks: remove them first.
    Sdl().Mix_HookMusic(nullptr, nullptr);
    Sdl().Mix_ChannelFinished(nullptr);
    Sdl().Mix_HaltChannel(-1);
    Sdl().Mix_CloseAudio();
  }
  synth_.reset();  // no longer called by the mixer
  if (AudioLibrariesLoaded()) {
    // The controllers may still use SDL; the last part out ends it.
    const std::lock_guard start(SdlStartLock());
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (Sdl().SDL_WasInit(SDL_INIT_EVERYTHING) == 0) Sdl().SDL_Quit();
  }
  g_system = nullptr;
}

void SoundSystem::Request() {
  State closed = State::Closed;
  if (!state_.compare_exchange_strong(closed, State::Opening)) return;
  // Queued behind a closing that may still be on its way.
  Enqueue([this] { OpenDevice(); });
}

void SoundSystem::Enqueue(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  if (!worker_.joinable()) worker_ = std::thread([this] { RunWorker(); });
  wake_.notify_all();
}

void SoundSystem::RunWorker() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
    if (quit_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
    wake_.notify_all();
  }
}

void SoundSystem::OpenDevice() {
  // Without the libraries there is no sound at all, not even the dummy output.
  const bool loaded = LoadAudioLibraries();
  if (!loaded) Report(SoundProblem::Libraries, QString::fromStdString(AudioLibraryProblem()));
  const bool open = loaded && OpenMixerOrDummy();
  if (open) SetUpMixer();
  {
    std::lock_guard lock(mutex_);
    state_ = open ? State::Open : State::Failed;
  }
  wake_.notify_all();
  // The effects asked for while the output opened start from here, without
  // waiting for the GUI thread.
  if (open) PrepareAll();
  QMetaObject::invokeMethod(
      this, [this] { FinishOpening(); }, Qt::QueuedConnection);
}

void SoundSystem::SetUpMixer() {
  mixerOpen_ = true;
  device_ = MixerDevice();
  // Silent until a sound asks for it: a running device mixes silence all
  // the time.
  if (device_ != 0) Sdl().SDL_PauseAudioDevice(device_, 1);
  const int claimed = claimedChannels_;
  if (claimed > 0) {
    Sdl().Mix_AllocateChannels(std::max(Sdl().Mix_AllocateChannels(-1), claimed));
    Sdl().Mix_ReserveChannels(claimed);
  }
  Sdl().Mix_ChannelFinished(&SoundSystem::ChannelFinishedHook);
  // Opened again after a close: the synthesizer is ready and plays on.
  if (synthHooked_) Sdl().Mix_HookMusic(&MidiSynth::Hook, synth_.get());
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Sdl().Mix_QuerySpec(&rate, &format, &channels);
  format_ = std::uint64_t(unsigned(rate)) << 32 | std::uint64_t(format) << 16 | unsigned(channels);
}

void SoundSystem::PrepareAll() {
  std::vector<std::shared_ptr<EffectSound>> effects;
  {
    std::lock_guard lock(mutex_);
    effects = effects_;
  }
  for (const auto& effect : effects) DecodeAndStart(effect);
}

// Decoding a long effect takes a while: it runs with nothing locked, so a
// trigger on the GUI thread never waits for it.
void SoundSystem::DecodeAndStart(const std::shared_ptr<EffectSound>& effect) {
  if (state_ != State::Open) return;
  const std::uint64_t format = format_;
  QByteArray bytes;
  {
    std::lock_guard lock(effect->mutex);
    if (effect->bytes.isEmpty() || effect->failed) {
      effect->pending = false;
      return;
    }
    if (effect->chunk && effect->format == format) {
      if (std::exchange(effect->pending, false)) StartEffect(*effect);
      return;
    }
    bytes = effect->bytes;
  }
  Mix_Chunk* chunk =
      Sdl().Mix_LoadWAV_RW(Sdl().SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size())), 1);
  // Bytes a frame: the sample's bits (the low byte of SDL's format) times the channels.
  const int frameBytes = std::max(1, int(format >> 16 & 0xFF) / 8 * int(format & 0xFFFF));
  std::lock_guard lock(effect->mutex);
  if (effect->bytes.constData() != bytes.constData()) {  // another file was opened meanwhile
    if (chunk) Sdl().Mix_FreeChunk(chunk);
    return;
  }
  if (effect->chunk) {
    Sdl().Mix_HaltChannel(effect->channel);
    Sdl().Mix_FreeChunk(effect->chunk);
  }
  effect->chunk = chunk;
  effect->format = format;
  effect->failed = chunk == nullptr;
  if (chunk) {
    const double frames = static_cast<double>(chunk->alen) / frameBytes;
    effect->lengthNs = static_cast<std::int64_t>(frames * 1e9 / static_cast<double>(format >> 32));
  }
  if (std::exchange(effect->pending, false) && chunk) StartEffect(*effect);
  // A device resumed for an effect that cannot play pauses again.
  if (!chunk)
    QMetaObject::invokeMethod(
        this, [this] { SchedulePauseCheck(); }, Qt::QueuedConnection);
}

void SoundSystem::StartEffect(EffectSound& effect) {
  std::lock_guard device(deviceMutex_);
  const unsigned id = device_;
  if (id != 0 && Sdl().SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PAUSED) Sdl().SDL_PauseAudioDevice(id, 0);
  Sdl().Mix_PlayChannel(effect.channel, effect.chunk, 0);
}

void SoundSystem::AddEffect(std::shared_ptr<EffectSound> effect) {
  std::lock_guard lock(mutex_);
  effects_.push_back(std::move(effect));
}

void SoundSystem::RemoveEffect(const std::shared_ptr<EffectSound>& effect) {
  std::lock_guard lock(mutex_);
  std::erase(effects_, effect);
}

void SoundSystem::PrepareEffect(const std::shared_ptr<EffectSound>& effect) {
  if (state_ != State::Open) return;  // the opening prepares every effect
  Enqueue([this, effect] { DecodeAndStart(effect); });
}

bool SoundSystem::WaitUntilOpen() {
  Request();
  {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return state_ != State::Opening; });
  }
  FinishOpening();
  return ready_;
}

// Runs on the GUI thread once the worker has opened the output (or failed).
void SoundSystem::FinishOpening() {
  if (ready_ || state_ == State::Opening || state_ == State::Closed) return;
  if (state_ == State::Failed) {
    if (std::exchange(failureSent_, true)) return;
    emit Opened(false);
    return;
  }
  ready_ = true;
  if (musicPlaying_) Resume();
  emit Opened(true);
}

QString SoundSystem::DriverName() const {
  const char* name = IsOpen() ? Sdl().SDL_GetCurrentAudioDriver() : nullptr;
  return name ? QString::fromUtf8(name) : QString();
}

bool SoundSystem::IsPaused() const {
  return IsOpen() && Sdl().SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED;
}

int SoundSystem::ClaimChannel() {
  const int channel = claimedChannels_++;
  if (IsOpen()) {
    if (Sdl().Mix_AllocateChannels(-1) < claimedChannels_) Sdl().Mix_AllocateChannels(claimedChannels_);
    Sdl().Mix_ReserveChannels(claimedChannels_);
  }
  return channel;
}

MidiSynth& SoundSystem::Synth() {
  if (synth_) return *synth_;
  synth_ = std::make_unique<MidiSynth>();
  Request();
  // Queued behind the opening, so the output's format is known.
  Enqueue([this, synth = synth_.get()] {
    if (state_ != State::Open) {
      synth->Load({}, kSampleRate, kChannels);  // fails: no output to play on
      return;
    }
    int rate = kSampleRate;
    Uint16 format = AUDIO_S16LSB;
    int channels = kChannels;
    Sdl().Mix_QuerySpec(&rate, &format, &channels);
    // A FIFO or device in the soundfont's place would stall the worker.
    const bool usable = files::IsDataFile(soundFont_, files::kSoundFontCap);
    if (!usable) {
      Report(SoundProblem::SoundFont, soundFont_.isEmpty() ? StandardSoundFonts().join(", ") : soundFont_);
    }
    synth->Load(usable ? soundFont_ : QString(), rate, channels);
    Sdl().Mix_HookMusic(&MidiSynth::Hook, synth);
    synthHooked_ = true;
  });
  return *synth_;
}

void SoundSystem::SetMusicPlaying(bool on) {
  musicPlaying_ = on;
  if (on) {
    Request();  // if it has been closed; opening resumes for the music
    Resume();
  } else {
    SchedulePauseCheck();
  }
}

void SoundSystem::Resume() {
  std::lock_guard device(deviceMutex_);
  if (IsPaused()) Sdl().SDL_PauseAudioDevice(device_, 0);
}

void SoundSystem::KeepOpen(bool on) {
  keepOpen_ = on;
  if (on) {
    closeTimer_.stop();
    Request();
  } else {
    SchedulePauseCheck();
  }
}

// Checked from the event loop, so that a sound that ends and the next that
// starts at once (the next track of a list) leave the device running.
void SoundSystem::SchedulePauseCheck() {
  if (std::exchange(pauseCheckQueued_, true)) return;
  QMetaObject::invokeMethod(
      this, [this] { PauseIfIdle(); }, Qt::QueuedConnection);
}

void SoundSystem::PauseIfIdle() {
  pauseCheckQueued_ = false;
  if (!ready_ || musicPlaying_) return;
  // Music that was stopped fades out first: the device runs until it is silent.
  if (synth_ && !synth_->IsSilent()) {
    QTimer::singleShot(20, this, [this] { SchedulePauseCheck(); });
    return;
  }
  {
    // An effect the worker starts meanwhile resumes the device under the same lock.
    std::lock_guard device(deviceMutex_);
    if (Sdl().Mix_Playing(-1) > 0) return;
    if (!IsPaused()) Sdl().SDL_PauseAudioDevice(device_, 1);
  }
  if (!keepOpen_) closeTimer_.start();
}

void SoundSystem::CloseIfIdle() {
  if (!ready_ || keepOpen_ || musicPlaying_ || Sdl().Mix_Playing(-1) > 0 || !IsPaused()) return;
  emit Closing();
  ready_ = false;
  state_ = State::Closed;
  Enqueue([this] { CloseDevice(); });
}

// The subsystem stays up with its driver chosen, so opening again is quick.
void SoundSystem::CloseDevice() {
  Sdl().Mix_HookMusic(nullptr, nullptr);
  Sdl().Mix_ChannelFinished(nullptr);
  Sdl().Mix_CloseAudio();
  device_ = 0;
  mixerOpen_ = false;
}

// Runs on the audio thread with the audio lock held, or inside a halt: it
// may only post to the GUI thread.
void SoundSystem::ChannelFinishedHook(int) {
  SoundSystem* system = g_system.load();
  if (!system) return;
  QMetaObject::invokeMethod(
      system, [system] { system->SchedulePauseCheck(); }, Qt::QueuedConnection);
}

}  // namespace quendrel::audio
