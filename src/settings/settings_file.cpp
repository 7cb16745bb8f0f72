#include "settings/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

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
const std::array<Key, 20> kKeys{{
    {"Options", "Level", Form::Integer, &TGameState::StartLevel, "1"},
    {"Options", "Rows", Form::Integer, &TGameState::Rows, "1"},
    {"Options", "Colors", Form::Integer, &TGameState::Colors, "6"},
    {"Options", "Fall", Form::Flag, &TGameState::Fall, "1"},
    {"Options", "Joker", Form::Flag, &TGameState::Joker, "0"},
    {"Options", "Preview", Form::Flag, &TGameState::Preview, "0"},
    {"Options", "Lang", Form::Text, &TGameState::Lang, "0"},
    {"Options", "Skin", Form::Text, &TGameState::Skin, "Default"},
    {"Options", "PauseWhenLeft", Form::Flag, &TGameState::PauseWhenLeft, "1"},
    {"Sound", "Effects", Form::Count, &TGameState::Effects, "0"},
    {"Sound", "Music", Form::Count, &TGameState::Music, "0"},
    {"Sound", "Click", Form::Text, &TGameState::ClickWave, "music\\click.wav"},
    {"Sound", "Menu", Form::Text, &TGameState::MenuWave, "music\\menu.wav"},
    {"Sound", "Level", Form::Text, &TGameState::LevelWave, "music\\level.wav"},
    {"Sound", "SoundFont", Form::Text, &TGameState::SoundFont, ""},
    {"Keys", "UseDefaultKeys", Form::Flag, &TGameState::UseDefaultKeys, "1"},
    {"Keys", "Left", Form::Integer, &TGameState::LeftKey, "-1"},
    {"Keys", "Right", Form::Integer, &TGameState::RightKey, "-1"},
    {"Keys", "Rotate", Form::Integer, &TGameState::RotateKey, "-1"},
    {"Keys", "Drop", Form::Integer, &TGameState::DropKey, "-1"},
}};

// The key's value as the file takes it from values.
QString WrittenValue(const Key& key, const TGameState& values) {
  switch (key.form) {
    case Form::Text:
      return QString::fromStdString(values.*std::get<std::string TGameState::*>(key.field));
    case Form::Flag:
      return values.*std::get<bool TGameState::*>(key.field) ? "1" : "0";
    case Form::Count:
      return values.*std::get<std::int32_t TGameState::*>(key.field) > 0 ? "1" : "0";
    case Form::Integer:
      return QString::number(values.*std::get<std::int32_t TGameState::*>(key.field));
  }
  return {};
}

QString KnownName(const Key& key) { return QString::fromLatin1(key.section) + u'\n' + key.name; }

bool HasKey(const IniFile& ini, const QString& section, const QString& name) {
  // No default can tell a missing key from one holding it; two different ones can.
  return ini.ReadString(section, name, "a") == ini.ReadString(section, name, "b");
}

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
    ini.WriteString(QString::fromLatin1(key.section), QString::fromLatin1(key.name),
                    WrittenValue(key, values));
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

void SettingsStore::Load(const QString& path, TGameState& state) {
  path_ = path;
  read_ = ReadDataFileFor(path, kIniFileCap);
  asRead_ = read_.bytes ? IniFile::FromText(DecodeIniText(*read_.bytes)) : IniFile();
  const IniFile& ini = asRead_;
  ReadSettings(ini, state);
  known_.clear();
  for (const Key& key : kKeys) {
    const QString section = QString::fromLatin1(key.section);
    const QString name = QString::fromLatin1(key.name);
    // A missing key is known as its default: a copy that keeps the default
    // has not changed it, whatever another copy writes there.
    known_.insert(KnownName(key),
                  HasKey(ini, section, name) ? ini.ReadString(section, name, {}) : WrittenValue(key, state));
  }
}

SettingsStore::SaveResult SettingsStore::Save(const TGameState& values) {
  if (path_.isEmpty() || read_.Refused()) return SaveResult::Refused;
  // The player's folder under the XDG folders does not exist before the
  // first save, and the lock goes beside the file.
  if (!QDir().mkpath(QFileInfo(path_).path())) return SaveResult::Failed;
  QLockFile lock(path_ + ".lock");
  // A lock left by a copy that died is taken over at once; one held by a
  // live copy is waited for a little, then this save goes ahead anyway.
  lock.tryLock(kLockWaitMs);

  const DataFileRead now = ReadDataFileFor(path_, kIniFileCap);
  if (now.Refused()) {
    read_ = now;
    return SaveResult::Refused;
  }
  IniFile ini = now.bytes ? IniFile::FromText(DecodeIniText(*now.bytes)) : IniFile();
  bool changed = false;
  for (const Key& key : kKeys) {
    const QString section = QString::fromLatin1(key.section);
    const QString name = QString::fromLatin1(key.name);
    const QString value = WrittenValue(key, values);
    const bool ours = known_.value(KnownName(key)) != value;
    if (!ours && HasKey(ini, section, name)) continue;
    ini.WriteString(section, name, value);
    changed = true;
  }
  if (!changed) return SaveResult::Unchanged;
  if (!ini.Save(path_)) return SaveResult::Failed;
  for (const Key& key : kKeys) known_.insert(KnownName(key), WrittenValue(key, values));
  return SaveResult::Saved;
}

}  // namespace quendrel::settings
