// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long the game's own work takes, drawing included, with the animation
// wait switched off: one tick of the falling triple, and one landing with
// rolls and a cascade on a crowded well.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "game/game.h"
#include "game/replay.h"
#include "render/bitmap_store.h"
#include "render/board_painter.h"
#include "render/raster.h"
#include "render/side_panel.h"

namespace {

using namespace quendrel;

// Draws on real board pictures; the panel and the session are silent and
// wait for nothing.
struct DrawingHost : game::BoardHost {
  render::BoardPainter painter;
  game::SilentHost silent;
  explicit DrawingHost(int scale = 1) : painter(scale) {
    render::SidePanel(painter).LoadSkin(render::DefaultBitmapStore(scale));
  }
  void PaintBall(int colour, int x, int y) override { painter.PaintBall(colour, x, y); }
  void EraseBall(int colour, int x, int y) override { painter.EraseBall(colour, x, y); }
  void TileBackground() override { painter.TileBackground(); }
  void RepaintBoard() override {}
};

void BM_Timer1TimerTick(benchmark::State& state) {
  DrawingHost host;
  game::SeededRandom random(7);
  game::Game g(host, host.silent, host.silent, random);
  g.GameState.Rows = 0;
  g.StartStop1Click();
  for (auto _ : state) {
    g.Timer1Timer();
    // Keep the triple falling: put it back at the top before it lands.
    if (g.TripleY >= 400) g.TripleY = 0;
  }
}
BENCHMARK(BM_Timer1TimerTick);

// A crowded well: ten piled-up rows with a pattern that cascades when the
// triple lands, ball rolls included.
void BM_LandingWithCascade(benchmark::State& state) {
  DrawingHost host;
  game::SeededRandom random(11);
  game::Game g(host, host.silent, host.silent, random);
  g.GameState.Rows = 10;
  g.GameState.Colors = 4;
  for (auto _ : state) {
    state.PauseTiming();
    random.Seed(11);
    g.InitGame(1);
    g.InitStak();
    g.Triple = {1, 2, 1};
    g.TripleCol = 10;
    g.TripleY = 0;
    g.TripleX = game::HalfColumnToX(10);
    state.ResumeTiming();
    g.TripleY += g.CheckPos(g.TripleCol, g.TripleY + 64);
    g.DropBalls();
    benchmark::DoNotOptimize(g.GameState.Balls);
  }
  state.counters["balls_erased"] = g.GameState.Balls;
}
BENCHMARK(BM_LandingWithCascade);

// The pixel loops alone: one block operation over a board-sized block, and
// one ball painted and erased through its mask, at scales 1 and 2.
void BM_BlitBoardBlock(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  QImage dst = render::NewImage(385, 577, qRgb(10, 20, 30), scale);
  const QImage src = render::NewImage(385, 577, qRgb(200, 100, 50), scale);
  for (auto _ : state) {
    render::Blit(dst, 0, 0, 385, 577, src, 0, 0, render::Rop::And);
    benchmark::DoNotOptimize(dst.constBits());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{dst.sizeInBytes()});
}
BENCHMARK(BM_BlitBoardBlock)->Arg(1)->Arg(2);

void BM_PaintAndEraseBall(benchmark::State& state) {
  DrawingHost host(static_cast<int>(state.range(0)));
  host.painter.TileBackground();
  for (auto _ : state) {
    host.painter.PaintBall(3, 96, 128);
    host.painter.EraseBall(3, 96, 128);
    benchmark::DoNotOptimize(host.painter.les1.constBits());
  }
}
BENCHMARK(BM_PaintAndEraseBall)->Arg(1)->Arg(2);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
