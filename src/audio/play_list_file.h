// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// "music.ini": the play list, one path per line, in the folder of the
// player's files (settings/program_dir.h).
//
// The game writes full paths. A list whose first line is exactly "[Path]"
// holds paths relative to the data folder with "\" as separator (the form
// the game ships with); it is turned into full paths when read. The
// player's own list in that form is written back at once, so it is read in
// that form only once. Until the player has a list of their own (an
// installed game before the list is first changed), the shipped list in the
// data folder is played; it is never written.
//
// The list is read only when it is a regular file within
// files::kTextFileCap, and written atomically: a crash or a full disk
// while saving leaves the old list or the new one, never part of one.

#include <QString>
#include <QStringList>

#include <functional>

#include "files/data_file.h"

namespace quendrel::audio {

// Shows an error message to the player (a message box in the game).
using MessageSink = std::function<void(const QString& message)>;

class PlayListFile {
 public:
  static constexpr const char* kFileName = "music.ini";
  static constexpr const char* kRelativeMark = "[Path]";

  // The player's list in `folder`, the shipped one in `dataFolder` (the
  // same folder for a portable game).
  PlayListFile(const QString& folder, const QString& dataFolder, MessageSink reportError);

  const QString& Path() const { return path_; }

  // The entries in play order; a missing or unreadable file (or a folder,
  // device, FIFO or oversized file in its place) gives none, silently. The
  // player's list in the relative form is converted and saved.
  QStringList Load() const;
  // How the last Load read the file it read: a refused one is for the game
  // to report (files::RefusedFileMessage).
  const files::DataFileRead& LastRead() const { return read_; }
  const QString& LastReadPath() const { return readPath_; }

  // Writes the entries in the full-path form. A failure is reported, naming
  // the file, and gives false; the file then keeps its old contents. The
  // player's own list that Load refused is never written over (false, not
  // reported again).
  bool Save(const QStringList& entries) const;

 private:
  QStringList ToFullPaths(QStringList relativeLines) const;

  QString dataFolder_;  // with a trailing "/"
  QString path_;
  MessageSink reportError_;
  mutable files::DataFileRead read_;
  mutable QString readPath_;
};

}  // namespace quendrel::audio
