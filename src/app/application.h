// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's windows. The splash comes first, then the others in their
// fixed order: the bitmap store, the options dialog, the name entry, the two
// language windows and last the game window, whose creation step fills and
// translates the others.

#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace quendrel::audio {
class SoundSystem;
}

namespace quendrel::app {

class TbmpForm;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm7;
class TlangForm;

class Application {
 public:
  // Makes every window at once, in order (the splash second, after the
  // bitmap store); ShowSplash then shows it.
  Application();
  // The program's start: the splash is made in the language the game starts
  // in and shown at once; the other windows are made behind it, one step per
  // turn of the event loop, so the splash paints and answers meanwhile. Its
  // "OK" (or its three seconds) shows the game window as soon as it exists.
  struct SplashFirst {};
  explicit Application(SplashFirst);
  ~Application();

  // Shows the splash; the game window follows after "OK" or three seconds.
  void ShowSplash();

  // Makes at once the windows not made yet. False when a step is under way
  // below the caller (a box it shows runs an event loop): it then goes on
  // when the box is answered, and what was asked for meanwhile follows.
  bool FinishStartup();
  // Every window is there and the game window's creation step has run.
  bool Started() const;
  // Runs `then` once every window is there: at once when they are.
  void WhenStarted(std::function<void()> then);
  // Ends the program the way the game window's close does, saving
  // everything; during start-up, once the windows are there (a box up in a
  // step is closed first).
  void Quit();

  // Opened first and closed last: the windows' players and music need it.
  std::unique_ptr<audio::SoundSystem> Sound;
  std::unique_ptr<TbmpForm> bmpForm;
  std::unique_ptr<TForm4> Form4;
  std::unique_ptr<TForm2> Form2;
  std::unique_ptr<TForm3> Form3;
  std::unique_ptr<TForm7> Form7;
  std::unique_ptr<TlangForm> langForm;
  std::unique_ptr<TForm1> Form1;

 private:
  // Makes the next window of the order; false when all are made.
  bool MakeNextWindow();
  // One step, then the next in a later turn of the event loop.
  void StepLater();
  void Step();
  // Runs the steps left; what was asked for during start-up follows.
  void RunSteps();

  int made_ = 0;            // how many of the windows after the splash are made
  bool stepping_ = false;   // a step is under way
  bool finishing_ = false;  // the steps left are to run at once
  bool quitAsked_ = false;
  std::vector<std::function<void()>> whenStarted_;
  std::unique_ptr<QObject> context_;  // the steps' timers die with it
};

}  // namespace quendrel::app
