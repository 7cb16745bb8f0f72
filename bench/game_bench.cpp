// How long the game's own work takes, drawing included, with the animation
// wait switched off: one tick of the falling triple, and one landing with
// rolls and a cascade on a crowded well.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "game/game.h"
#include "game/replay.h"
#include "render/bitmap_store.h"
#include "render/board_painter.h"
#include "render/side_panel.h"

namespace {

using namespace quendrel;

// Draws on real board pictures; the panel and the session are silent and
// wait for nothing.
struct DrawingHost : game::BoardHost {
  render::BoardPainter painter;
  game::SilentHost silent;
  DrawingHost() { render::SidePanel(painter).LoadSkin(render::DefaultBitmapStore()); }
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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
