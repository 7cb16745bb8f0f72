// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Measures how regularly the game window's timer really ticks at level 10
// (10 ms asked for), with a game running and drawing, on the offscreen
// platform. Prints the mean and the longest gap between ticks.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/application.h"
#include "app/game_window.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  quendrel::app::Application windows;
  quendrel::app::TForm1& form1 = *windows.Form1;
  form1.setWait([](int) {});
  form1.show();
  form1.NL[9]->trigger();  // start level 10
  form1.StartStop1Click();

  std::vector<qint64> ticks;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(form1.Timer1, &QTimer::timeout, [&] { ticks.push_back(clock.nsecsElapsed()); });
  QTimer::singleShot(3000, &qt, &QApplication::quit);
  QApplication::exec();

  std::vector<double> gaps;
  for (std::size_t n = 1; n < ticks.size(); ++n) gaps.push_back((ticks[n] - ticks[n - 1]) / 1e6);
  std::sort(gaps.begin(), gaps.end());
  double sum = 0;
  for (double g : gaps) sum += g;
  std::printf("interval %d ms: %zu ticks in 3 s, mean gap %.3f ms, median %.3f ms, max %.3f ms\n",
              form1.Timer1->interval(), ticks.size(), sum / gaps.size(), gaps[gaps.size() / 2], gaps.back());
  return 0;
}
