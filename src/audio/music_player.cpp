// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/music_player.h"

#include "audio/midi_file.h"
#include "audio/midi_synth.h"
#include "audio/sound_system.h"
#include "files/data_file.h"

#include <QtEndian>

namespace quendrel::audio {
namespace {

// The synthesizer reads a header of six bytes only; a longer one (which
// the format allows for later additions) is cut to those six.
QByteArray WithShortHeader(QByteArray bytes) {
  const auto headerSize = qFromBigEndian<quint32>(bytes.constData() + 4);
  if (headerSize <= 6) return bytes;
  return bytes.left(8).replace(4, 4, QByteArray::fromHex("00000006")) + bytes.mid(8, 6) +
         bytes.mid(8 + static_cast<qsizetype>(headerSize));
}

}  // namespace

MusicPlayer::MusicPlayer(SoundSystem& sound, QObject* parent) : QObject(parent), sound_(sound) {
  // Without an output a play that was accepted while it opened cannot end
  // by itself.
  connect(&sound_, &SoundSystem::Opened, this, [this](bool open) {
    if (!open && activePlay_ != 0) OnPlayEnded(activePlay_, true);
  });
}

MusicPlayer::~MusicPlayer() {
  if (activePlay_ != 0) sound_.Synth().Stop();
  // Once this returns no report is on its way from the audio thread.
  if (listening_) sound_.Synth().SetEndListener({});
  if (activePlay_ != 0) sound_.SetMusicPlaying(false);
}

bool MusicPlayer::Open(const QString& path) {
  EndPlay();
  fileName_.clear();
  bytes_.clear();
  length_ = {};
  std::optional<QByteArray> read = files::ReadDataFile(path, files::kMidiFileCap);
  if (!read) return false;
  const auto info = ReadMidiFile(
      {reinterpret_cast<const std::uint8_t*>(read->constData()), static_cast<std::size_t>(read->size())});
  if (!info) return false;
  fileName_ = path;
  bytes_ = WithShortHeader(*std::move(read));
  length_ = info->length;
  return true;
}

bool MusicPlayer::Play() {
  if (bytes_.isEmpty() || sound_.HasFailed()) return false;
  EndPlay();
  MidiSynth& synth = sound_.Synth();
  if (!std::exchange(listening_, true)) {
    // Audio thread: only posts.
    synth.SetEndListener([this](int play, bool heard) {
      QMetaObject::invokeMethod(
          this, [this, play, heard] { OnPlayEnded(play, !heard); }, Qt::QueuedConnection);
    });
  }
  activePlay_ = ++playCount_;
  synth.Start(activePlay_, bytes_, length_);
  sound_.SetMusicPlaying(true);
  return true;
}

void MusicPlayer::Stop() { EndPlay(); }

// Ends the active play from this side (stop, replacement, new file) and
// sends its notification; the synthesizer reports nothing for it.
void MusicPlayer::EndPlay() {
  if (activePlay_ == 0) return;
  const int play = activePlay_;
  activePlay_ = 0;
  sound_.Synth().Stop();
  sound_.SetMusicPlaying(false);
  QMetaObject::invokeMethod(
      this, [this, play] { emit Finished(play, false); }, Qt::QueuedConnection);
}

void MusicPlayer::OnPlayEnded(int play, bool failed) {
  // A report that raced with a stop or replacement is already accounted for.
  if (play != activePlay_) return;
  activePlay_ = 0;
  sound_.SetMusicPlaying(false);
  // Already on the event loop: this is the queued delivery.
  emit Finished(play, failed);
}

}  // namespace quendrel::audio
