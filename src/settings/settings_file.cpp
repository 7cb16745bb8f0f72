// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include "files/text_codec.h"

#include <algorithm>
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

// A key missing from the file, or holding no number where one belongs,
// reads as the field's value in a fresh game state: the defaults are the
// game state's own.
struct Key {
  const char* section;
  const char* name;
  Form form;
  Field field;
};

// In the order the file is written.
const std::array<Key, 20> kKeys{{
    {"Options", "Level", Form::Integer, &TGameState::StartLevel},
    {"Options", "Rows", Form::Integer, &TGameState::Rows},
    {"Options", "Colors", Form::Integer, &TGameState::Colors},
    {"Options", "Fall", Form::Flag, &TGameState::Fall},
    {"Options", "Joker", Form::Flag, &TGameState::Joker},
    {"Options", "Preview", Form::Flag, &TGameState::Preview},
    {"Options", "Lang", Form::Text, &TGameState::Lang},
    {"Options", "Skin", Form::Text, &TGameState::Skin},
    {"Options", "PauseWhenLeft", Form::Flag, &TGameState::PauseWhenLeft},
    {"Sound", "Effects", Form::Count, &TGameState::Effects},
    {"Sound", "Music", Form::Count, &TGameState::Music},
    {"Sound", "Click", Form::Text, &TGameState::ClickWave},
    {"Sound", "Menu", Form::Text, &TGameState::MenuWave},
    {"Sound", "Level", Form::Text, &TGameState::LevelWave},
    {"Sound", "SoundFont", Form::Text, &TGameState::SoundFont},
    {"Keys", "UseDefaultKeys", Form::Flag, &TGameState::UseDefaultKeys},
    {"Keys", "Left", Form::Integer, &TGameState::LeftKey},
    {"Keys", "Right", Form::Integer, &TGameState::RightKey},
    {"Keys", "Rotate", Form::Integer, &TGameState::RotateKey},
    {"Keys", "Drop", Form::Integer, &TGameState::DropKey},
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

bool HasKey(const files::IniFile& ini, const QString& section, const QString& name) {
  // No default can tell a missing key from one holding it; two different ones can.
  return ini.ReadString(section, name, "a") == ini.ReadString(section, name, "b");
}
// The window's place: integers, clamped to their range when read.
struct WindowKey {
  const char* name;
  std::int32_t WindowGeometry::*field;
  std::int32_t low;
  std::int32_t high;
};

constexpr const char* kWindowSection = "Window";
const std::array<WindowKey, 5> kWindowKeys{{
    {"Left", &WindowGeometry::Left, -kMaxWindowCoordinate, kMaxWindowCoordinate},
    {"Top", &WindowGeometry::Top, -kMaxWindowCoordinate, kMaxWindowCoordinate},
    {"Width", &WindowGeometry::Width, 0, kMaxWindowCoordinate},
    {"Height", &WindowGeometry::Height, 0, kMaxWindowCoordinate},
    {"State", &WindowGeometry::State, kWindowNormal, kWindowFullScreenMaximized},
}};

}  // namespace

void ReadSettings(const files::IniFile& ini, TGameState& state) {
  const TGameState defaults;
  for (const Key& key : kKeys) {
    const QString section = QString::fromLatin1(key.section);
    const QString name = QString::fromLatin1(key.name);
    if (key.form == Form::Text) {
      const auto field = std::get<std::string TGameState::*>(key.field);
      state.*field = ini.ReadString(section, name, QString::fromStdString(defaults.*field)).toStdString();
    } else if (key.form == Form::Flag) {
      const auto field = std::get<bool TGameState::*>(key.field);
      state.*field = ini.ReadInteger(section, name, defaults.*field ? 1 : 0) != 0;
    } else {
      const auto field = std::get<std::int32_t TGameState::*>(key.field);
      state.*field = ini.ReadInteger(section, name, defaults.*field);
    }
  }
  // Balls always settle and match again until the well is stable.
  state.Fall = true;
}

void WriteSettings(files::IniFile& ini, const TGameState& values) {
  for (const Key& key : kKeys) {
    ini.WriteString(QString::fromLatin1(key.section), QString::fromLatin1(key.name),
                    WrittenValue(key, values));
  }
}

bool LanguageStored(const files::IniFile& ini) {
  const QString missing = "\n";  // no value read from a file holds a line break
  for (const Key& key : kKeys) {
    if (key.field == Field(&TGameState::Lang))
      return ini.ReadString(key.section, key.name, missing) != missing;
  }
  return false;
}

void SettingsStore::Load(const QString& path, TGameState& state) {
  path_ = path;
  read_ = files::ReadDataFileFor(path, files::kIniFileCap);
  asRead_ = read_.bytes ? files::IniFile::FromText(files::DecodeText(*read_.bytes)) : files::IniFile();
  const files::IniFile& ini = asRead_;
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
  // The window's place as read; a missing key as its default, 0.
  const WindowGeometry window = ReadWindowGeometry(ini);
  for (const WindowKey& key : kWindowKeys) {
    known_.insert(QString(kWindowSection) + u'\n' + key.name, QString::number(window.*key.field));
  }
}

SettingsStore::SaveResult SettingsStore::Save(const TGameState& values,
                                              const std::optional<WindowGeometry>& window) {
  if (path_.isEmpty() || read_.Refused()) return SaveResult::Refused;
  // The player's folder under the XDG folders does not exist before the
  // first save, and the lock goes beside the file.
  if (!QDir().mkpath(QFileInfo(path_).path())) return SaveResult::Failed;
  QLockFile lock(path_ + ".lock");
  // A lock left by a copy that died is taken over at once; one held by a
  // live copy is waited for a little, then this save goes ahead anyway.
  lock.tryLock(kLockWaitMs);

  const files::DataFileRead now = files::ReadDataFileFor(path_, files::kIniFileCap);
  if (now.Refused()) {
    read_ = now;
    return SaveResult::Refused;
  }
  files::IniFile ini = now.bytes ? files::IniFile::FromText(files::DecodeText(*now.bytes)) : files::IniFile();
  // Section, key and value of every key this save looks at.
  struct Written {
    QString section, name, value;
  };
  QList<Written> written;
  for (const Key& key : kKeys) {
    written.append(
        {QString::fromLatin1(key.section), QString::fromLatin1(key.name), WrittenValue(key, values)});
  }
  if (window) {
    for (const WindowKey& key : kWindowKeys) {
      written.append({kWindowSection, QString::fromLatin1(key.name), QString::number((*window).*key.field)});
    }
  }
  bool changed = false;
  for (const Written& key : written) {
    const bool ours = known_.value(key.section + u'\n' + key.name) != key.value;
    if (!ours && HasKey(ini, key.section, key.name)) continue;
    ini.WriteString(key.section, key.name, key.value);
    changed = true;
  }
  if (!changed) return SaveResult::Unchanged;
  if (!ini.Save(path_)) return SaveResult::Failed;
  for (const Written& key : written) known_.insert(key.section + u'\n' + key.name, key.value);
  return SaveResult::Saved;
}

WindowGeometry ReadWindowGeometry(const files::IniFile& ini) {
  WindowGeometry geometry;
  for (const WindowKey& key : kWindowKeys) {
    const std::int32_t value = ini.ReadInteger(kWindowSection, key.name, geometry.*key.field);
    geometry.*key.field = std::clamp(value, key.low, key.high);
  }
  return geometry;
}

void WriteWindowGeometry(files::IniFile& ini, const WindowGeometry& geometry) {
  for (const WindowKey& key : kWindowKeys) {
    ini.WriteString(kWindowSection, key.name, QString::number(geometry.*key.field));
  }
}

}  // namespace quendrel::settings
