// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/audio_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>
#include <mutex>
#include <string>

#include "quendrel/runtime_libraries.h"

namespace quendrel::audio {
namespace {

// The libraries by their run-time names (SDL, its mixer, FluidSynth); the
// mixer brings SDL and FluidSynth with it, but each is named so that its
// functions are found in it.
constexpr std::size_t kLibraryCount = std::size(kRuntimeLibraries);
static_assert(kLibraryCount == 3, "SDL, its mixer and FluidSynth");

AudioFunctions g_functions;
std::atomic<bool> g_loaded{false};
std::string g_problem;  // written once, before g_loaded

void* Find(const std::array<void*, kLibraryCount>& handles, const char* name) {
  for (void* handle : handles) {
    if (void* symbol = dlsym(handle, name)) return symbol;
  }
  return nullptr;
}

bool Load(const std::array<const char*, kLibraryCount>& names) {
  std::array<void*, kLibraryCount> handles{};
  for (std::size_t i = 0; i < kLibraryCount; ++i) {
    // Kept loaded for the rest of the run: the mixer's thread runs in them.
    handles[i] = dlopen(names[i], RTLD_NOW | RTLD_LOCAL);
    if (!handles[i]) {
      const char* why = dlerror();
      g_problem = why ? why : names[i];
      return false;
    }
  }
  AudioFunctions f;
  std::string missing;
#define QUENDREL_AUDIO_RESOLVE(name)                                  \
  f.name = reinterpret_cast<decltype(&::name)>(Find(handles, #name)); \
  if (!f.name && missing.empty()) missing = #name;
  QUENDREL_AUDIO_FUNCTIONS(QUENDREL_AUDIO_RESOLVE)
#undef QUENDREL_AUDIO_RESOLVE
  if (!missing.empty()) {
    g_problem = "the function " + missing + " is missing from the sound libraries";
    return false;
  }
  g_functions = f;
  return true;
}

std::once_flag g_once;

}  // namespace

bool LoadAudioLibraries() {
  std::call_once(g_once, [] {
    std::array<const char*, kLibraryCount> names{};
    std::copy(std::begin(kRuntimeLibraries), std::end(kRuntimeLibraries), names.begin());
    g_loaded = Load(names);
  });
  return g_loaded;
}

bool LoadAudioLibrariesNamed(const std::array<const char*, 3>& names) {
  std::call_once(g_once, [&names] { g_loaded = Load(names); });
  return g_loaded;
}

bool AudioLibrariesLoaded() { return g_loaded; }

std::string AudioLibraryProblem() {
  LoadAudioLibraries();
  return g_problem;
}

const AudioFunctions& Sdl() { return g_functions; }

}  // namespace quendrel::audio
