#include "audio/audio_library.h"

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <mutex>

namespace quendrel::audio {
namespace {

// The libraries by their run-time names; the mixer brings SDL and
// FluidSynth with it, but each is named so that its functions are found in it.
constexpr const char* kLibraries[] = {"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0", "libfluidsynth.so.3"};

AudioFunctions g_functions;
std::atomic<bool> g_loaded{false};

void* Find(const std::array<void*, 3>& handles, const char* name) {
  for (void* handle : handles) {
    if (void* symbol = dlsym(handle, name)) return symbol;
  }
  return nullptr;
}

bool Load() {
  std::array<void*, 3> handles{};
  for (int i = 0; i < 3; ++i) {
    // Kept loaded for the rest of the run: the mixer's thread runs in them.
    handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
    if (!handles[i]) return false;
  }
  AudioFunctions f;
  bool complete = true;
#define QUENDREL_AUDIO_RESOLVE(name)                                  \
  f.name = reinterpret_cast<decltype(&::name)>(Find(handles, #name)); \
  complete = complete && f.name != nullptr;
  QUENDREL_AUDIO_FUNCTIONS(QUENDREL_AUDIO_RESOLVE)
#undef QUENDREL_AUDIO_RESOLVE
  if (!complete) return false;
  g_functions = f;
  return true;
}

}  // namespace

bool LoadAudioLibraries() {
  static std::once_flag once;
  std::call_once(once, [] { g_loaded = Load(); });
  return g_loaded;
}

bool AudioLibrariesLoaded() { return g_loaded; }

const AudioFunctions& Sdl() { return g_functions; }

}  // namespace quendrel::audio
