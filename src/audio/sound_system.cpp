#include "audio/sound_system.h"

#include "settings/data_file.h"

#include <QFile>

#include <SDL.h>
#include <SDL_mixer.h>

namespace quendrel::audio {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

bool OpenMixer() {
  // SDL would otherwise catch SIGINT and SIGTERM for an event loop the game
  // does not run, and the game would no longer end when told to.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
         Mix_OpenAudio(kSampleRate, AUDIO_S16LSB, kChannels, kBufferFrames) == 0;
}

// SDL_mixer keeps global state: a second system at the same time would
// close the first one's device.
bool g_systemExists = false;

}  // namespace

SoundSystem::SoundSystem(const QString& soundFont) {
  Q_ASSERT(!g_systemExists);
  g_systemExists = true;
  open_ = OpenDevice();
  if (!open_) return;
  Mix_Init(MIX_INIT_MID);
  // With no file at the given place the system default is tried. A FIFO or
  // device there would stall every play, so only a regular file is named.
  if (settings::IsDataFile(soundFont, settings::kSoundFontCap)) {
    Mix_SetSoundFonts(QFile::encodeName(soundFont).constData());
  }
}

bool SoundSystem::OpenDevice() {
  if (OpenMixer()) return true;
  // No device (or no sound server): the dummy driver consumes the mixed
  // output at the pace of a real device. The hint must override the
  // SDL_AUDIODRIVER variable, which may name the driver that just failed.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (OpenMixer()) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

SoundSystem::~SoundSystem() {
  if (open_) {
    // Closing halts everything, which would run the hooks: remove them first.
    Mix_HookMusicFinished(nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
  }
  SDL_Quit();
  g_systemExists = false;
}

QString SoundSystem::DriverName() const {
  const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? QString::fromUtf8(name) : QString();
}

int SoundSystem::ClaimChannel() {
  const int channel = claimedChannels_++;
  if (open_) {
    if (Mix_AllocateChannels(-1) < claimedChannels_) Mix_AllocateChannels(claimedChannels_);
    Mix_ReserveChannels(claimedChannels_);
  }
  return channel;
}

}  // namespace quendrel::audio
