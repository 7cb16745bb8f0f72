#include "audio/music_player.h"

#include "audio/midi_file.h"
#include "audio/sound_system.h"
#include "settings/data_file.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <climits>

namespace quendrel::audio {
namespace {

// The FluidSynth decoder ends the music about three seconds after the last
// note. The player ends it on time instead, after the length read from the
// file, with a fade that short that it is heard as the last note dying away.
constexpr int kFadeOutMs = 250;

// A play that ends by itself sooner than this after its start has not been
// heard: the decoder gave up on the file, or the track holds next to nothing.
constexpr qint64 kShortestPlayMs = 1000;

// The end timer takes its interval as an int of milliseconds.
static_assert(std::chrono::duration_cast<std::chrono::milliseconds>(kLongestMidiLength).count() <=
              INT_MAX);

}  // namespace

std::atomic<MusicPlayer*> MusicPlayer::instance_{nullptr};

MusicPlayer::MusicPlayer(SoundSystem& sound, QObject* parent) : QObject(parent), sound_(sound) {
  MusicPlayer* none = nullptr;
  const bool first = instance_.compare_exchange_strong(none, this);
  Q_ASSERT(first);
  Q_UNUSED(first);
  endTimer_.setSingleShot(true);
  endTimer_.setTimerType(Qt::PreciseTimer);
  connect(&endTimer_, &QTimer::timeout, this, &MusicPlayer::FadeOut);
  if (sound_.IsOpen()) Mix_HookMusicFinished(&MusicPlayer::MusicFinishedHook);
}

MusicPlayer::~MusicPlayer() {
  // Unhooking takes the audio lock: once it returns no hook is running.
  if (sound_.IsOpen()) Mix_HookMusicFinished(nullptr);
  instance_ = nullptr;
  hookPlay_ = 0;
  FreeMusic();
}

// Runs on the audio thread with the audio lock held, or inside a halt: it
// may only post to the GUI thread.
void MusicPlayer::MusicFinishedHook() {
  MusicPlayer* player = instance_.load();
  if (!player) return;
  const int play = player->hookPlay_.exchange(0);
  if (play == 0) return;
  QMetaObject::invokeMethod(
      player, [player, play] { player->OnMusicEnded(play); }, Qt::QueuedConnection);
}

bool MusicPlayer::Open(const QString& path) {
  EndPlay();
  FreeMusic();
  fileName_.clear();
  bytes_.clear();
  length_ = {};
  std::optional<QByteArray> read = settings::ReadDataFile(path, settings::kMidiFileCap);
  if (!read) return false;
  QByteArray bytes = *std::move(read);
  const auto info = ReadMidiFile({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size())});
  if (!info) return false;
  fileName_ = path;
  bytes_ = std::move(bytes);
  length_ = info->length;
  return true;
}

bool MusicPlayer::Play() {
  if (!sound_.IsOpen() || bytes_.isEmpty()) return false;
  EndPlay();
  // A halted Mix_Music would resume mid-song, so every play decodes anew;
  // only one is kept alive, as each holds the whole soundfont.
  FreeMusic();
  SDL_RWops* source = SDL_RWFromConstMem(bytes_.constData(), static_cast<int>(bytes_.size()));
  music_ = Mix_LoadMUS_RW(source, 1);
  if (!music_) return false;
  const int play = playCount_ + 1;
  hookPlay_ = play;  // before playing: a failure at once is reported by the hook
  if (Mix_PlayMusic(music_, 0) != 0) {
    hookPlay_ = 0;
    FreeMusic();
    return false;
  }
  playCount_ = play;
  activePlay_ = play;
  playClock_.start();
  endTimer_.start(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::min(length_, kLongestMidiLength)));
  return true;
}

void MusicPlayer::Stop() {
  EndPlay();
  FreeMusic();
}

// Ends the active play from this side (stop, replacement, new file) and
// sends its notification, as the mixer's hook stays silent or is ignored.
void MusicPlayer::EndPlay() {
  if (activePlay_ == 0) return;
  const int play = activePlay_;
  activePlay_ = 0;
  hookPlay_ = 0;
  endTimer_.stop();
  Mix_HaltMusic();
  QMetaObject::invokeMethod(this, [this, play] { emit Finished(play, false); }, Qt::QueuedConnection);
}

void MusicPlayer::OnMusicEnded(int play) {
  // A hook that raced with a stop or replacement is already accounted for.
  if (play != activePlay_) return;
  activePlay_ = 0;
  endTimer_.stop();
  FreeMusic();
  // Already on the event loop: this is the queued delivery.
  emit Finished(play, playClock_.elapsed() < kShortestPlayMs);
}

void MusicPlayer::FadeOut() {
  // The hook fires when the fade has ended; if the music has already ended,
  // its hook is on its way.
  Mix_FadeOutMusic(kFadeOutMs);
}

void MusicPlayer::FreeMusic() {
  if (!music_) return;
  Mix_FreeMusic(music_);  // halts it silently if it still plays
  music_ = nullptr;
}

}  // namespace quendrel::audio
