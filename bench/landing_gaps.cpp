// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long the GUI thread stays away from its event loop while a game is
// played with landings, rolls and cascades: the real game window, offscreen,
// a seeded game on a crowded well, and a player who presses Space every
// 150 ms. A 1 ms timer measures the longest gap between its firings (the
// loop handles nothing else meanwhile: no paint on expose, no close box).
// Game over dialogs are closed at once and a new game starts.
//
//   build/bench/landing_gaps [--seconds 60] [--seed 1]
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/application.h"
#include "app/game_window.h"
#include "settings/program_dir.h"

namespace {

int IntArgument(int argc, char** argv, const char* name, int fallback) {
  for (int k = 1; k + 1 < argc; ++k) {
    if (std::strcmp(argv[k], name) == 0) return std::atoi(argv[k + 1]);
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  const int seconds = IntArgument(argc, argv, "--seconds", 60);
  const int seed = IntArgument(argc, argv, "--seed", 1);
  // The options and scores the game writes stay out of the program folder.
  QTemporaryDir scratch;
  quendrel::settings::SetProgramDir(scratch.path());
  quendrel::app::Application windows;
  quendrel::app::TForm1& form1 = *windows.Form1;
  form1.setConfirmStop([] { return true; });
  form1.show();
  // Seven piled-up rows of four colours: the first landing of every game
  // cascades, and the well fills soon.
  form1.NR[7]->trigger();
  form1.NC[4]->trigger();
  form1.Random.Seed(static_cast<std::uint32_t>(seed));

  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  qint64 longest = 0;
  std::vector<qint64> gaps;
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  probe.setInterval(1);
  int games = 0;
  int landings = 0;
  int dropped = 0;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    // Every landing adds 3 to the balls dropped; a new game starts at 0.
    const int nowDropped = form1.GameState.Dropped;
    if (nowDropped > dropped) landings += (nowDropped - dropped) / 3;
    dropped = nowDropped;
    const qint64 now = clock.nsecsElapsed();
    if (last > 0) {
      gaps.push_back(now - last);
      longest = std::max(longest, now - last);
    }
    last = now;
  });

  // The landing's steps: when each wait ended, to see them 17.28 ms apart.
  std::vector<qint64> stepEnds;
  QObject::connect(form1.LandingTimer, &QTimer::timeout, [&] { stepEnds.push_back(clock.nsecsElapsed()); });

  QTimer player;
  player.setInterval(150);
  QObject::connect(&player, &QTimer::timeout, [&] {
    // A result asks for a name and shows the scores page: closed at once.
    if (QWidget* modal = QApplication::activeModalWidget()) {
      modal->close();
      return;
    }
    if (form1.GameState.GameStatus == quendrel::game::kStop) {
      ++games;
      form1.StartStop1Click();
      return;
    }
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QCoreApplication::postEvent(&form1, new QKeyEvent(type, Qt::Key_Space, Qt::NoModifier, " "));
    }
  });

  QTimer::singleShot(0, [&] {
    probe.start();
    player.start();
  });
  QTimer::singleShot(seconds * 1000, &qt, [&] {
    probe.stop();
    player.stop();
    QApplication::quit();
  });
  QApplication::exec();

  std::sort(gaps.begin(), gaps.end());
  const auto ms = [](qint64 ns) { return ns / 1e6; };
  const auto at = [&](double q) {
    return gaps.empty() ? 0 : gaps[static_cast<std::size_t>(q * (gaps.size() - 1))];
  };
  std::printf("%d s of play, %d games, %d landings, final score %d\n", seconds, games, landings,
              form1.GameState.Score);
  std::printf("1 ms probe: %zu firings, gap median %.3f ms, 99.9%% %.3f ms, longest %.3f ms\n", gaps.size(),
              ms(at(0.5)), ms(at(0.999)), ms(longest));
  std::printf("gaps over 20 ms: %zd\n",
              std::count_if(gaps.begin(), gaps.end(), [](qint64 g) { return g > 20'000'000; }));
  // Steps of one landing follow each other within a step and a half; a
  // longer pause is the time between two landings.
  std::vector<qint64> steps;
  qint64 runStart = 0, runSteps = 0, runs = 0;
  double worstDrift = 0;
  for (std::size_t k = 1; k <= stepEnds.size(); ++k) {
    const bool sameLanding = k < stepEnds.size() && stepEnds[k] - stepEnds[k - 1] < 26'000'000;
    if (sameLanding) {
      steps.push_back(stepEnds[k] - stepEnds[k - 1]);
      if (runSteps++ == 0) runStart = stepEnds[k - 1];
      continue;
    }
    if (runSteps > 0) {
      // How far the last step of a landing lies from where n steps of
      // 17.28 ms from its first would put it.
      worstDrift = std::max(worstDrift, std::abs(ms(stepEnds[k - 1] - runStart) - 17.28 * runSteps));
      ++runs;
    }
    runSteps = 0;
  }
  std::sort(steps.begin(), steps.end());
  if (!steps.empty()) {
    double sum = 0;
    for (qint64 step : steps) sum += ms(step);
    std::printf(
        "landing steps: %zu, mean %.3f ms, shortest %.3f ms, longest %.3f ms; "
        "over %lld landings the last step is at most %.3f ms off n x 17.28 ms\n",
        steps.size(), sum / steps.size(), ms(steps.front()), ms(steps.back()), static_cast<long long>(runs),
        worstDrift);
  }
  return 0;
}
