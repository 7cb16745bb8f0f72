// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the sounds that ship with the game, into the program folder:
//
//   make_sounds <program folder> <shipped list>
//
//   music/click.wav   a soft wooden tick, played as a ball rolls a step
//   music/menu.wav    a gentle blip, played as the pointer enters a panel button
//   music/level.wav   a bright rising arpeggio, played when the level rises
//   music/track1.mid  "Marble Morning": C major, marimba and flute over guitar
//   music/track2.mid  "Quiet Hollow": an A minor waltz for music box and harp
//   music/track3.mid  "Bright Steps": F major, vibraphone over a bouncing band
//   music.ini         the play list in the relative form, which the game turns
//                     into full paths at its first start; an existing list is
//                     kept, as the player may have edited it. The same list
//                     is also written to <shipped list>, for installing.
//
// The effects are synthesized sample by sample (16-bit mono PCM, 44100 Hz);
// the tracks are composed from the note tables below, with generated
// accompaniment, as General MIDI files. Every track begins and ends on its
// tonic so that the play list loops smoothly. Each file written is read back
// and checked.

#include "audio/midi_file.h"
#include "files/data_file.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Small deterministic randomness: the same files on every build
// ---------------------------------------------------------------------------

class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}
  // Uniform in [-1, 1).
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / (1 << 23) - 1.0;
  }
  int Jitter(int range) { return static_cast<int>(std::lround(Next() * range)); }

 private:
  std::uint32_t state_;
};

// ---------------------------------------------------------------------------
// Wave effects
// ---------------------------------------------------------------------------

constexpr int kSampleRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;

using Samples = std::vector<double>;

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kSampleRate), 0.0); }

// A partial with a short linear attack and an exponential decay, mixed into
// `out` from `start` seconds on.
void AddPartial(Samples& out, double start, double frequency, double amplitude, double attack, double decay) {
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    const double envelope = std::min(1.0, t / attack) * std::exp(-t / decay);
    out[i] += amplitude * envelope * std::sin(kTwoPi * frequency * t);
  }
}

// Scales to the given peak and fades the last milliseconds to silence, so
// the file neither clips nor ends with a step.
void Finish(Samples& samples, double peak, double fadeSeconds) {
  double loudest = 0;
  for (double s : samples) loudest = std::max(loudest, std::abs(s));
  const double gain = loudest > 0 ? peak / loudest : 0;
  const auto fade = static_cast<std::size_t>(fadeSeconds * kSampleRate);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::size_t left = samples.size() - i;
    const double tail = left < fade ? static_cast<double>(left) / fade : 1.0;
    samples[i] *= gain * tail;
  }
}

// The tick of a ball rolling over its neighbour: a dull knock of a few
// inharmonic partials, like a small wooden bead, over a breath of filtered
// noise for the contact. Soft, as it repeats many times in a row, and over
// in 16 ms, within one animation step (17.28 ms): a ball that rolls at every
// step clicks at every step, as a click is only started once the last one
// has ended.
Samples MakeClick() {
  Samples out = Silence(0.016);
  AddPartial(out, 0, 1250, 1.0, 0.0006, 0.0045);
  AddPartial(out, 0, 2710, 0.45, 0.0004, 0.003);
  AddPartial(out, 0, 4830, 0.18, 0.0003, 0.0018);
  Lcg noise(7);
  double low = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    low += 0.25 * (noise.Next() - low);  // one-pole low pass
    out[i] += 0.35 * low * std::exp(-t / 0.0015);
  }
  Finish(out, 0.30, 0.004);
  return out;
}

// A short, round blip that glides up a fifth, with a touch of its octave.
Samples MakeMenu() {
  Samples out = Silence(0.11);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double glide = 1.0 - std::exp(-t / 0.012);
    const double frequency = 880.0 * (1.0 + 0.5 * glide);
    phase += kTwoPi * frequency / kSampleRate;
    const double envelope = std::min(1.0, t / 0.004) * std::exp(-t / 0.035);
    out[i] = envelope * (std::sin(phase) + 0.12 * std::sin(2 * phase));
  }
  Finish(out, 0.28, 0.01);
  return out;
}

// C5 E5 G5 C6 E6 struck one after another like small bells, the last one
// left ringing.
Samples MakeLevel() {
  Samples out = Silence(0.62);
  const double notes[] = {523.25, 659.26, 783.99, 1046.50, 1318.51};
  const double step = 0.07;
  for (int n = 0; n < 5; ++n) {
    const double start = n * step;
    const double ring = n == 4 ? 0.22 : 0.12;
    const double level = 0.75 + 0.06 * n;
    AddPartial(out, start, notes[n], level, 0.003, ring);
    AddPartial(out, start, notes[n] * 2, level * 0.28, 0.002, ring * 0.5);
    AddPartial(out, start, notes[n] * 3, level * 0.10, 0.002, ring * 0.3);
    AddPartial(out, start, notes[n] * 4.2, level * 0.04, 0.001, ring * 0.15);  // a bell's bright edge
  }
  Finish(out, 0.50, 0.05);
  return out;
}

void Put16(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}
void Put32(std::string& out, std::uint32_t value) {
  Put16(out, static_cast<int>(value & 0xFFFF));
  Put16(out, static_cast<int>(value >> 16));
}

std::string WaveFile(const Samples& samples) {
  std::string data;
  for (double s : samples) {
    Put16(data, static_cast<int>(std::lround(std::clamp(s, -1.0, 1.0) * 32767)));
  }
  std::string file = "RIFF";
  Put32(file, static_cast<std::uint32_t>(36 + data.size()));
  file += "WAVEfmt ";
  Put32(file, 16);
  Put16(file, 1);  // PCM
  Put16(file, 1);  // mono
  Put32(file, kSampleRate);
  Put32(file, kSampleRate * 2);
  Put16(file, 2);
  Put16(file, 16);
  file += "data";
  Put32(file, static_cast<std::uint32_t>(data.size()));
  return file + data;
}

// ---------------------------------------------------------------------------
// MIDI files
// ---------------------------------------------------------------------------

constexpr int kTicksPerQuarter = 480;
constexpr int kTicksPerSixteenth = kTicksPerQuarter / 4;

// Events of one track, written in time order; at equal times note-offs come
// first so that repeated notes are not cut.
class MidiTrack {
 public:
  void Meta(std::uint32_t tick, int type, const std::string& data) {
    std::string bytes = {'\xFF', static_cast<char>(type), static_cast<char>(data.size())};
    Add(tick, 1, bytes + data);
  }
  void Tempo(std::uint32_t tick, double bpm) {
    const auto micros = static_cast<std::uint32_t>(std::lround(60e6 / bpm));
    Meta(tick, 0x51,
         {static_cast<char>(micros >> 16), static_cast<char>(micros >> 8 & 0xFF),
          static_cast<char>(micros & 0xFF)});
  }
  void Program(std::uint32_t tick, int channel, int program) {
    Add(tick, 1, {static_cast<char>(0xC0 | channel), static_cast<char>(program)});
  }
  void Control(std::uint32_t tick, int channel, int controller, int value) {
    Add(tick, 1,
        {static_cast<char>(0xB0 | channel), static_cast<char>(controller), static_cast<char>(value)});
  }
  void Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity) {
    velocity = std::clamp(velocity, 1, 127);
    Add(tick, 2, {static_cast<char>(0x90 | channel), static_cast<char>(key), static_cast<char>(velocity)});
    Add(tick + length, 0, {static_cast<char>(0x80 | channel), static_cast<char>(key), '\x40'});
  }

  std::string Chunk(std::uint32_t endTick) const {
    auto events = events_;
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string body;
    std::uint32_t now = 0;
    for (const Event& event : events) {
      PutVarLen(body, event.tick - now);
      body += event.bytes;
      now = event.tick;
    }
    PutVarLen(body, endTick > now ? endTick - now : 0);
    body += std::string("\xFF\x2F\x00", 3);
    return "MTrk" + BigEndian32(static_cast<std::uint32_t>(body.size())) + body;
  }

  static std::string BigEndian32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16 & 0xFF),
            static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)};
  }

 private:
  struct Event {
    std::uint32_t tick;
    int order;
    std::string bytes;
  };
  void Add(std::uint32_t tick, int order, std::string bytes) {
    events_.push_back({tick, order, std::move(bytes)});
  }
  static void PutVarLen(std::string& out, std::uint32_t value) {
    char groups[4];
    int count = 0;
    do {
      groups[count++] = static_cast<char>(value & 0x7F);
      value >>= 7;
    } while (value && count < 4);
    while (count > 1) out += static_cast<char>(groups[--count] | 0x80);
    out += groups[0];
  }

  std::vector<Event> events_;
};

std::string MidiFile(const std::vector<MidiTrack>& tracks, std::uint32_t endTick) {
  std::string file = "MThd" + MidiTrack::BigEndian32(6);
  file += {'\x00',
           '\x01',
           '\x00',
           static_cast<char>(tracks.size()),
           static_cast<char>(kTicksPerQuarter >> 8),
           static_cast<char>(kTicksPerQuarter & 0xFF)};
  for (const MidiTrack& track : tracks) file += track.Chunk(endTick);
  return file;
}

// ---------------------------------------------------------------------------
// Notes and chords
// ---------------------------------------------------------------------------

// "C5", "F#4", "Bb3": MIDI key, with C4 = 60.
int Key(const std::string& name) {
  static const std::map<char, int> kSteps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                             {'G', 7}, {'A', 9}, {'B', 11}};
  int key = kSteps.at(name[0]);
  std::size_t pos = 1;
  if (name[pos] == '#') key += 1, ++pos;
  if (name[pos] == 'b') key -= 1, ++pos;
  return key + 12 * (std::stoi(name.substr(pos)) + 1);
}

struct MelodyNote {
  int key;     // 0 for a rest
  int length;  // sixteenths
};

// A melody line: "E5:6 D5:2 r:4 ..." with lengths in sixteenths.
std::vector<MelodyNote> Melody(const std::string& text) {
  std::vector<MelodyNote> notes;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    const auto colon = token.find(':');
    const std::string pitch = token.substr(0, colon);
    notes.push_back({pitch == "r" ? 0 : Key(pitch), std::stoi(token.substr(colon + 1))});
  }
  return notes;
}

struct Chord {
  int root;                // pitch class
  std::vector<int> steps;  // intervals above the root
};

// "C", "Am", "Bb": major and minor triads are all the songs need.
Chord ChordOf(const std::string& name) {
  const bool minor = name.back() == 'm';
  const int root = Key(name.substr(0, minor ? name.size() - 1 : name.size()) + "0") % 12;
  return {root, minor ? std::vector<int>{0, 3, 7} : std::vector<int>{0, 4, 7}};
}

// The chord's tones in close position, the lowest at or above `floor`,
// climbing through `count` tones (past the triad they repeat an octave up).
std::vector<int> Voicing(const Chord& chord, int floor, int count) {
  int base = floor + ((chord.root - floor) % 12 + 12) % 12;
  if (base - 12 >= floor) base -= 12;
  std::vector<int> keys;
  for (int i = 0; i < count; ++i) {
    const int octave = i / static_cast<int>(chord.steps.size());
    keys.push_back(base + chord.steps[i % chord.steps.size()] + 12 * octave);
  }
  return keys;
}

// One bar: its chords, each for a number of sixteenths ("Gm:8 C:8", or "F"
// for the whole bar).
struct BarChord {
  Chord chord;
  int start;   // sixteenths from the bar's start
  int length;  // sixteenths
};

std::vector<std::vector<BarChord>> Progression(const std::string& text, int barLength) {
  std::vector<std::vector<BarChord>> bars;
  std::istringstream in(text);
  std::string bar;
  while (std::getline(in, bar, '|')) {
    std::istringstream parts(bar);
    std::string part;
    std::vector<BarChord> chords;
    int at = 0;
    while (parts >> part) {
      const auto colon = part.find(':');
      const int length = colon == std::string::npos ? barLength : std::stoi(part.substr(colon + 1));
      chords.push_back({ChordOf(part.substr(0, colon)), at, length});
      at += length;
    }
    if (!chords.empty()) bars.push_back(chords);
  }
  return bars;
}

// ---------------------------------------------------------------------------
// Songs
// ---------------------------------------------------------------------------

constexpr int kDrums = 9;  // General MIDI percussion channel

struct Voice {
  int channel;
  int program;
  int volume;  // controller 7
  int pan;     // controller 10
  int reverb;  // controller 91
};

struct Section {
  std::string chords;  // one bar between bars ("|")
  std::string melody;  // empty: accompaniment only
  int leadChannel = 0;
  int transpose = 0;  // of the melody, in semitones
  int velocity = 92;
};

// Lays the sections end to end and lets a style add the accompaniment of
// each bar. The last chord of the last section is the closing chord.
class Song {
 public:
  using BarStyle = void (*)(Song& song, std::uint32_t barTick, const std::vector<BarChord>& bar,
                            bool lastBar);

  Song(std::string title, double bpm, int beatsPerBar, std::vector<Voice> voices, BarStyle style)
      : title_(std::move(title)),
        bpm_(bpm),
        beatsPerBar_(beatsPerBar),
        voices_(std::move(voices)),
        style_(style),
        lcg_(static_cast<std::uint32_t>(title_.size() * 7919)) {
    tracks_.resize(1 + 16);
  }

  int BarLength() const { return 4 * beatsPerBar_; }  // sixteenths
  std::uint32_t Ticks(int sixteenths) const {
    return static_cast<std::uint32_t>(sixteenths) * kTicksPerSixteenth;
  }

  // A note with a little life in its loudness.
  void Play(int channel, std::uint32_t tick, std::uint32_t length, int key, int velocity) {
    tracks_[1 + channel].Note(tick, length, channel, key, velocity + lcg_.Jitter(5));
  }

  void Add(const Section& section) {
    const auto bars = Progression(section.chords, BarLength());
    for (std::size_t b = 0; b < bars.size(); ++b) {
      bars_.push_back({end_ + Ticks(BarLength()) * static_cast<std::uint32_t>(b), bars[b]});
    }
    std::uint32_t tick = end_;
    int beat = 0;
    for (const MelodyNote& note : Melody(section.melody)) {
      if (note.key) {
        // Stronger on the beat, lighter off it; slightly detached.
        const int accent = beat % BarLength() == 0 ? 8 : beat % 4 == 0 ? 3 : -4;
        Play(section.leadChannel, tick, Ticks(note.length) - kTicksPerSixteenth / 4,
             note.key + section.transpose, section.velocity + accent);
      }
      tick += Ticks(note.length);
      beat += note.length;
    }
    if (!section.melody.empty() && beat != BarLength() * static_cast<int>(bars.size())) {
      std::fprintf(stderr, "%s: a melody of %d sixteenths over %zu bars\n", title_.c_str(), beat,
                   bars.size());
      std::exit(1);
    }
    end_ += Ticks(BarLength()) * static_cast<std::uint32_t>(bars.size());
  }

  std::string File() {
    MidiTrack& conductor = tracks_[0];
    conductor.Meta(0, 0x03, title_);
    conductor.Meta(0, 0x58, {static_cast<char>(beatsPerBar_), 2, 24, 8});
    conductor.Tempo(0, bpm_);
    for (const Voice& voice : voices_) {
      MidiTrack& track = tracks_[1 + voice.channel];
      if (voice.channel != kDrums) track.Program(0, voice.channel, voice.program);
      track.Control(0, voice.channel, 7, voice.volume);
      track.Control(0, voice.channel, 10, voice.pan);
      track.Control(0, voice.channel, 91, voice.reverb);
    }
    for (std::size_t b = 0; b < bars_.size(); ++b) {
      style_(*this, bars_[b].tick, bars_[b].chords, b + 1 == bars_.size());
    }
    std::vector<MidiTrack> used = {tracks_[0]};
    for (const Voice& voice : voices_) used.push_back(tracks_[1 + voice.channel]);
    return MidiFile(used, end_);
  }

 private:
  struct Bar {
    std::uint32_t tick;
    std::vector<BarChord> chords;
  };

  std::string title_;
  double bpm_;
  int beatsPerBar_;
  std::vector<Voice> voices_;
  BarStyle style_;
  Lcg lcg_;
  std::vector<MidiTrack> tracks_;  // 0: tempo and title; 1 + n: channel n
  std::vector<Bar> bars_;
  std::uint32_t end_ = 0;
};

// --- Track 1: "Marble Morning", C major, 104 bpm -----------------------------

enum Track1 { kMarimba, kPad, kGuitar, kBass, kFlute };

void MorningBar(Song& song, std::uint32_t bar, const std::vector<BarChord>& chords, bool last) {
  for (const BarChord& c : chords) {
    const std::uint32_t at = bar + song.Ticks(c.start);
    const std::uint32_t length = song.Ticks(c.length);
    for (int key : Voicing(c.chord, 55, 3)) song.Play(kPad, at, length - 10, key, 48);
    const auto tones = Voicing(c.chord, 48, 5);
    const int bass = Voicing(c.chord, 36, 1)[0];
    if (last) {
      for (int key : tones) song.Play(kGuitar, at, length, key, 60);
      song.Play(kBass, at, length, bass, 84);
      continue;
    }
    // Guitar: eighths up and down the chord; bass: root, then the fifth.
    static const int kPattern[] = {0, 2, 3, 2, 4, 2, 3, 1};
    for (int e = 0; e < c.length / 2; ++e) {
      const int step = (c.start / 2 + e) % 8;
      song.Play(kGuitar, at + song.Ticks(2 * e), song.Ticks(2), tones[kPattern[step]], step % 2 ? 50 : 62);
    }
    for (int q = 0; q < c.length / 4; ++q) {
      const int key = q % 2 ? Voicing(c.chord, 36, 3)[2] : bass;
      song.Play(kBass, at + song.Ticks(4 * q), song.Ticks(q % 2 ? 3 : 4), key, q % 2 ? 72 : 86);
    }
  }
  if (last) {
    song.Play(kDrums, bar, song.Ticks(4), 49, 56);  // a soft crash to close
    return;
  }
  for (int e = 0; e < 8; ++e) {
    song.Play(kDrums, bar + song.Ticks(2 * e), song.Ticks(1), 42, e % 2 ? 30 : 44);
    if (e % 4 == 0) song.Play(kDrums, bar + song.Ticks(2 * e), song.Ticks(1), 36, 70);
    if (e % 4 == 2) song.Play(kDrums, bar + song.Ticks(2 * e), song.Ticks(1), 37, 50);
  }
}

std::string MarbleMorning() {
  Song song("Marble Morning", 104, 4,
            {{kMarimba, 12, 110, 64, 30},
             {kPad, 89, 64, 84, 70},
             {kGuitar, 24, 88, 44, 40},
             {kBass, 32, 100, 64, 10},
             {kFlute, 73, 92, 74, 60},
             {kDrums, 0, 72, 64, 30}},
            MorningBar);
  const std::string verse = "C | G | Am | F | C | F | G | C";
  const std::string verseTune =
      "E5:6 D5:2 C5:4 G4:4  B4:6 C5:2 D5:8  C5:6 D5:2 E5:4 A5:4  G5:4 F5:4 E5:4 D5:4 "
      "E5:6 D5:2 C5:4 E5:4  A5:6 G5:2 F5:4 A4:4  B4:4 D5:4 G5:4 F5:4  E5:12 r:4";
  const std::string bridge = "F | G | Em | Am | Dm | G | C | G";
  const std::string bridgeTune =
      "A5:4 C6:4 A5:4 F5:4  G5:6 F5:2 D5:8  E5:4 G5:4 B5:4 G5:4  A5:6 G5:2 E5:8 "
      "F5:4 E5:4 D5:4 F5:4  B5:4 A5:4 G5:4 D5:4  E5:4 G5:4 C6:4 E5:4  D5:8 G4:4 B4:4";
  song.Add({"C | G", ""});
  song.Add({verse, verseTune, kMarimba});
  song.Add({verse, verseTune, kFlute, 0, 84});
  song.Add({bridge, bridgeTune, kMarimba});
  song.Add({verse, verseTune, kMarimba});
  song.Add({"C", "C5:16"});
  return song.File();
}

// --- Track 2: "Quiet Hollow", A minor waltz, 88 bpm --------------------------

enum Track2 { kMusicBox, kStrings, kHarp, kPizzicato, kCelesta };

void HollowBar(Song& song, std::uint32_t bar, const std::vector<BarChord>& chords, bool last) {
  const BarChord& c = chords.front();
  const std::uint32_t length = song.Ticks(c.length);
  for (int key : Voicing(c.chord, 52, 3)) song.Play(kStrings, bar, length - 10, key, 42);
  song.Play(kPizzicato, bar, song.Ticks(4), Voicing(c.chord, 33, 1)[0], 88);
  const auto tones = Voicing(c.chord, 45, 6);
  if (last) {
    for (int i = 0; i < 6; ++i) {
      song.Play(kHarp, bar + song.Ticks(1) * static_cast<std::uint32_t>(i) / 2, length, tones[i], 58);
    }
    return;
  }
  // Harp: rising and falling eighths, three to a beat pair.
  static const int kPattern[] = {0, 2, 3, 4, 3, 2};
  for (int e = 0; e < 6; ++e) {
    song.Play(kHarp, bar + song.Ticks(2 * e), song.Ticks(4), tones[kPattern[e]], e == 0 ? 64 : 50);
  }
  song.Play(kPizzicato, bar + song.Ticks(8), song.Ticks(2), Voicing(c.chord, 45, 3)[2] - 12, 60);
}

std::string QuietHollow() {
  Song song("Quiet Hollow", 88, 3,
            {{kMusicBox, 10, 104, 64, 60},
             {kStrings, 48, 70, 84, 80},
             {kHarp, 46, 92, 44, 60},
             {kPizzicato, 45, 96, 60, 30},
             {kCelesta, 8, 90, 72, 70}},
            HollowBar);
  const std::string verse = "Am | F | C | G | Am | Dm | E | Am";
  const std::string verseTune =
      "E5:8 C5:4  A4:4 C5:4 F5:4  E5:6 D5:2 C5:4  D5:8 B4:4 "
      "C5:4 E5:4 A5:4  A5:6 G5:2 F5:4  E5:4 G#5:4 B5:4  A5:12";
  const std::string bridge = "F | G | C | Am | Dm | G | E | E";
  const std::string bridgeTune =
      "C6:6 A5:2 F5:4  D6:6 B5:2 G5:4  E6:4 D6:4 C6:4  B5:4 A5:4 E5:4 "
      "F5:4 A5:4 D6:4  D6:6 C6:2 B5:4  B5:4 G#5:4 E5:4  B4:12";
  song.Add({"Am | Am", ""});
  song.Add({verse, verseTune, kMusicBox});
  song.Add({bridge, bridgeTune, kMusicBox, -12, 90});
  song.Add({verse, verseTune, kCelesta, 0, 88});
  song.Add({bridge, bridgeTune, kMusicBox});
  song.Add({"Am", "A4:12"});
  return song.File();
}

// --- Track 3: "Bright Steps", F major, 116 bpm -------------------------------

enum Track3 { kVibes, kPiano, kBassGuitar, kWhistle };

void StepsBar(Song& song, std::uint32_t bar, const std::vector<BarChord>& chords, bool last) {
  for (const BarChord& c : chords) {
    const std::uint32_t at = bar + song.Ticks(c.start);
    const auto piano = Voicing(c.chord, 57, 3);
    const int root = Voicing(c.chord, 41, 1)[0];
    if (last) {
      for (int key : piano) song.Play(kPiano, at, song.Ticks(c.length), key, 66);
      song.Play(kBassGuitar, at, song.Ticks(c.length), root - 12, 90);
      continue;
    }
    // Piano on the off-beats, bass bouncing between root, octave and fifth.
    for (int q = 0; q < c.length / 4; ++q) {
      for (int key : piano) song.Play(kPiano, at + song.Ticks(4 * q + 2), song.Ticks(2) - 20, key, 56);
    }
    static const int kBassSteps[] = {0, 12, 7, 12};
    for (int e = 0; e < c.length / 2; ++e) {
      const int step = (c.start / 2 + e) % 4;
      song.Play(kBassGuitar, at + song.Ticks(2 * e), song.Ticks(2) - 30, root - 12 + kBassSteps[step],
                step == 0 ? 92 : 74);
    }
  }
  if (last) {
    song.Play(kDrums, bar, song.Ticks(4), 36, 72);
    song.Play(kDrums, bar, song.Ticks(4), 49, 50);
    return;
  }
  for (int s = 0; s < 16; ++s) {
    song.Play(kDrums, bar + song.Ticks(s), song.Ticks(1), 70, s % 4 == 2 ? 44 : s % 2 ? 24 : 34);
    if (s == 0 || s == 8 || s == 10) song.Play(kDrums, bar + song.Ticks(s), song.Ticks(1), 36, 74);
    if (s == 4 || s == 12) song.Play(kDrums, bar + song.Ticks(s), song.Ticks(1), 39, 52);
  }
}

std::string BrightSteps() {
  Song song("Bright Steps", 116, 4,
            {{kVibes, 11, 112, 64, 50},
             {kPiano, 4, 78, 40, 40},
             {kBassGuitar, 33, 100, 64, 10},
             {kWhistle, 78, 84, 84, 60},
             {kDrums, 0, 70, 64, 20}},
            StepsBar);
  const std::string verse = "F | Dm | Bb | C | F | Dm | Gm:8 C:8 | F";
  const std::string verseTune =
      "C5:2 F5:2 A5:4 G5:2 F5:2 C5:4  D5:2 F5:2 A5:4 G5:4 F5:4  D5:4 F5:4 Bb5:6 A5:2  G5:8 r:4 C5:4 "
      "C5:2 F5:2 A5:4 C6:4 A5:4  Bb5:4 A5:2 G5:2 F5:4 D5:4  G5:4 Bb5:4 E5:4 G5:4  F5:12 r:4";
  const std::string bridge = "Bb | C | Am | Dm | Gm | C | F | C";
  const std::string bridgeTune =
      "F5:4 D5:4 F5:2 G5:2 Bb5:4  A5:4 G5:4 E5:4 C5:4  E5:2 A5:2 C6:4 B5:2 A5:2 E5:4  F5:6 E5:2 D5:8 "
      "Bb4:4 D5:4 G5:4 A5:2 Bb5:2  C6:4 Bb5:4 G5:4 E5:4  A5:4 C6:4 A5:2 G5:2 F5:4  E5:4 G5:4 C5:8";
  song.Add({"F | C", ""});
  song.Add({verse, verseTune, kVibes});
  song.Add({bridge, bridgeTune, kWhistle, 0, 80});
  song.Add({verse, verseTune, kWhistle, 0, 80});
  song.Add({bridge, bridgeTune, kVibes});
  song.Add({"F", "F5:16"});
  return song.File();
}

// ---------------------------------------------------------------------------
// Writing and checking
// ---------------------------------------------------------------------------

bool WriteFile(const fs::path& path, const std::string& bytes) {
  if (quendrel::files::WriteDataFile(QFile::decodeName(path.c_str()), QByteArray::fromStdString(bytes)))
    return true;
  std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
  return false;
}

bool WriteWave(const fs::path& path, const Samples& samples) {
  double peak = 0;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  if (peak <= 0.05 || peak >= 1.0) {
    std::fprintf(stderr, "make_sounds: %s has a peak of %.3f\n", path.c_str(), peak);
    return false;
  }
  std::printf("%-28s %5.0f ms, peak %.2f\n", path.filename().c_str(), 1000.0 * samples.size() / kSampleRate,
              peak);
  return WriteFile(path, WaveFile(samples));
}

// Checks the track as the game will when it opens it.
bool WriteTrack(const fs::path& path, const std::string& bytes) {
  const auto info =
      quendrel::audio::ReadMidiFile({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  const double seconds = info ? info->length.count() / 1e6 : 0;
  if (!info || seconds < 40 || seconds > 90) {
    std::fprintf(stderr, "make_sounds: %s is not a valid track of 40 to 90 s (%.1f s)\n", path.c_str(),
                 seconds);
    return false;
  }
  std::printf("%-28s %5.1f s, %d tracks\n", path.filename().c_str(), seconds, info->trackCount);
  return WriteFile(path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_sounds <program folder> <shipped list>\n");
    return 2;
  }
  const fs::path folder = argv[1];
  const fs::path shippedList = argv[2];
  std::error_code error;
  fs::create_directories(folder / "music", error);

  const std::vector<std::string> tracks = {"track1.mid", "track2.mid", "track3.mid"};
  bool ok = WriteWave(folder / "music/click.wav", MakeClick()) &&
            WriteWave(folder / "music/menu.wav", MakeMenu()) &&
            WriteWave(folder / "music/level.wav", MakeLevel()) &&
            WriteTrack(folder / "music" / tracks[0], MarbleMorning()) &&
            WriteTrack(folder / "music" / tracks[1], QuietHollow()) &&
            WriteTrack(folder / "music" / tracks[2], BrightSteps());
  // The list as shipped, for installing; the program folder gets a copy
  // unless it has a list already (one the game has rewritten in its own form).
  std::string list = "[Path]\n";
  for (const std::string& track : tracks) list += "music\\" + track + "\n";
  ok = ok && WriteFile(shippedList, list);
  if (ok && !fs::exists(folder / "music.ini")) ok = WriteFile(folder / "music.ini", list);
  return ok ? 0 : 1;
}
