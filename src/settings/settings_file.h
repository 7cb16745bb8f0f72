// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The settings file "quendrel.ini": which option lives under which section
// and key, its default, and how its value is read and written.
//
//   SettingsStore store;
//   store.Load(SettingsDir() + "quendrel.ini", state);  // at start-up
//   if (store.Refused()) ...       // report RefusedFileMessage(store.Path(), store.LastRead())
//   store.Save(values);            // after every change and at shutdown: Failed is reported
//
// ReadSettings and WriteSettings do the reading and writing of all keys on
// an IniFile of their own.

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

#include "files/data_file.h"
#include "files/ini_file.h"
#include "game/game_state.h"

namespace quendrel::settings {

inline constexpr const char* kSettingsFileName = "quendrel.ini";

// Reads every option of the file into state, with the defaults for missing
// keys and for values that do not parse; "Fall" is always on, whatever the
// file holds. No value is range-checked here.
void ReadSettings(const files::IniFile& ini, game::TGameState& state);

// Writes the eighteen keys from values in the file's order (Options, Sound,
// Keys), replacing each key's line or adding it to its section.
void WriteSettings(files::IniFile& ini, const game::TGameState& values);

// Whether the file holds a language choice at all (English included): a
// first start has none.
bool LanguageStored(const files::IniFile& ini);

// The game window's place, section [Window]: where it lies when shown
// normally (its frame's top-left corner and its size without the frame, in
// the desktop's logical pixels) and whether it is maximised or full screen.
struct WindowGeometry {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;  // 0: no place remembered
  std::int32_t Height = 0;
  std::int32_t State = 0;  // kWindowNormal ... kWindowFullScreenMaximized
};
inline constexpr std::int32_t kWindowNormal = 0;
inline constexpr std::int32_t kWindowMaximized = 1;
inline constexpr std::int32_t kWindowFullScreen = 2;  // bit: full screen; with bit 1 maximised under it
inline constexpr std::int32_t kWindowFullScreenMaximized = 3;
// The largest coordinate or size a place may have.
inline constexpr std::int32_t kMaxWindowCoordinate = 100000;

// Reads the window's place, each value clamped to its range (a negative or
// missing size reads as 0, "no place").
WindowGeometry ReadWindowGeometry(const files::IniFile& ini);
// Writes the five keys of [Window].
void WriteWindowGeometry(files::IniFile& ini, const WindowGeometry& geometry);

// The settings file of a running game, shared with any other copy of the
// game running at the same time.
//
// It remembers each key's value as read (or as last saved). A save takes a
// lock beside the file ("quendrel.ini.lock"), reads the file again and writes
// back only the keys whose value this copy changed since, and the keys the
// file lacks, so another copy's changes to other keys stay. A file that is
// there but was refused when read (too large, not a regular file,
// unreadable) is never written over.
class SettingsStore {
 public:
  enum class SaveResult {
    Saved,      // the changed keys are on disk
    Unchanged,  // nothing to write: the file already holds this copy's values
    Refused,    // the file was refused when read and is left alone
    Failed,     // it could not be written; the old file stays
  };

  // Reads the file at path into state (ReadSettings); a missing or refused
  // file gives the defaults.
  void Load(const QString& path, game::TGameState& state);
  // Writes what changed since the last read or save, merged as above; with
  // a window's place, its keys too, in the same way.
  SaveResult Save(const game::TGameState& values, const std::optional<WindowGeometry>& window = std::nullopt);

  const QString& Path() const { return path_; }
  // How the file was read at Load (or, after a save found it refused, then).
  const files::DataFileRead& LastRead() const { return read_; }
  bool Refused() const { return read_.Refused(); }
  // The file as Load read it (empty when missing or refused).
  const files::IniFile& AsRead() const { return asRead_; }

  // How long a save waits for another copy's lock before it writes anyway.
  static constexpr int kLockWaitMs = 2000;

 private:
  QString path_;
  files::DataFileRead read_;
  files::IniFile asRead_;
  // "Section\nKey" to the value as read (the default for a missing key) or
  // as last saved.
  QHash<QString, QString> known_;
};
}  // namespace quendrel::settings
