// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Reading and writing the game's data files safely.
//
// Files from outside (settings, skins, pictures, music, language files, best
// scores) are read only when they are regular files no larger than a cap that
// fits their kind: a folder, FIFO, device or oversized file is treated like a
// missing one, and opening never blocks. Files the game writes are written
// atomically: a temporary file beside the target, then a rename, so a crash or
// a full disk leaves the old file or the new one, never half of one.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace quendrel::files {

// Size caps, by kind of file.
inline constexpr std::int64_t kIniFileCap = 4 << 20;       // settings file, skin descriptions
inline constexpr std::int64_t kTextFileCap = 4 << 20;      // language files, the music list
inline constexpr std::int64_t kPictureFileCap = 64 << 20;  // skin pictures
inline constexpr std::int64_t kMidiFileCap = 8 << 20;      // music tracks
inline constexpr std::int64_t kWaveFileCap = 64 << 20;     // sound effects
// The synthesizer reads its soundfont itself, by path, at every play; General
// MIDI soundfonts range from a few megabytes to a few hundred.
inline constexpr std::int64_t kSoundFontCap = std::int64_t{1} << 30;

enum class Oversize {
  Reject,    // a file larger than the cap is not read at all
  Truncate,  // only the first cap bytes are read
};

// The contents of the regular file at path, at most cap bytes; nullopt when
// the file is missing, is not a regular file, cannot be read, or (with
// Oversize::Reject) is larger than cap.
std::optional<QByteArray> ReadDataFile(const QString& path, std::int64_t cap,
                                       Oversize oversize = Oversize::Reject);

// What reading a data file gave, and why it gave nothing. A file that is
// there but was refused must not be written over: the player's options or
// scores may still be in it.
struct DataFileRead {
  enum Outcome {
    Read,        // bytes holds the contents
    Missing,     // nothing at the path (or a folder of it is missing)
    NotRegular,  // a folder, FIFO, device or socket stands there
    TooLarge,    // a regular file over the cap (with Oversize::Reject)
    Unreadable,  // it could not be opened or read (permissions, I/O error)
  };
  Outcome outcome = Missing;
  std::optional<QByteArray> bytes;
  QString why;  // for a refused file: the reason, in words ("it is larger than 4 MB")

  // True when something stands at the path that was not read.
  bool Refused() const { return outcome != Read && outcome != Missing; }
};

DataFileRead ReadDataFileFor(const QString& path, std::int64_t cap, Oversize oversize = Oversize::Reject);

// The report of a refused file, naming it and saying why: the game plays on
// with the defaults and leaves the file as it is.
QString RefusedFileMessage(const QString& path, const DataFileRead& read);

// True when path names a regular file of at most cap bytes (for readers that
// take a path, such as the sound library).
bool IsDataFile(const QString& path, std::int64_t cap);

// What a write does when the folder of its file is missing.
enum class MissingFolder {
  Make,  // the folder is made (the player's folders before the first save)
  Fail,  // the write fails
};

// Writes bytes to path atomically, making its folder first unless told
// otherwise; false when any step fails (the old file, if any, is then left as
// it was).
bool WriteDataFile(const QString& path, const QByteArray& bytes, MissingFolder missing = MissingFolder::Make);

}  // namespace quendrel::files
