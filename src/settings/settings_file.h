#pragma once
// The settings file "quendrel.ini": which option lives under which section
// and key, its default, and how its value is read and written.
//
//   IniFile ini(SettingsDir() + "quendrel.ini");
//   ReadSettings(ini, state);          // at start-up
//   WriteSettings(ini, values);        // at OK, Apply and shutdown
//   if (!ini.UpdateFile()) ...         // report the file that cannot be written

#include "game/game_state.h"
#include "settings/ini_file.h"

namespace quendrel::settings {

inline constexpr const char* kSettingsFileName = "quendrel.ini";

// Reads every option of the file into state, with the defaults for missing
// keys and for values that do not parse; "Fall" is always on, whatever the
// file holds. No value is range-checked here.
void ReadSettings(const IniFile& ini, game::TGameState& state);

// Writes the eighteen keys from values in the file's order (Options, Sound,
// Keys), replacing each key's line or adding it to its section.
void WriteSettings(IniFile& ini, const game::TGameState& values);

// Whether the file holds a language choice at all (English included): a
// first start has none.
bool LanguageStored(const IniFile& ini);

}  // namespace quendrel::settings
