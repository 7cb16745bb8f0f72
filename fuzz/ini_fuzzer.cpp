// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The INI reader and the settings file: any file reads without a crash, and
// settings written back and read again are the settings that were read.
#include "fuzz_support.h"

#include "files/ini_file.h"
#include "game/game_state.h"
#include "settings/settings_file.h"

#include <tuple>

namespace quendrel::fuzz {
namespace {

using files::IniFile;
using game::TGameState;
using settings::ReadSettings;
using settings::WriteSettings;

// A text value as it reads back once written: the writer keeps a value on
// its line, so a line break inside it comes back as a blank.
std::string Written(std::string value) {
  for (char& c : value) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return value;
}

// The settings as the game uses them. The sound switches are written as
// flags, so only whether they are on survives a round trip.
auto Meaning(const TGameState& s) {
  return std::tuple(s.StartLevel, s.Rows, s.Colors, s.Fall, s.Joker, s.Preview, Written(s.Lang),
                    Written(s.Skin), s.Effects > 0, s.Music > 0, Written(s.ClickWave), Written(s.MenuWave),
                    Written(s.LevelWave), s.UseDefaultKeys, s.LeftKey, s.RightKey, s.RotateKey, s.DropKey);
}

// Reads the usual sections key by key, as a skin description is read.
void ReadEverything(const IniFile& ini) {
  for (const char* section : {"Options", "Sound", "Keys", "files", "digits"}) {
    for (const QString& key : ini.ReadSection(section)) {
      ini.ReadString(section, key, {});
      ini.ReadInteger(section, key, -1);
    }
  }
}

void Test(const QByteArray& bytes, std::span<const std::uint8_t>) {
  const QString path = ScratchDir() + quendrel::settings::kSettingsFileName;
  WriteScratchFile(path, bytes);

  ReadEverything(IniFile::FromText(QString::fromLatin1(bytes)));
  IniFile ini(path);
  ReadEverything(ini);

  TGameState read;
  ReadSettings(ini, read);
  WriteSettings(ini, read);
  Check(ini.UpdateFile(), "the settings file can be written");

  IniFile reloaded(path);
  TGameState back;
  ReadSettings(reloaded, back);
  Check(Meaning(back) == Meaning(read), "settings written and read again are the settings read");

  // Writing the same settings once more changes nothing.
  const QString once = reloaded.Text();
  WriteSettings(reloaded, back);
  Check(reloaded.Text() == once, "writing the settings read back leaves the file as it is");
}

}  // namespace

const Target kTarget{.qt = QtKind::Core, .test = Test};

}  // namespace quendrel::fuzz
