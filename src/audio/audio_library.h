// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// SDL, its mixer and FluidSynth, loaded when the first sound is asked for
// rather than with the program: they bring some forty shared libraries with
// them, and loading those at every start would delay the first window. Every
// call into them goes through Sdl(), which only the sound code uses, and only
// after LoadAudioLibraries() has returned true.

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <array>
#include <string>

namespace quendrel::audio {

// clang-format off
#define QUENDREL_AUDIO_FUNCTIONS(X)                                                             \
  X(SDL_SetHint) X(SDL_SetHintWithPriority) X(SDL_InitSubSystem) X(SDL_QuitSubSystem)           \
  X(SDL_Quit) X(SDL_WasInit) X(SDL_GetCurrentAudioDriver) X(SDL_GetAudioDeviceStatus)           \
  X(SDL_PauseAudioDevice) X(SDL_RWFromConstMem) X(SDL_LoadWAV_RW) X(SDL_FreeWAV)                \
  X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_QuerySpec) X(Mix_AllocateChannels)                   \
  X(Mix_ReserveChannels) X(Mix_ChannelFinished) X(Mix_HookMusic) X(Mix_LoadWAV_RW)              \
  X(Mix_FreeChunk) X(Mix_PlayChannel) X(Mix_HaltChannel) X(Mix_Playing) X(new_fluid_settings)   \
  X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_setstr)                    \
  X(fluid_settings_setint) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)       \
  X(fluid_synth_system_reset) X(fluid_synth_all_sounds_off) X(fluid_synth_write_float) X(fluid_synth_get_active_voice_count)  \
  X(new_fluid_player) X(delete_fluid_player) X(fluid_player_add_mem) X(fluid_player_play)       \
  X(fluid_player_stop) X(fluid_player_get_status)
// clang-format on

struct AudioFunctions {
#define QUENDREL_AUDIO_POINTER(name) decltype(&::name) name = nullptr;
  QUENDREL_AUDIO_FUNCTIONS(QUENDREL_AUDIO_POINTER)
#undef QUENDREL_AUDIO_POINTER
};

// Loads the libraries once (any thread; later calls return the first
// result). False when one of them or one of its functions is missing: the
// game then plays without sound.
bool LoadAudioLibraries();

// The same with other run-time names (SDL, mixer, FluidSynth), for tests of
// what a missing library does; the first call of either counts.
bool LoadAudioLibrariesNamed(const std::array<const char*, 3>& names);

// Whether LoadAudioLibraries() has succeeded.
bool AudioLibrariesLoaded();

// Why the libraries could not be loaded (the loader's words, naming the
// library or the function missing), after LoadAudioLibraries() has returned
// false; empty when they were loaded.
std::string AudioLibraryProblem();

// The functions, valid once LoadAudioLibraries() has returned true.
const AudioFunctions& Sdl();

}  // namespace quendrel::audio
