// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/audio_library.h"
#include "audio/effect_player.h"
#include "audio/midi_synth.h"
#include "audio/music_player.h"
#include "audio/sound_system.h"
#include "files/data_file.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <vector>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace quendrel::audio::test {
QByteArray OneNoteMidi(int milliseconds);  // test_files.cpp
QByteArray SilentMidi();
QByteArray ClickWave();
QByteArray Hex(std::string_view text);
QByteArray Smf(int format, int division, const QList<QByteArray>& tracks);
QByteArray SineWave(double seconds);
QByteArray DenseMidi();
QByteArray OrganNoteMidi(int milliseconds);
QByteArray WithLongHeader(const QByteArray& smf);
QByteArray WithoutEndOfTrack(const QByteArray& smf);
bool WriteFile(const QString& path, const QByteArray& bytes);
bool MakeFifo(const QString& path);
bool WriteGrown(const QString& path, const QByteArray& bytes, qint64 size);
}  // namespace quendrel::audio::test

namespace quendrel::audio {
namespace {

constexpr int kRate = 44100;
constexpr int kWaitMs = 5000;  // a generous limit for what takes a fraction of it

// The frames of the disk driver's output that carry sound.
struct SoundSpan {
  qint64 first = -1;  // frame index, -1 for silence throughout
  qint64 last = -1;
  qint64 frames = 0;  // frames written so far
  int peak = 0;       // largest magnitude of a sample
  qint64 Length() const { return first < 0 ? 0 : last - first + 1; }
};

SoundSpan ReadOutput() {
  QFile file(QFile::decodeName(qgetenv("SDL_DISKAUDIOFILE")));
  SoundSpan span;
  if (!file.open(QIODevice::ReadOnly)) return span;
  const QByteArray bytes = file.readAll();
  const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
  const qint64 count = bytes.size() / 2;
  span.frames = count / 2;
  for (qint64 i = 0; i < count; ++i) {
    span.peak = std::max(span.peak, std::abs(int{samples[i]}));
    if (std::abs(samples[i]) > 100) {
      if (span.first < 0) span.first = i / 2;
      span.last = i / 2;
    }
  }
  return span;
}

// The disk driver's output as samples (both channels interleaved).
std::vector<qint16> OutputSamples() {
  QFile file(QFile::decodeName(qgetenv("SDL_DISKAUDIOFILE")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  std::vector<qint16> samples(static_cast<std::size_t>(bytes.size() / 2));
  std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
  return samples;
}

// Attacks of a sound: a block of 32 frames (0.7 ms) that reaches half the
// loudest peak after 3 ms below a third of it. A click that starts again
// while the last one dies away counts, as it is heard.
int CountOnsets(const std::vector<qint16>& samples) {
  constexpr std::size_t kBlock = 32;
  int peak = 0;
  for (qint16 sample : samples) peak = std::max(peak, std::abs(int{sample}));
  if (peak < 100) return 0;
  int onsets = 0;
  std::size_t quietBlocks = 1000;
  for (std::size_t at = 0; at < samples.size(); at += 2 * kBlock) {
    int block = 0;
    for (std::size_t i = at; i < std::min(samples.size(), at + 2 * kBlock); ++i) {
      block = std::max(block, std::abs(int{samples[i]}));
    }
    if (2 * block >= peak && quietBlocks >= 4) ++onsets;
    quietBlocks = 3 * block < peak ? quietBlocks + 1 : 0;
  }
  return onsets;
}

// Waits until a sound has started and `after` more frames have been written
// behind the point given, so the driver's file buffer holds them.
SoundSpan WaitForOutput(qint64 afterStart, bool untilSoundEnded) {
  SoundSpan span;
  // On time-out the span read last tells the caller what was missing.
  static_cast<void>(QTest::qWaitFor(
      [&] {
        span = ReadOutput();
        if (span.first < 0) return false;
        return span.frames > (untilSoundEnded ? span.last : span.first) + afterStart;
      },
      kWaitMs));
  return span;
}

// Lets the output run on by `frames` frames while events are handled: a
// notification the audio side would send late has been sent and delivered
// by then. Returns the output read last.
SoundSpan RunOn(qint64 frames) {
  const qint64 from = ReadOutput().frames;
  SoundSpan span;
  static_cast<void>(QTest::qWaitFor(
      [&] {
        span = ReadOutput();
        return span.frames >= from + frames;
      },
      kWaitMs));
  QCoreApplication::processEvents();
  return span;
}

// A few of the driver's buffers.
constexpr qint64 kSomeBuffers = 8192;

// Each test opens the output anew, which also starts a fresh output file.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sound_ = std::make_unique<SoundSystem>();
    ASSERT_TRUE(sound_->WaitUntilOpen());
    ASSERT_EQ(sound_->DriverName(), "disk");
  }
  void TearDown() override {
    effect_.reset();
    music_.reset();
    sound_.reset();
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(test::WriteFile(path, bytes));
    return path;
  }
  EffectPlayer& Effect() {
    effect_ = std::make_unique<EffectPlayer>(*sound_);
    return *effect_;
  }
  MusicPlayer& Music() {
    music_ = std::make_unique<MusicPlayer>(*sound_);
    return *music_;
  }

  QTemporaryDir dir_;
  std::unique_ptr<SoundSystem> sound_;
  std::unique_ptr<EffectPlayer> effect_;
  std::unique_ptr<MusicPlayer> music_;
};

// --- Output ------------------------------------------------------------------

TEST(SoundSystemTest, FallsBackToTheDummyDriverWithoutADevice) {
  const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
  qputenv("SDL_AUDIODRIVER", "no-such-driver");
  {
    SoundSystem sound;
    EXPECT_TRUE(sound.WaitUntilOpen());
    EXPECT_EQ(sound.DriverName(), "dummy");
  }
  qputenv("SDL_AUDIODRIVER", driver);
}

TEST(SoundSystemTest, LeavesTheTerminationSignalsToTheProgram) {
  SoundSystem sound;
  ASSERT_TRUE(sound.WaitUntilOpen());
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
  }
}

// --- Effects -----------------------------------------------------------------

TEST_F(PlayerTest, EffectPlaysOnceAndStops) {
  EffectPlayer& effect = Effect();
  ASSERT_TRUE(effect.Open(Write("tone.wav", test::SineWave(0.3))));
  EXPECT_TRUE(effect.IsStopped());
  effect.Play();
  EXPECT_TRUE(effect.IsPlaying());
  ASSERT_TRUE(QTest::qWaitFor([&] { return effect.IsStopped(); }, kWaitMs));
  const SoundSpan span = WaitForOutput(4096, true);
  EXPECT_NEAR(span.Length(), 0.3 * kRate, 256);
}

// Start-up opens no output: the first effect opens it, off the GUI thread,
// and is heard once it is open.
TEST(SoundSystemTest, FirstEffectOpensTheOutput) {
  QTemporaryDir dir;
  SoundSystem sound;
  EffectPlayer effect(sound);
  ASSERT_TRUE(test::WriteFile(dir.filePath("tone.wav"), test::SineWave(0.3)));
  ASSERT_TRUE(effect.Open(dir.filePath("tone.wav")));
  EXPECT_FALSE(AudioLibrariesLoaded() && Sdl().SDL_WasInit(SDL_INIT_AUDIO) != 0)
      << "opened before a sound was asked for";
  effect.Play();
  EXPECT_TRUE(effect.IsPlaying()) << "a trigger while the output opens is not dropped";
  ASSERT_TRUE(QTest::qWaitFor([&] { return sound.IsOpen() && effect.IsStopped(); }, kWaitMs));
  EXPECT_NEAR(WaitForOutput(4096, true).Length(), 0.3 * kRate, 256);
}

// While nothing sounds the device is paused, so an idle game costs no time;
// the next effect resumes it at once.
TEST_F(PlayerTest, OutputPausesWhenTheEffectEndsAndResumesForTheNext) {
  EffectPlayer& effect = Effect();
  ASSERT_TRUE(effect.Open(Write("tone.wav", test::SineWave(0.2))));
  EXPECT_TRUE(sound_->IsPaused()) << "running before any sound";
  for (int round = 0; round < 2; ++round) {
    effect.Play();
    EXPECT_FALSE(sound_->IsPaused()) << round;
    ASSERT_TRUE(QTest::qWaitFor([&] { return effect.IsStopped(); }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sound_->IsPaused(); }, kWaitMs)) << round;
  }
}

// After a quiet time the output closes, which ends even the paused device's
// work; an effect or a track then opens it again and is heard in full.
TEST_F(PlayerTest, OutputClosesWhenQuietAndReopensForTheNextSound) {
  sound_->SetCloseDelay(100);
  EffectPlayer& effect = Effect();
  ASSERT_TRUE(effect.Open(Write("tone.wav", test::SineWave(0.2))));
  MusicPlayer& music = Music();
  QSignalSpy finished(&music, &MusicPlayer::Finished);
  // Over a second long, so that a play that ends by itself counts as heard.
  ASSERT_TRUE(music.Open(Write("long.mid", test::OneNoteMidi(1200))));
  ASSERT_TRUE(music.Play());
  ASSERT_TRUE(finished.wait(kWaitMs));
  QSignalSpy closing(sound_.get(), &SoundSystem::Closing);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sound_->IsOpen(); }, kWaitMs)) << round;
    EXPECT_FALSE(sound_->IsPaused());
    effect.Play();
    EXPECT_TRUE(effect.IsPlaying()) << "a trigger while the output opens again is not dropped";
    ASSERT_TRUE(QTest::qWaitFor([&] { return sound_->IsOpen() && effect.IsStopped(); }, kWaitMs));
    // Each opening starts the disk driver's file anew: it holds just this effect.
    EXPECT_NEAR(WaitForOutput(4096, true).Length(), 0.2 * kRate, 256) << round;
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sound_->IsOpen(); }, kWaitMs));
  EXPECT_EQ(closing.count(), 3);
  ASSERT_TRUE(music.Play());
  ASSERT_TRUE(finished.wait(kWaitMs));
  EXPECT_FALSE(finished.last()[1].toBool()) << "the track after a reopening failed";
  EXPECT_GT(WaitForOutput(0, false).Length(), 1.0 * kRate) << "the synthesizer was not heard";
}

// A trigger while the effect sounds neither restarts nor doubles it: the
// output holds the effect's length once, not the part already heard more.
TEST_F(PlayerTest, TriggerWhileSoundingIsDropped) {
  EffectPlayer& effect = Effect();
  ASSERT_TRUE(effect.Open(Write("tone.wav", test::SineWave(0.8))));
  effect.Play();
  WaitForOutput(8192, false);  // well into the effect
  ASSERT_TRUE(effect.IsPlaying()) << "the effect ended before the second trigger";
  effect.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return effect.IsStopped(); }, kWaitMs));
  const SoundSpan span = WaitForOutput(4096, true);
  EXPECT_NEAR(span.Length(), 0.8 * kRate, 256);
}

TEST_F(PlayerTest, EffectThatFailedToOpenDoesNothing) {
  EffectPlayer& effect = Effect();
  const QString missing = dir_.filePath("missing.wav");
  const QString notAWave = Write("noise.wav", "RIFF, but not really");
  const QString fifo = dir_.filePath("fifo.wav");
  ASSERT_TRUE(test::MakeFifo(fifo));
  const QString oversized = dir_.filePath("big.wav");  // a wave, but past the size cap
  ASSERT_TRUE(test::WriteGrown(oversized, test::SineWave(0.1), files::kWaveFileCap + 1));
  for (const QString& path : {missing, notAWave, fifo, oversized}) {
    EXPECT_FALSE(effect.Open(path)) << path.toStdString();
    EXPECT_EQ(effect.GetMode(), EffectPlayer::Mode::NotReady);
    effect.Play();
    EXPECT_FALSE(effect.IsPlaying());
  }
}

// --- Music -------------------------------------------------------------------

TEST_F(PlayerTest, TrackPlaysToItsEndWithOneNotification) {
  MusicPlayer& music = Music();
  QSignalSpy finished(&music, &MusicPlayer::Finished);
  ASSERT_TRUE(music.Open(Write("short.mid", test::OneNoteMidi(300))));
  EXPECT_EQ(music.Length(), std::chrono::milliseconds(300));
  ASSERT_TRUE(music.Play());
  EXPECT_TRUE(music.IsPlaying());
  ASSERT_TRUE(finished.wait(kWaitMs));
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_GT(WaitForOutput(0, false).Length(), 0.1 * kRate) << "the soundfont made no sound";
  RunOn(kSomeBuffers);  // room for a stray second notification
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished[0][0].toInt(), 1);
}

// A play that ends by itself with nothing heard is reported as failed: a
// list does not cycle through such tracks. A short track that sounded, and
// files that bend the format but play, are heard.
struct FailureCase {
  const char* name;
  QByteArray file;
  bool failed;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class MusicFailureTest : public PlayerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MusicFailureTest, EndTellsWhetherThePlayFailed) {
  MusicPlayer& music = Music();
  QSignalSpy finished(&music, &MusicPlayer::Finished);
  ASSERT_TRUE(music.Open(Write("track.mid", GetParam().file)));
  ASSERT_TRUE(music.Play());
  ASSERT_TRUE(finished.wait(kWaitMs));
  EXPECT_EQ(finished[0][1].toBool(), GetParam().failed);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, MusicFailureTest,
    ::testing::Values(FailureCase{"Silent", test::SilentMidi(), true},
                      FailureCase{"ShortNote", test::OneNoteMidi(150), false},
                      FailureCase{"NoteOfNoLength", test::OneNoteMidi(0), false},
                      FailureCase{"Heard", test::OneNoteMidi(1200), false},
                      FailureCase{"HeaderLongerThanSix", test::WithLongHeader(test::OneNoteMidi(1200)),
                                  false},
                      FailureCase{"NoEndOfTrack", test::WithoutEndOfTrack(test::OneNoteMidi(1200)), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The soundfont is loaded once, when the music first plays, and kept for
// every track after.
TEST_F(PlayerTest, SoundfontIsLoadedOnceWhenTheMusicFirstPlays) {
  const int loadsBefore = MidiSynth::SoundFontLoads();
  MusicPlayer& music = Music();
  EffectPlayer& effect = Effect();
  ASSERT_TRUE(effect.Open(Write("tone.wav", test::SineWave(0.1))));
  effect.Play();
  ASSERT_TRUE(music.Open(Write("short.mid", test::OneNoteMidi(200))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return effect.IsStopped(); }, kWaitMs));
  EXPECT_EQ(MidiSynth::SoundFontLoads(), loadsBefore) << "loaded while no music played";
  QSignalSpy finished(&music, &MusicPlayer::Finished);
  for (int track = 1; track <= 3; ++track) {
    ASSERT_TRUE(music.Play());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == track; }, kWaitMs)) << track;
  }
  EXPECT_EQ(MidiSynth::SoundFontLoads(), loadsBefore + 1);
}

// A track is reported once its sound has gone out, and soon after: all of
// it is in the output by then, the last bar included, and nothing of it
// comes after. Counted in frames of the output, not in time.
TEST_F(PlayerTest, TrackEndsWhenItsAudioHasBeenPlayed) {
  constexpr double kSeconds = 3.0;      // longer than the notes may ring on after the end
  constexpr qint64 kFileBuffer = 2048;  // frames the driver may not have flushed yet
  MusicPlayer& music = Music();
  QSignalSpy finished(&music, &MusicPlayer::Finished);
  ASSERT_TRUE(music.Open(Write("track.mid", test::OrganNoteMidi(3000))));
  ASSERT_TRUE(music.Play());
  ASSERT_TRUE(finished.wait(2 * kWaitMs));
  const SoundSpan atEnd = ReadOutput();
  ASSERT_GE(atEnd.first, 0) << "nothing was heard";
  EXPECT_GE(atEnd.frames + kFileBuffer, atEnd.first + kSeconds * kRate) << "reported before the end";
  EXPECT_LE(atEnd.frames, atEnd.first + (kSeconds + 1.5) * kRate) << "reported late";
  const SoundSpan later = RunOn(kSomeBuffers);
  EXPECT_GE(later.last, atEnd.first + kSeconds * kRate) << "the end of the note was cut";
  EXPECT_LE(later.last, atEnd.frames + kFileBuffer) << "sound after the report";
}

// A dense, loud General MIDI file stays below full scale, and is not made
// quiet for it.
TEST_F(PlayerTest, LoudDenseMusicDoesNotClip) {
  MusicPlayer& music = Music();
  QSignalSpy finished(&music, &MusicPlayer::Finished);
  ASSERT_TRUE(music.Open(Write("dense.mid", test::DenseMidi())));
  ASSERT_TRUE(music.Play());
  ASSERT_TRUE(finished.wait(2 * kWaitMs));
  const SoundSpan span = WaitForOutput(4096, true);
  EXPECT_LT(span.peak, 32767);
  EXPECT_GT(span.peak, 32767 / 2) << "the music was turned down too far";
}

// How the player's own commands end a play, and the notifications that
// follow: one per accepted play, never before the event loop runs.
struct EndingCase {
  const char* name;
  void (*end)(MusicPlayer& music, const QString& otherFile);
  QList<int> notified;
  bool playingAfter;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class MusicEndingTest : public PlayerTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(MusicEndingTest, EachAcceptedPlayIsNotifiedOnce) {
  MusicPlayer& music = Music();
  QSignalSpy finished(&music, &MusicPlayer::Finished);
  const QString other = Write("other.mid", test::OneNoteMidi(20000));
  ASSERT_TRUE(music.Open(Write("long.mid", test::OneNoteMidi(20000))));
  ASSERT_TRUE(music.Play());
  GetParam().end(music, other);
  EXPECT_EQ(finished.count(), 0) << "notified from within the call";
  static_cast<void>(QTest::qWaitFor([&] { return finished.count() >= GetParam().notified.size(); }, kWaitMs));
  RunOn(kSomeBuffers);  // room for a stray notification
  QList<int> notified;
  for (const auto& arguments : finished) {
    notified << arguments[0].toInt();
    EXPECT_FALSE(arguments[1].toBool()) << "a play ended on command has not failed";
  }
  EXPECT_EQ(notified, GetParam().notified);
  EXPECT_EQ(music.IsPlaying(), GetParam().playingAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, MusicEndingTest,
    ::testing::Values(EndingCase{"Stopped", [](MusicPlayer& m, const QString&) { m.Stop(); }, {1}, false},
                      EndingCase{"ReplacedByPlay",
                                 [](MusicPlayer& m, const QString&) { ASSERT_TRUE(m.Play()); },
                                 {1},
                                 true},
                      EndingCase{"ReplacedThenStopped",
                                 [](MusicPlayer& m, const QString&) {
                                   ASSERT_TRUE(m.Play());
                                   m.Stop();
                                 },
                                 {1, 2},
                                 false},
                      EndingCase{"ClosedByOpeningAnother",
                                 [](MusicPlayer& m, const QString& other) { ASSERT_TRUE(m.Open(other)); },
                                 {1},
                                 false},
                      EndingCase{"StoppedTwice",
                                 [](MusicPlayer& m, const QString&) {
                                   m.Stop();
                                   m.Stop();
                                 },
                                 {1},
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The click is triggered at every roll step of a landing, 17.28 ms apart,
// while the landing keeps the GUI thread asleep: each trigger is heard, with
// the output open, kept open by a running game past the quiet time, or
// opened again after it closed.
enum class OutputBefore { Open, KeptOpenByAGame, Closed };

std::string OutputName(OutputBefore output) {
  switch (output) {
    case OutputBefore::Open:
      return "Open";
    case OutputBefore::KeptOpenByAGame:
      return "KeptOpenByAGame";
    case OutputBefore::Closed:
      return "Closed";
  }
  return {};
}

// The disk driver runs at the pace of a real device here, so that the
// steps and the mixer's buffers keep their real proportions.
class ClickTest : public PlayerTest, public ::testing::WithParamInterface<OutputBefore> {
 protected:
  void SetUp() override {
    delay_ = qgetenv("SDL_DISKAUDIODELAY");
    qputenv("SDL_DISKAUDIODELAY", QByteArray::number(SoundSystem::kBufferFrames * 1000 / kRate));
    PlayerTest::SetUp();
  }
  void TearDown() override {
    PlayerTest::TearDown();
    qputenv("SDL_DISKAUDIODELAY", delay_);
  }
  QByteArray delay_;
};

TEST_P(ClickTest, EveryRollStepIsHeard) {
  constexpr int kSteps = 12;
  constexpr auto kRollStep = std::chrono::microseconds(17280);
  if (GetParam() != OutputBefore::Open) sound_->SetCloseDelay(50);
  EffectPlayer& click = Effect();
  ASSERT_TRUE(click.Open(Write("click.wav", test::ClickWave())));
  if (GetParam() == OutputBefore::KeptOpenByAGame) sound_->KeepOpen(true);
  click.Play();  // an earlier landing
  ASSERT_TRUE(QTest::qWaitFor([&] { return click.IsStopped() && sound_->IsPaused(); }, kWaitMs));
  QTest::qWait(300);  // past the quiet time
  if (GetParam() == OutputBefore::Closed) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sound_->IsOpen(); }, kWaitMs));
  } else {
    ASSERT_TRUE(sound_->IsOpen()) << "closed while a game ran";
  }
  sound_->SetCloseDelay(SoundSystem::kCloseAfterMs);  // open while the output is read
  const std::size_t before = OutputSamples().size();
  for (int step = 0; step < kSteps; ++step) {
    // As the game does: a click that still sounds is not started again.
    if (click.IsStopped()) click.Play();
    std::this_thread::sleep_for(kRollStep);  // the animation step, handling no events
  }
  RunOn(kSomeBuffers);
  std::vector<qint16> samples = OutputSamples();
  // A reopened output starts a new file; one kept open goes on.
  if (GetParam() != OutputBefore::Closed) samples.erase(samples.begin(), samples.begin() + before);
  EXPECT_EQ(CountOnsets(samples), kSteps);
  sound_->KeepOpen(false);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ClickTest,
                         ::testing::Values(OutputBefore::Open, OutputBefore::KeptOpenByAGame,
                                           OutputBefore::Closed),
                         [](const auto& info) { return OutputName(info.param); });

// A running game keeps the output open past the quiet time; after the game
// it closes again.
TEST_F(PlayerTest, OutputStaysOpenWhileAGameRuns) {
  sound_->SetCloseDelay(50);
  EffectPlayer& effect = Effect();
  ASSERT_TRUE(effect.Open(Write("tone.wav", test::SineWave(0.05))));
  sound_->KeepOpen(true);
  effect.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return effect.IsStopped() && sound_->IsPaused(); }, kWaitMs));
  QTest::qWait(300);
  EXPECT_TRUE(sound_->IsOpen());
  sound_->KeepOpen(false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !sound_->IsOpen(); }, kWaitMs));
}

// Switching the music off fades the track out over about 50 ms instead of
// cutting it, and the next track starts from silence: nothing of the old
// one comes back.
TEST_F(PlayerTest, StoppedTrackFadesOutAndTheNextStartsFromSilence) {
  MusicPlayer& music = Music();
  QSignalSpy finished(&music, &MusicPlayer::Finished);
  ASSERT_TRUE(music.Open(Write("organ.mid", test::OrganNoteMidi(20000))));
  ASSERT_TRUE(music.Play());
  WaitForOutput(16384, false);  // well into the note
  music.Stop();
  const std::size_t stopFrame = OutputSamples().size() / 2;
  ASSERT_TRUE(finished.wait(kWaitMs));
  ASSERT_TRUE(QTest::qWaitFor([&] { return sound_->IsPaused(); }, kWaitMs)) << "never fell silent";
  const std::vector<qint16> stopped = OutputSamples();
  const SoundSpan afterStop = ReadOutput();
  // A fade takes the organ from its level down to silence over tens of
  // milliseconds; a cut does it from one sample to the next. (The stop may
  // be in the output before the frame read at the stop: the driver writes
  // ahead of its file.)
  const auto settled = static_cast<std::size_t>(afterStop.first + 2048);
  int level = 0;
  for (std::size_t i = 2 * settled; i < 2 * (settled + 4096); ++i)
    level = std::max(level, std::abs(int{stopped[i]}));
  ASSERT_GT(level, 500) << "the organ was not heard";
  qint64 lastHalf = 0;  // the last frame at half the level or more
  for (std::size_t i = 0; i < stopped.size(); ++i) {
    if (2 * std::abs(int{stopped[i]}) >= level) lastHalf = static_cast<qint64>(i / 2);
  }
  EXPECT_GT(afterStop.last - lastHalf, 0.01 * kRate) << "cut, not faded";
  EXPECT_LT(afterStop.last, static_cast<qint64>(stopFrame) + 0.2 * kRate) << "faded too slowly";

  // A silent track after it: the output stays silent.
  const qint64 framesBefore = afterStop.frames;
  ASSERT_TRUE(music.Open(Write("silent.mid", test::SilentMidi())));
  ASSERT_TRUE(music.Play());
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 2; }, kWaitMs));
  const SoundSpan next = RunOn(kSomeBuffers);
  EXPECT_GT(next.frames, framesBefore + 0.5 * kRate) << "the silent track did not play";
  EXPECT_LE(next.last, afterStop.last) << "the stopped track's voices came back";
}

// A note that rings on long after the track's last event is heard to its
// end: the track ends when the sound has died away below -60 dBFS.
TEST_F(PlayerTest, LongReleaseIsHeardUntilItDiesAway) {
  MusicPlayer& music = Music();
  QSignalSpy finished(&music, &MusicPlayer::Finished);
  // Tubular bells, struck and released at once, with the sustain pedal down.
  const QByteArray bell = test::Smf(
      0, 1000,
      {test::Hex("00 FF 51 03 0F 42 40  00 C0 0E  00 B0 40 7F  00 90 48 7F  64 80 48 40  00 FF 2F 00")});
  ASSERT_TRUE(music.Open(Write("bell.mid", bell)));
  ASSERT_TRUE(music.Play());
  ASSERT_TRUE(finished.wait(4 * kWaitMs));
  const std::vector<qint16> samples = OutputSamples();
  const SoundSpan span = ReadOutput();
  ASSERT_GE(span.first, 0);
  // Still above -60 dBFS past the 1.35 s that a fixed second and a quarter
  // after the end let through.
  std::size_t lastAudible = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(int{samples[i]}) > 33) lastAudible = i / 2;
  }
  EXPECT_GT(static_cast<qint64>(lastAudible) - span.first, 1.45 * kRate);
  // What was cut at the end (the last 2048 frames before the report) is below -60 dBFS.
  int tail = 0;
  for (std::size_t i = samples.size() > 4096 ? samples.size() - 4096 : 0; i < samples.size(); ++i) {
    tail = std::max(tail, std::abs(int{samples[i]}));
  }
  EXPECT_LT(tail, 33) << "cut while still audible";
}

TEST_F(PlayerTest, RefusedPlayIsNotNotified) {
  MusicPlayer& music = Music();
  QSignalSpy finished(&music, &MusicPlayer::Finished);
  EXPECT_FALSE(music.Play());  // nothing open
  QByteArray truncated = test::OneNoteMidi(500);
  truncated.chop(2);
  EXPECT_FALSE(music.Open(Write("truncated.mid", truncated)));
  EXPECT_FALSE(music.Open(dir_.filePath("missing.mid")));
  EXPECT_FALSE(music.Play());
  // Timed in SMPTE frames: the synthesizer would refuse it at play.
  EXPECT_FALSE(music.Open(
      Write("smpte.mid", test::Smf(0, 0xE728, {test::Hex("00 90 3C 64  83 74 80 3C 40  00 FF 2F 00")}))));
  EXPECT_FALSE(music.Play());
  RunOn(kSomeBuffers);
  EXPECT_EQ(finished.count(), 0);
  EXPECT_EQ(music.LatestPlay(), 0);
}

}  // namespace
}  // namespace quendrel::audio
