#pragma once
// The audio output of the game: SDL with its mixer, and the music
// synthesizer. Every effect and music player needs it and must be destroyed
// before it.
//
// Nothing is opened at start-up. The device is opened on a worker thread
// when the first sound is asked for (an effect played, or the music
// started), as opening it can take a few hundred milliseconds with no sound
// server; the sounds asked for meanwhile start once it is open. The
// soundfont is loaded on the same thread when the music first plays, and
// kept. While nothing sounds the device is paused, and after a few quiet
// seconds it is closed, so that an idle game costs no processor time (a
// paused SDL device still wakes its thread for every buffer); the next
// sound resumes it, or opens it again.

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace quendrel::audio {

class MidiSynth;

class SoundSystem : public QObject {
  Q_OBJECT
 public:
  // The General MIDI soundfont the music is played with. It is named
  // explicitly because the system's default soundfont is a link that other
  // packages may point elsewhere.
  static constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  // How long the paused output stays open after the last sound: the effects
  // of a running game come more often than that and find it open.
  static constexpr int kCloseAfterMs = 3000;

  // Opens nothing yet.
  explicit SoundSystem(const QString& soundFont = kSoundFont);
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
  // The output is open and ready for the players.
  bool IsOpen() const { return ready_; }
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
  // Resumes the device for a sound about to start. GUI thread, output open.
  void Resume();

 signals:
  // The output has opened (or failed to): the players start the sounds
  // asked for meanwhile. Sent on the GUI thread at every opening; a
  // failure is sent once.
  void Opened(bool open);
  // The output is about to close: the players let go of what they decoded
  // for it. Sent on the GUI thread.
  void Closing();

 private:
  enum class State { Closed, Opening, Open, Failed };

  void Enqueue(std::function<void()> job);
  void RunWorker();
  void OpenDevice();  // worker thread
  void FinishOpening();
  void PauseIfIdle();
  void CloseIfIdle();
  void CloseDevice();  // worker thread
  void SchedulePauseCheck();
  static void ChannelFinishedHook(int channel);

  QString soundFont_;
  std::atomic<State> state_{State::Closed};
  bool ready_ = false;   // GUI thread: FinishOpening has run
  unsigned device_ = 0;  // the SDL device the mixer opened
  int claimedChannels_ = 0;
  bool musicPlaying_ = false;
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
