// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Processor time the game-controller source uses: with no controller (only
// the device folder is watched), while it searches after the folder changed,
// and with one controller open (SDL's events read every kPollMs). The
// controller is one of SDL's virtual ones, which SDL reads as a real one.
//
//   pad_cpu [seconds]        (default 5 seconds in each state)

#include "input/sdl_controller_source.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

using quendrel::input::ControllerEvent;
using quendrel::input::SdlControllerSource;

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The event loop alone, as the game's (QTest::qWait would wake it every few
// milliseconds).
void Idle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void Measure(const char* state, int seconds, bool polling) {
  const double before = CpuSeconds();
  Idle(seconds * 1000);
  const double used = CpuSeconds() - before;
  std::printf("%-28s %8.1f ms  %5.2f%% of a core  (events read: %s)\n", state, used * 1000,
              100 * used / seconds, polling ? "yes" : "no");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QTemporaryDir devices;
  SdlControllerSource source(devices.path());
  int events = 0;
  source.Start([&](const ControllerEvent&) { ++events; });
  if (!source.Running()) {
    std::fprintf(stderr, "SDL's game-controller part did not start\n");
    return 1;
  }
  std::printf("%d s in each state\n", seconds);
  Measure("no controller", seconds, source.Polling());

  QFile(devices.filePath("event0")).open(QIODevice::WriteOnly);
  QTest::qWait(100);
  const bool searching = source.Polling();
  Measure("searching (first 3 s)", std::min(seconds, 2), searching);

  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Bench pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    std::fprintf(stderr, "no virtual controller: %s\n", SDL_GetError());
    return 1;
  }
  QFile(devices.filePath("event1")).open(QIODevice::WriteOnly);
  if (!QTest::qWaitFor([&] { return source.OpenControllers() == 1; }, 3000)) {
    std::fprintf(stderr, "the controller was not found\n");
    return 1;
  }
  Idle(SdlControllerSource::kSearchMs);  // the search over
  Measure("one controller open", seconds, source.Polling());
  SDL_JoystickDetachVirtual(index);
  if (!QTest::qWaitFor([&] { return !source.Polling(); }, 2 * SdlControllerSource::kSearchMs)) {
    std::fprintf(stderr, "SDL's events are still read after the controller was pulled out\n");
    return 1;
  }
  Measure("controller pulled out", seconds, source.Polling());
  return 0;
}
