// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The music synthesizer: one FluidSynth instance for the whole run, with its
// soundfont loaded once, off the GUI thread, when the music first plays.
// Tracks are rendered into the mixer's output in its audio callback from the
// file's bytes in memory, so that starting one never waits for a soundfont,
// a file or the audio thread.
//
// A track ends when its audio has been heard: the player has sent its last
// event and the notes have died away below -60 dBFS (those still ringing
// after kLongestReleaseSeconds are faded out). The end is reported from the audio
// callback that follows the last sound, so the sound has been handed to the
// device by then. A track that is stopped or replaced fades out over
// kStopFade; its voices are then silenced and the synthesizer's effects
// flushed, so the next track starts from silence.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

namespace quendrel::audio {

class MidiSynth {
 public:
  // Called on the audio thread when a play has ended by itself; `heard` is
  // false when nothing of it was heard (the synthesizer could not read the
  // file, or the track holds no sound above -60 dBFS). It may only post.
  using EndListener = std::function<void(int play, bool heard)>;

  // The synthesizer's gain: FluidSynth's own default, raised by what real
  // General MIDI files leave free below the ceiling (see the README).
  static constexpr double kGain = 0.25;
  // Peak level the music is kept under, as a fraction of full scale. At the
  // gain above, music does not come near it; a guard with a short look-ahead
  // turns a rare louder passage down smoothly before it would pass.
  static constexpr float kCeiling = 0.89f;  // -1 dBFS
  static constexpr double kLookAheadSeconds = 0.003;
  // Below this level (-60 dBFS) a track's sound has died away.
  static constexpr float kSilence = 0.001f;
  // How long a track's notes may ring on after its last event at most.
  static constexpr double kLongestReleaseSeconds = 8.0;
  // The fade of a track that is stopped, replaced, or rings on too long.
  static constexpr double kStopFadeSeconds = 0.05;

  MidiSynth() = default;
  // The mixer's hook must be removed first.
  ~MidiSynth();
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;

  // Creates the synthesizer for the mixer's output and loads the soundfont
  // (none when empty: the plays then fail); takes up to half a second. Runs once, on the sound system's
  // worker thread; plays asked for meanwhile wait, and fail if it fails.
  void Load(const QString& soundFont, int sampleRate, int channels);
  // Soundfont loads in this process so far, by any synthesizer.
  static int SoundFontLoads() { return soundFontLoads_.load(); }

  // GUI thread. Starts a track from its file's bytes, replacing the one
  // playing; `play` names it in the end report, `length` is its playing
  // time (see ReadMidiFile). Never blocks for more than a hand-over.
  void Start(int play, const QByteArray& midi, std::chrono::microseconds length);
  // Silences the track playing, without an end report.
  void Stop();
  void SetEndListener(EndListener listener);
  // Nothing sounds: no track plays, and one stopped has faded out. Any thread.
  bool IsSilent() const { return silent_; }

  // The mixer's music hook (Mix_HookMusic): audio thread, audio lock held.
  static void Hook(void* synth, std::uint8_t* stream, int bytes);

 private:
  enum class LoadState { Loading, Ready, Failed };
  enum class Phase { Idle, Playing, Release, Fading, Ended };
  struct Command {
    int play = 0;  // 0: stop
    QByteArray midi;
    std::chrono::microseconds length{0};
  };

  // Audio thread.
  void Mix(std::int16_t* out, int frames);
  void TakeCommand();
  void Begin(const Command& command);
  void EndPlayer();
  void Render(std::int16_t* out, int frames);
  // Render's steps: the synthesizer's block, guarded, faded and written out
  // (returning its peak), then the phase the frames played lead to.
  float WriteBlock(std::int16_t* out, int frames);
  void Advance(int frames, float blockPeak);
  void Limit(float& l, float& r);
  void StartFade(bool thenReport);
  void Report(int play, bool heard);

  std::atomic<LoadState> loadState_{LoadState::Loading};
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  int sampleRate_ = 44100;
  int channels_ = 2;

  std::mutex mutex_;  // guards the two below; never held while rendering
  std::optional<Command> pending_;
  EndListener listener_;

  // Audio thread only.
  fluid_player_t* player_ = nullptr;
  Phase phase_ = Phase::Idle;
  int play_ = 0;
  std::int64_t lengthFrames_ = 0;
  std::int64_t playedFrames_ = 0;   // until the player sent its last event
  std::int64_t releaseFrames_ = 0;  // since then
  std::int64_t quietFrames_ = 0;    // in a row below kSilence, in the release
  float peak_ = 0;                  // of the play so far
  float fadeGain_ = 1;
  float fadeStep_ = 0;
  bool reportAfterFade_ = false;  // the fade ends the track itself (not a stop)
  std::atomic<bool> silent_{true};
  std::vector<float> left_, right_;
  // The look-ahead guard, over lookAhead_ frames: the delayed samples, the
  // gain each newer sample allows, the running minima of those, averaged,
  // and the gain given back slowly after a loud passage.
  std::size_t lookAhead_ = 1;
  std::int64_t guardCount_ = 0;
  std::vector<float> delayLeft_, delayRight_, allowed_, minima_;
  double minimaSum_ = 0;
  float guardGain_ = 1;
  void ResetGuard();

  static std::atomic<int> soundFontLoads_;
};

}  // namespace quendrel::audio
