// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long starting sound keeps the GUI thread: the first effect (which
// opens the output), and each track of a play list (the first one loads the
// soundfont off the GUI thread). Also the processor time used while idle
// after an effect (the output pauses, then closes), how soon the output is
// open again for the next effect, the longest gap of the event loop while
// the tracks start and play (not counting the bench's own reading of the
// output), the processor time while they play, and, with SDL's disk
// driver, the peak level of each track and the clicks heard when the click
// is triggered at every animation step of a landing (17.28 ms apart, the
// GUI thread asleep between), with the output closed before and with it
// kept open by a running game.
//
//   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/out.raw music_start a.mid b.mid ...

#include "audio/effect_player.h"
#include "audio/music_player.h"
#include "audio/sound_system.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/times.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <thread>
#include <vector>

using namespace quendrel::audio;

namespace {

QByteArray ToneWave(int frames = 4410) {  // 0.1 s at 440 Hz, 16-bit mono
  QByteArray data;
  data.reserve(2 * frames);
  for (int i = 0; i < frames; ++i) {
    const auto s = static_cast<qint16>(8000 * std::sin(2 * std::numbers::pi * 440 * i / 44100));
    data.append(static_cast<char>(s & 0xFF)).append(static_cast<char>(s >> 8 & 0xFF));
  }
  auto le = [](quint32 v, int n) {
    QByteArray out;
    for (int i = 0; i < n; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
    return out;
  };
  return "RIFF" + le(36 + data.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(44100, 4) +
         le(88200, 4) + le(2, 2) + le(16, 2) + "data" + le(data.size(), 4) + data;
}

// Peak of the disk driver's output from `fromByte` on, as a fraction of full scale.
double PeakSince(qint64 fromByte) {
  QFile file(QFile::decodeName(qgetenv("SDL_DISKAUDIOFILE")));
  if (!file.open(QIODevice::ReadOnly) || !file.seek(fromByte)) return -1;
  const QByteArray bytes = file.readAll();
  const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
  int peak = 0;
  for (qsizetype i = 0; i < bytes.size() / 2; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak / 32767.0;
}

// Runs the event loop for a while.
void Wait(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Processor time of the whole process, all threads, in clock ticks.
long ProcessTicks() {
  tms times{};
  ::times(&times);
  return times.tms_utime + times.tms_stime;
}

// Attacks in the disk driver's output from `fromByte` on: a block of 32
// frames (0.7 ms) that reaches half the loudest peak after 3 ms below a
// third of it. A click that starts again while the last one dies away
// counts, as it is heard.
int OnsetsSince(qint64 fromByte) {
  QFile file(QFile::decodeName(qgetenv("SDL_DISKAUDIOFILE")));
  if (!file.open(QIODevice::ReadOnly) || !file.seek(fromByte)) return -1;
  const QByteArray bytes = file.readAll();
  const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
  const qsizetype count = bytes.size() / 2;
  int peak = 0;
  for (qsizetype i = 0; i < count; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  if (peak < 100) return 0;
  int onsets = 0;
  int quietBlocks = 1000;
  for (qsizetype at = 0; at < count; at += 64) {
    int block = 0;
    for (qsizetype i = at; i < std::min(count, at + 64); ++i)
      block = std::max(block, std::abs(int{samples[i]}));
    if (2 * block >= peak && quietBlocks >= 4) ++onsets;
    quietBlocks = 3 * block < peak ? quietBlocks + 1 : 0;
  }
  return onsets;
}

// A landing: the click at each of `steps` animation steps, the GUI thread
// asleep between, as the game's landing keeps it; then the output runs on.
void Landing(EffectPlayer& click, int steps) {
  for (int step = 0; step < steps; ++step) {
    if (click.IsStopped()) click.Play();
    std::this_thread::sleep_for(std::chrono::microseconds(17280));
  }
}

qint64 OutputSize() { return QFileInfo(QFile::decodeName(qgetenv("SDL_DISKAUDIOFILE"))).size(); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool disk = qgetenv("SDL_AUDIODRIVER") == "disk";
  QElapsedTimer clock;

  // The event loop's longest gap, sampled by a 1 ms timer.
  qint64 longestGap = 0;
  QElapsedTimer sinceTick;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, sinceTick.nsecsElapsed());
    sinceTick.start();
  });

  clock.start();
  SoundSystem sound;
  EffectPlayer effect(sound);
  MusicPlayer music(sound);
  QTemporaryDir dir;
  QFile wave(dir.filePath("tone.wav"));
  if (!wave.open(QIODevice::WriteOnly) || wave.write(ToneWave()) < 0) return 1;
  wave.close();
  effect.Open(wave.fileName());
  std::printf("start-up (system, players, effect file): %.2f ms\n", clock.nsecsElapsed() / 1e6);

  clock.start();
  effect.Play();
  const double playCall = clock.nsecsElapsed() / 1e6;
  while (!sound.IsOpen()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  std::printf("first effect: Play() %.3f ms on the GUI thread, output open (%s) after %.1f ms\n", playCall,
              qPrintable(sound.DriverName()), clock.nsecsElapsed() / 1e6);
  while (effect.IsPlaying()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  clock.start();
  effect.Play();
  std::printf("next effect: Play() %.3f ms\n", clock.nsecsElapsed() / 1e6);

  // Idle: past the quiet time that closes the output, then ten seconds.
  while (effect.IsPlaying()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  Wait(SoundSystem::kCloseAfterMs + 1000);
  const long ticksBefore = ProcessTicks();
  Wait(10000);
  std::printf("idle after the effects: %ld clock ticks in 10 s (%ld per second), output %s\n",
              ProcessTicks() - ticksBefore, sysconf(_SC_CLK_TCK), sound.IsOpen() ? "open" : "closed");
  clock.start();
  effect.Play();
  while (!sound.IsOpen()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  std::printf("effect after the output closed: open again and playing after %.1f ms\n",
              clock.nsecsElapsed() / 1e6);

  // A long effect (55 MB, within the size cap): what its first play after
  // an opening costs the GUI thread, and when it is heard.
  {
    QFile longWave(dir.filePath("long.wav"));
    if (!longWave.open(QIODevice::WriteOnly) || longWave.write(ToneWave(55 * 1024 * 1024 / 2)) < 0) return 1;
    longWave.close();
    EffectPlayer longEffect(sound);
    longEffect.Open(longWave.fileName());
    while (sound.IsOpen()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    clock.start();
    longEffect.Play();
    const double call = clock.nsecsElapsed() / 1e6;
    while (!sound.IsOpen() || sound.IsPaused()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    std::printf(
        "long effect (55 MB) after the output closed: Play() %.3f ms on the GUI thread, sounding after %.1f "
        "ms\n",
        call, clock.nsecsElapsed() / 1e6);
  }
  sound.SetCloseDelay(200);

  // Landings with the shipped click (or the tone when given none): after the
  // output closed, and with it kept open by a running game.
  if (disk) {
    EffectPlayer click(sound);
    const QString clickFile = qEnvironmentVariable("QUENDREL_CLICK", wave.fileName());
    click.Open(clickFile);
    constexpr int kSteps = 12;
    while (sound.IsOpen()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    Landing(click, kSteps);
    Wait(500);
    std::printf("landing of %d roll steps after the output closed: %d clicks heard\n", kSteps,
                OnsetsSince(0));
    sound.KeepOpen(true);
    Wait(SoundSystem::kCloseAfterMs + 500);
    const qint64 before = OutputSize();
    const long ticks = ProcessTicks();
    Landing(click, kSteps);
    Wait(500);
    std::printf("landing of %d roll steps with the output kept open by a game (%s): %d clicks heard\n",
                kSteps, sound.IsOpen() ? "open" : "closed", OnsetsSince(before));
    const long idleTicks = ProcessTicks();
    Wait(10000);
    std::printf("kept open by a game, no sound: %ld clock ticks in 10 s (landing: %ld)\n",
                ProcessTicks() - idleTicks, idleTicks - ticks);
    sound.KeepOpen(false);
  }

  sinceTick.start();
  ticker.start(1);
  const long musicTicks = ProcessTicks();
  QElapsedTimer musicClock;
  musicClock.start();
  double longestOpen = 0, longestPlay = 0;
  int finished = 0;
  QObject::connect(&music, &MusicPlayer::Finished, [&] { ++finished; });
  for (int i = 1; i < argc; ++i) {
    const qint64 outputBefore = disk ? OutputSize() : 0;
    const qint64 gapBefore = std::exchange(longestGap, 0);
    clock.start();
    const bool opened = music.Open(QString::fromLocal8Bit(argv[i]));
    const double openMs = clock.nsecsElapsed() / 1e6;
    clock.start();
    const bool played = opened && music.Play();
    const double playMs = clock.nsecsElapsed() / 1e6;
    longestOpen = std::max(longestOpen, openMs);
    longestPlay = std::max(longestPlay, playMs);
    QElapsedTimer track;
    track.start();
    const int finishedBefore = finished;
    while (played && finished == finishedBefore) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    std::printf("%s: Open %.3f ms, Play %.3f ms, length %.2f s, finished after %.2f s%s", argv[i], openMs,
                playMs, music.Length().count() / 1e6, track.elapsed() / 1e3, played ? "" : " (not played)");
    std::printf(", longest event-loop gap %.2f ms", longestGap / 1e6);
    longestGap = std::max(longestGap, gapBefore);
    // Reading the output holds this thread: the gap it leaves is the
    // bench's own, not the next track's.
    if (disk) std::printf(", peak %.3f", PeakSince(outputBefore));
    std::printf("\n");
    sinceTick.start();
  }
  if (argc > 1) {
    std::printf("while the tracks played: %ld clock ticks in %.1f s\n", ProcessTicks() - musicTicks,
                musicClock.elapsed() / 1e3);
  }
  std::printf("longest GUI-thread call at a track start: Open %.3f ms, Play %.3f ms\n", longestOpen,
              longestPlay);
  std::printf("longest event-loop gap while the tracks started and played: %.2f ms\n", longestGap / 1e6);
  return 0;
}
