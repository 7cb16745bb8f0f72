#include "audio/sound_system.h"

#include "audio/audio_library.h"
#include "audio/midi_synth.h"
#include "settings/data_file.h"

namespace quendrel::audio {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

bool OpenMixer() {
  // SDL would otherwise catch SIGINT and SIGTERM for an event loop the game
  // does not run, and the game would no longer end when told to.
  Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
         Sdl().Mix_OpenAudio(kSampleRate, AUDIO_S16LSB, kChannels, kBufferFrames) == 0;
}

// The mixer does not tell which SDL device it opened; it is the one device
// of the process that is running.
SDL_AudioDeviceID MixerDevice() {
  for (SDL_AudioDeviceID id = 1; id < 64; ++id) {
    if (Sdl().SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
  }
  return 0;
}

// SDL_mixer keeps global state: a second system at the same time would
// close the first one's device. The mixer's channel hook has no context.
std::atomic<SoundSystem*> g_system{nullptr};

}  // namespace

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
  if (state_ == State::Open) {
    // Closing halts everything, which would run the hooks: remove them first.
    Sdl().Mix_HookMusic(nullptr, nullptr);
    Sdl().Mix_ChannelFinished(nullptr);
    Sdl().Mix_HaltChannel(-1);
    Sdl().Mix_CloseAudio();
  }
  synth_.reset();  // no longer called by the mixer
  if (AudioLibrariesLoaded()) Sdl().SDL_Quit();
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
  bool open = loaded && OpenMixer();
  if (loaded && !open) {
    // No device (or no sound server): the dummy driver consumes the mixed
    // output at the pace of a real device. The hint must override the
    // SDL_AUDIODRIVER variable, which may name the driver that just failed.
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open = OpenMixer();
    if (!open) Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (open) {
    device_ = MixerDevice();
    // Silent until a sound asks for it: a running device mixes silence all
    // the time.
    if (device_ != 0) Sdl().SDL_PauseAudioDevice(device_, 1);
    // Opened again after a close: the synthesizer is ready and plays on.
    if (synthHooked_) Sdl().Mix_HookMusic(&MidiSynth::Hook, synth_.get());
  }
  {
    std::lock_guard lock(mutex_);
    state_ = open ? State::Open : State::Failed;
  }
  wake_.notify_all();
  QMetaObject::invokeMethod(
      this, [this] { FinishOpening(); }, Qt::QueuedConnection);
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
  if (claimedChannels_ > 0) {
    Sdl().Mix_AllocateChannels(std::max(Sdl().Mix_AllocateChannels(-1), claimedChannels_));
    Sdl().Mix_ReserveChannels(claimedChannels_);
  }
  Sdl().Mix_ChannelFinished(&SoundSystem::ChannelFinishedHook);
  if (musicPlaying_) Resume();
  emit Opened(true);
}

QString SoundSystem::DriverName() const {
  const char* name = ready_ ? Sdl().SDL_GetCurrentAudioDriver() : nullptr;
  return name ? QString::fromUtf8(name) : QString();
}

bool SoundSystem::IsPaused() const {
  return ready_ && Sdl().SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED;
}

int SoundSystem::ClaimChannel() {
  const int channel = claimedChannels_++;
  if (ready_) {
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
    const bool usable = settings::IsDataFile(soundFont_, settings::kSoundFontCap);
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
  if (IsPaused()) Sdl().SDL_PauseAudioDevice(device_, 0);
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
  if (!ready_ || musicPlaying_ || Sdl().Mix_Playing(-1) > 0) return;
  if (!IsPaused()) Sdl().SDL_PauseAudioDevice(device_, 1);
  closeTimer_.start();
}

void SoundSystem::CloseIfIdle() {
  if (!ready_ || musicPlaying_ || Sdl().Mix_Playing(-1) > 0 || !IsPaused()) return;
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
