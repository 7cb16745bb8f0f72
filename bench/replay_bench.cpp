// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What recording costs and how fast a recorded game plays again, headless:
// a tick of a recorded game, a key recorded, the memory a recording takes
// per hour of play, and seeking to a landing of a half-hour game (replaying
// up to it with the animation waits skipped).
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "game/game_recording.h"
#include "game/key_commands.h"
#include "game/replay.h"
#include "golden_replays.h"

namespace {

using namespace quendrel;

// The robot's half-hour game with three colours (it survives that long).
const game::GameRecording& HalfHourGame() {
  static const game::GameRecording r = game::testing::PlayRobotGame(34, 1, 3, false, true, 30 * 60'000);
  return r;
}

// A tick of a game that is being recorded: the recording compares the
// options with what it last saw, and counts the tick.
void BM_RecordedTick(benchmark::State& state) {
  game::SilentHost host;
  game::SeededRandom random(7);
  game::Game g(host, random);
  g.GameState.Rows = 0;
  g.StartStop1Click();
  for (auto _ : state) {
    g.Timer1Timer();
    if (g.TripleY >= 400) g.TripleY = 0;
  }
}
BENCHMARK(BM_RecordedTick);

// The same tick with nothing recorded (the game stopped, the triple still
// moved by the tick): the floor of the one above.
void BM_UnrecordedTick(benchmark::State& state) {
  game::SilentHost host;
  game::SeededRandom random(7);
  game::Game g(host, random);
  g.GameState.Rows = 0;
  g.StartStop1Click();
  g.GameStop();
  for (auto _ : state) {
    g.Timer1Timer();
    if (g.TripleY >= 400) g.TripleY = 0;
  }
}
BENCHMARK(BM_UnrecordedTick);

// A key that acts, recorded.
void BM_RecordedKey(benchmark::State& state) {
  game::SilentHost host;
  game::SeededRandom random(7);
  game::Game g(host, random);
  g.GameState.Rows = 0;
  g.StartStop1Click();
  for (auto _ : state) g.FormKeyDown(game::vk::kDown);
  state.counters["inputs"] = static_cast<double>(g.Recording().inputs.size());
}
BENCHMARK(BM_RecordedKey);

// The memory a recording takes per hour of play, in the game and encoded.
void BM_RecordingMemoryPerHour(benchmark::State& state) {
  const game::GameRecording& r = HalfHourGame();
  std::size_t encoded = 0;
  for (auto _ : state) {
    encoded = game::EncodeRecording(r).size();
    benchmark::DoNotOptimize(encoded);
  }
  // The game's time in play, replayed.
  game::SilentHost host;
  game::SeededRandom random(0);
  game::Game g(host, random);
  game::ReplaySource replay(r);
  replay.Start(g);
  while (!replay.Ended(g)) replay.Tick(g);
  const double hours = static_cast<double>(g.GameState.PlayedMs) / 3'600'000.0;
  state.counters["minutes_played"] = hours * 60;
  state.counters["inputs_per_hour"] = static_cast<double>(r.inputs.size()) / hours;
  state.counters["bytes_in_memory_per_hour"] =
      static_cast<double>(r.inputs.size() * sizeof(game::RecordedInput)) / hours;
  state.counters["bytes_encoded_per_hour"] = static_cast<double>(encoded) / hours;
}
BENCHMARK(BM_RecordingMemoryPerHour)->Unit(benchmark::kMicrosecond);

// Seeking to a landing of the half-hour game: the middle one and the last.
void BM_SeekToLanding(benchmark::State& state) {
  const game::GameRecording& r = HalfHourGame();
  const auto target = static_cast<std::uint32_t>(r.landings * state.range(0) / 100);
  for (auto _ : state) {
    game::SilentHost host;
    game::SeededRandom random(0);
    game::Game g(host, random);
    game::ReplaySource replay(r);
    game::SeekToLanding(g, replay, target);
    benchmark::DoNotOptimize(g.GameState.Score);
    if (g.Landings() != target) state.SkipWithError("the seek did not reach its landing");
  }
  state.counters["landing"] = target;
  state.counters["landings"] = r.landings;
  state.counters["ticks"] = r.ticks;
}
BENCHMARK(BM_SeekToLanding)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The whole half-hour game replayed and checked.
void BM_HeadlessReplay(benchmark::State& state) {
  const game::GameRecording& r = HalfHourGame();
  bool matches = false;
  for (auto _ : state) matches = game::PlayHeadless(r).matches;
  if (!matches) state.SkipWithError("the replay did not match");
}
BENCHMARK(BM_HeadlessReplay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
