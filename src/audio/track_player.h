// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the play list needs from a music player: open a file, then play it.
// The music player implements it; tests use a fake that needs no sound.

#include <QString>

namespace quendrel::audio {

class TrackPlayer {
 public:
  virtual ~TrackPlayer() = default;
  // Prepares the file for playing; false when it is missing or not playable.
  virtual bool Open(const QString& path) = 0;
  // Starts the opened file. An accepted play reports its end once, however
  // it ends; a refused play (false) reports nothing.
  virtual bool Play() = 0;
};

}  // namespace quendrel::audio
