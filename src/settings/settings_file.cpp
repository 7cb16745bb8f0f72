#include "settings/settings_file.h"

#include <array>
#include <variant>

namespace quendrel::settings {
namespace {

using game::TGameState;

// How a value is read and written.
enum class Form {
  Integer,  // decimal, "$" or "0x" hexadecimal when read; decimal when written
  Flag,     // read as an integer, on when not 0; written "1" or "0"
  Count,    // read as an integer (on when > 0); written as a flag
  Text,     // taken unchanged
};

using Field = std::variant<std::int32_t TGameState::*, bool TGameState::*, std::string TGameState::*>;

struct Key {
  const char* section;
  const char* name;
  Form form;
  Field field;
  const char* fallback;  // the default, as it would stand in the file
};

// In the order the file is written.
const std::array<Key, 18> kKeys{{
    {"Options", "Level", Form::Integer, &TGameState::StartLevel, "1"},
    {"Options", "Rows", Form::Integer, &TGameState::Rows, "1"},
    {"Options", "Colors", Form::Integer, &TGameState::Colors, "6"},
    {"Options", "Fall", Form::Flag, &TGameState::Fall, "1"},
    {"Options", "Joker", Form::Flag, &TGameState::Joker, "0"},
    {"Options", "Preview", Form::Flag, &TGameState::Preview, "0"},
    {"Options", "Lang", Form::Text, &TGameState::Lang, "0"},
    {"Options", "Skin", Form::Text, &TGameState::Skin, "Default"},
    {"Sound", "Effects", Form::Count, &TGameState::Effects, "0"},
    {"Sound", "Music", Form::Count, &TGameState::Music, "0"},
    {"Sound", "Click", Form::Text, &TGameState::ClickWave, "music\\click.wav"},
    {"Sound", "Menu", Form::Text, &TGameState::MenuWave, "music\\menu.wav"},
    {"Sound", "Level", Form::Text, &TGameState::LevelWave, "music\\level.wav"},
    {"Keys", "UseDefaultKeys", Form::Flag, &TGameState::UseDefaultKeys, "1"},
    {"Keys", "Left", Form::Integer, &TGameState::LeftKey, "-1"},
    {"Keys", "Right", Form::Integer, &TGameState::RightKey, "-1"},
    {"Keys", "Rotate", Form::Integer, &TGameState::RotateKey, "-1"},
    {"Keys", "Drop", Form::Integer, &TGameState::DropKey, "-1"},
}};

}  // namespace

void ReadSettings(const IniFile& ini, TGameState& state) {
  for (const Key& key : kKeys) {
    const QString section = QString::fromLatin1(key.section);
    const QString name = QString::fromLatin1(key.name);
    if (key.form == Form::Text) {
      const QString value = ini.ReadString(section, name, QString::fromLatin1(key.fallback));
      state.*std::get<std::string TGameState::*>(key.field) = value.toStdString();
      continue;
    }
    const std::int32_t value = ini.ReadInteger(section, name, QByteArray(key.fallback).toInt());
    if (key.form == Form::Flag) {
      state.*std::get<bool TGameState::*>(key.field) = value != 0;
    } else {
      state.*std::get<std::int32_t TGameState::*>(key.field) = value;
    }
  }
  // Balls always settle and match again until the well is stable.
  state.Fall = true;
}

void WriteSettings(IniFile& ini, const TGameState& values) {
  for (const Key& key : kKeys) {
    const QString section = QString::fromLatin1(key.section);
    const QString name = QString::fromLatin1(key.name);
    QString text;
    switch (key.form) {
      case Form::Text:
        text = QString::fromStdString(values.*std::get<std::string TGameState::*>(key.field));
        break;
      case Form::Flag:
        text = values.*std::get<bool TGameState::*>(key.field) ? "1" : "0";
        break;
      case Form::Count:
        text = values.*std::get<std::int32_t TGameState::*>(key.field) > 0 ? "1" : "0";
        break;
      case Form::Integer:
        text = QString::number(values.*std::get<std::int32_t TGameState::*>(key.field));
        break;
    }
    ini.WriteString(section, name, text);
  }
}

bool LanguageStored(const IniFile& ini) {
  const QString missing = "\n";  // no value read from a file holds a line break
  for (const Key& key : kKeys) {
    if (key.field == Field(&TGameState::Lang))
      return ini.ReadString(key.section, key.name, missing) != missing;
  }
  return false;
}

}  // namespace quendrel::settings
