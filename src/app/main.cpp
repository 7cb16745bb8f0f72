// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/application.h"
#include "app/game_window.h"
#include "app/quit_signals.h"
#include "input/sdl_controller_source.h"
#include "quendrel/identity.h"
#include "render/bitmap_store.h"

namespace {
// How long the ending after a quit signal may take.
constexpr unsigned kQuitDeadlineSeconds = 5;
}  // namespace

int main(int argc, char* argv[]) {
#if defined(__GLIBC__)
  // Pictures decoded at start-up and freed go back to the system at once:
  // without a fixed threshold the allocator raises it after the first large
  // block freed, and keeps the later ones in its heap.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // First, so that a quit signal during start-up waits for the event loop
  // instead of ending the program without saving.
  quendrel::app::InstallQuitSignalHandlers();
  // The window's pixels reach the X server through shared memory, Qt's
  // default: the window's picture is then no private memory of the game
  // (1.6 MiB at scale 1, 6.4 MiB at scale 2). Through the socket
  // (QT_XCB_NO_MITSHM=1) level-10 play takes about a third less processor
  // time, some 0.3 % of a core.
  QApplication qt(argc, argv);
  QApplication::setApplicationName(quendrel::app::kAppName);
  // Task bars and docks find the desktop entry by this id (the Wayland app
  // id); on X11 they match the window's class against its StartupWMClass.
  QGuiApplication::setDesktopFileName(quendrel::app::kAppId);
  QApplication::setWindowIcon(quendrel::render::AppIcon());
  // The splash is hidden before the game window shows, and closing the game
  // window ends the program explicitly.
  QApplication::setQuitOnLastWindowClosed(false);
  // The splash shows at once; the other windows are made behind it.
  quendrel::app::Application windows(quendrel::app::Application::SplashFirst{});
#if defined(__GLIBC__)
  // What start-up freed in the allocator's heap goes back to the system.
  windows.WhenStarted([] { malloc_trim(0); });
#endif
  quendrel::app::QuitSignalNotifier quit([&windows] {
    // The close writes the files and ends the event loops, modal ones
    // included; should anything still hold the ending up, the alarm's
    // default action ends the process.
    ::alarm(kQuitDeadlineSeconds);
    windows.Quit();
  });
  // The controllers work from the moment the game window exists.
  windows.WhenStarted([&windows] {
    windows.Form1->UseControllers(std::make_unique<quendrel::input::SdlControllerSource>());
  });
  return QApplication::exec();
}
