// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the game finds what it ships and keeps what the player makes.
//
// A portable folder (the executable with its data beside it) that the player
// may write to keeps everything in it: quendrel.ini, quendrel.bs and
// music.ini beside the executable, as the game always did. An installed game
// (the executable in a "bin" folder, its data in the install's data folder)
// or a folder it may not write to keeps the player's files in the XDG
// folders instead: quendrel.ini in $XDG_CONFIG_HOME/quendrel/, quendrel.bs
// and music.ini in $XDG_DATA_HOME/quendrel/ (by default ~/.config and
// ~/.local/share). The choice is made once, at start.

#include <QString>

namespace quendrel::settings {

// The folder of the skins in the data folder.
inline constexpr const char* kSkinsFolder = "skins";

// Every folder with a trailing separator.
struct Places {
  QString data;      // the shipped files: skins, lang, music, the help page, the shipped play list
  QString settings;  // quendrel.ini
  QString state;     // quendrel.bs and music.ini
  bool portable = false;
};

// What the choice depends on, gathered from the system by GamePlaces().
struct PlaceFacts {
  QString programDir;  // the executable's folder
  bool programDirWritable = false;
  bool dataBesideProgram = false;  // the shipped skins are in the program folder
  QString installedData;           // the install's data folder, empty when there is none
  QString configHome;              // $XDG_CONFIG_HOME or its default
  QString dataHome;                // $XDG_DATA_HOME or its default
};

Places ChoosePlaces(const PlaceFacts& facts);

// The places of this run, chosen at the first call.
const Places& GamePlaces();
// Makes `folder` a portable program folder for everything (tests use
// scratch folders); an empty folder returns to the chosen places.
void SetProgramDir(const QString& folder);

// Shorthands for the places of this run.
inline QString DataDir() { return GamePlaces().data; }
inline QString SettingsDir() { return GamePlaces().settings; }
inline QString StateDir() { return GamePlaces().state; }
inline QString SkinsDir() { return DataDir() + kSkinsFolder; }

// A stored path relative to the data folder, with "\" as its separator, as
// a path of this system.
QString ProgramPath(const QString& storedPath);

// ProgramPath of a path the player did not choose in a dialog (a sound
// effect of the settings file): "" unless it lies in the program folder or
// one of the places of this run, so a settings file cannot make the game
// open files elsewhere (see files/safe_name.h).
QString GameFilePath(const QString& storedPath);

}  // namespace quendrel::settings
