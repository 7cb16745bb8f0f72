// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The audio output of the game: SDL with its mixer, and the music
// synthesizer. Every effect and music player needs it and must be destroyed
// before it.
//
// Nothing is opened at start-up. The device is opened on a worker thread
// when the first sound is asked for (an effect played, or the music
// started), as opening it can take a few hundred milliseconds with no sound
// server. The worker also decodes the effects, once, and starts the effects
// asked for meanwhile itself, so that they never wait for the GUI thread
// (which the landing animation keeps busy). The soundfont is loaded on the
// same thread when the music first plays, and kept. While nothing sounds the
// device is paused, and after a few quiet seconds it is closed, so that an
// idle game costs no processor time (a paused SDL device still wakes its
// thread for every buffer); the next sound resumes it, or opens it again.
// While a game runs the output stays open (KeepOpen), so the effects of play
// never wait for an opening.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace quendrel::audio {

class MidiSynth;

// An effect as the worker and the GUI thread share it: the wave file, and
// the sound decoded from it for the output, kept across closings of the
// output for as long as the output's format stays the same.
struct EffectSound {
  std::mutex mutex;  // guards everything below
  int channel = -1;
  QByteArray bytes;            // the wave file; empty when none is open
  Mix_Chunk* chunk = nullptr;  // decoded on the worker
  std::uint64_t format = 0;    // of the output the chunk was decoded for
  bool pending = false;        // asked for before it was decoded or the output open
  std::int64_t lengthNs = 0;   // playing time of the decoded sound
  std::int64_t startedNs = 0;  // steady clock at the last trigger
  bool failed = false;         // the mixer could not decode the file
};

// The General MIDI soundfont to play music with: `configured` (the
// settings' choice) when it is a regular file within the soundfont cap, else
// the first such file of the standard places (`standard`: the system's
// default soundfont, then the one the game is shipped with), "" when none is.
QString FindSoundFont(const QString& configured = {});
QString FindSoundFont(const QString& configured, const QStringList& standard);
// The standard places, in the order they are looked at.
QStringList StandardSoundFonts();

// What keeps sound or music off, told once each (SoundSystem::Problem).
enum class SoundProblem {
  Libraries,  // a sound library could not be loaded: no sound at all
  SoundFont,  // no soundfont: no music
};

class SoundSystem : public QObject {
  Q_OBJECT
 public:
  // How long the paused output stays open after the last sound: the effects
  // of a running game come more often than that and find it open.
  static constexpr int kCloseAfterMs = 3000;
  // Frames mixed at a time: about 11.6 ms, less than the 17.28 ms of an
  // animation step, so that each step's click starts in a buffer of its own.
  static constexpr int kBufferFrames = 512;

  // Opens nothing yet. The music will play with `soundFont` (see FindSoundFont).
  explicit SoundSystem(const QString& soundFont = FindSoundFont());

  // The soundfont the settings name ("" for none): taken when usable, else
  // the standard places are looked at again. Before the music first plays.
  void UseSoundFont(const QString& configured);
  const QString& SoundFont() const { return soundFont_; }
  // Waits for the worker, unhooks the notifications, halts everything and
  // closes SDL.
  ~SoundSystem() override;

  // Starts opening the output (44100 Hz, 16-bit stereo) on the worker
  // thread, if that has not begun or it has been closed since. With no usable sound device, as on a
  // build server, SDL's silent "dummy" driver is opened instead, so that
  // playing, timing and notifications behave as with a device.
  void Request();
  // Requests the output and waits until the opening has ended. For tests
  // and tools; the game never waits.
  bool WaitUntilOpen();
  // The output is open and ready for the players (also when the worker has
  // opened it and the GUI thread has not yet heard of it).
  bool IsOpen() const { return state_ == State::Open; }
  // The opening has ended without an output, not even the dummy one.
  bool HasFailed() const { return state_ == State::Failed; }
  // The SDL audio driver in use, such as "pulseaudio", "alsa", "dummy" or "disk".
  QString DriverName() const;
  // The device is open and paused, as it is while nothing sounds.
  bool IsPaused() const;
  // The quiet time after which the paused output is closed (tests shorten it).
  void SetCloseDelay(int milliseconds) { closeTimer_.setInterval(milliseconds); }

  // Hands out a mixing channel of its own to each effect player. Reserved
  // channels are never taken by anyone else, so an effect is only ever cut
  // short by its own player.
  int ClaimChannel();

  // The music synthesizer, created on first use with its soundfont loading
  // on the worker thread; the output is requested too.
  MidiSynth& Synth();

  // Keeps the device running while the music plays (`on`), and lets it
  // pause after. Called by the music player at the start and end of a play.
  void SetMusicPlaying(bool on);
  // Resumes the device for a sound about to start. Any thread, output open.
  void Resume();

  // Keeps the output open, and opens it now, while a game runs (`on`), so
  // that no effect of play waits for an opening; after, it closes again
  // when quiet. GUI thread.
  void KeepOpen(bool on);
  bool KeptOpen() const { return keepOpen_; }

  // The effect players' sounds. GUI thread.
  void AddEffect(std::shared_ptr<EffectSound> effect);
  void RemoveEffect(const std::shared_ptr<EffectSound>& effect);
  // Decodes the effect on the worker if the output is open and it is not
  // decoded yet, then starts it if it was asked for meanwhile.
  void PrepareEffect(const std::shared_ptr<EffectSound>& effect);
  // Starts a decoded effect on its channel; the effect's mutex is held. Its
  // playing time counts from the trigger (EffectSound::startedNs), also
  // when it starts later, so that a click that waited for the opening does
  // not swallow the next step's click.
  void StartEffect(EffectSound& effect);
  // The format of the open output, as the effects record it.
  std::uint64_t Format() const { return format_; }

 signals:
  // The output has opened (or failed to): the players start the sounds
  // asked for meanwhile. Sent on the GUI thread at every opening; a
  // failure is sent once.
  void Opened(bool open);
  // The output is about to close after a quiet time (the decoded effects are
  // kept for the next opening). Sent on the GUI thread.
  void Closing();
  // Sound or music is off for good, and why: the library's or the
  // soundfont's name and what went wrong. Sent once each, on the GUI thread.
  void Problem(quendrel::audio::SoundProblem problem, const QString& detail);

 private:
  enum class State { Closed, Opening, Open, Failed };

  void Enqueue(std::function<void()> job);
  void RunWorker();
  void OpenDevice();                                                // worker thread
  void SetUpMixer();                                                // worker thread, once the mixer is open
  void PrepareAll();                                                // worker thread
  void DecodeAndStart(const std::shared_ptr<EffectSound>& effect);  // worker thread
  void FinishOpening();
  void PauseIfIdle();
  void CloseIfIdle();
  void CloseDevice();  // worker thread; the effects stay decoded
  void SchedulePauseCheck();
  static void ChannelFinishedHook(int channel);

  // Sends Problem from any thread, once for each kind.
  void Report(SoundProblem problem, const QString& detail);

  QString soundFont_;
  std::array<bool, 2> reported_{};  // GUI thread
  std::atomic<State> state_{State::Closed};
  bool ready_ = false;  // GUI thread: FinishOpening has run
  std::atomic<unsigned> device_{0};
  bool mixerOpen_ = false;  // worker, or after it has ended  // the SDL device the mixer opened
  std::atomic<int> claimedChannels_{0};
  std::atomic<std::uint64_t> format_{0};  // the open output's format, as one number
  bool musicPlaying_ = false;
  bool keepOpen_ = false;
  std::vector<std::shared_ptr<EffectSound>> effects_;  // guarded by mutex_
  std::mutex deviceMutex_;                             // pausing and starting do not cross
  bool pauseCheckQueued_ = false;
  bool failureSent_ = false;
  std::unique_ptr<MidiSynth> synth_;
  bool synthHooked_ = false;  // worker thread: the synthesizer feeds the mixer
  QTimer closeTimer_;

  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool quit_ = false;
};

}  // namespace quendrel::audio
