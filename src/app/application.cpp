// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <utility>

#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/language_windows.h"
#include "app/name_entry_dialog.h"
#include "app/options_dialog.h"
#include "app/splash_window.h"
#include "audio/sound_system.h"

namespace quendrel::app {

namespace {
// The windows after the splash, one step each, in their order.
enum Window { kBitmapStore, kOptions, kNameEntry, kLanguageTool, kLanguages, kGame, kWindowCount };
}  // namespace

Application::Application() : Sound(std::make_unique<audio::SoundSystem>()) {
  bmpForm = std::make_unique<TbmpForm>();
  made_ = kBitmapStore + 1;
  Form4 = std::make_unique<TForm4>();
  while (MakeNextWindow()) {
  }
}

Application::Application(SplashFirst)
    : Sound(std::make_unique<audio::SoundSystem>()), context_(std::make_unique<QObject>()) {
  // The splash's texts are the same in every language (the string tables
  // hold none of them), so it shows before any settings or language file is
  // read; the start-up translates it with the other windows.
  Form4 = std::make_unique<TForm4>();
  // "OK" before the game window is there makes the rest at once.
  Form4->setMakeGameWindowReady([this] { return FinishStartup(); });
  ShowSplash();
  StepLater();
}

// The game window goes first: it refers to the others until it is gone.
Application::~Application() {
  context_.reset();
  Form1.reset();
  Form2.reset();
}

void Application::ShowSplash() { Form4->show(); }

bool Application::Started() const { return made_ == kWindowCount; }

bool Application::MakeNextWindow() {
  switch (made_) {
    case kBitmapStore:
      bmpForm = std::make_unique<TbmpForm>();
      break;
    case kOptions:
      Form2 = std::make_unique<TForm2>(bmpForm->BestScores, *Sound);
      break;
    case kNameEntry:
      Form3 = std::make_unique<TForm3>();
      break;
    case kLanguageTool:
      Form7 = std::make_unique<TForm7>();
      break;
    case kLanguages:
      langForm = std::make_unique<TlangForm>();
      break;
    case kGame:
      Form1 = std::make_unique<TForm1>(OtherWindows{bmpForm.get(), Form4.get(), Form2.get(), Form3.get(),
                                                    Form7.get(), langForm.get(), Sound.get()});
      break;
    default:
      return false;
  }
  ++made_;
  return true;
}

void Application::StepLater() {
  // A zero timer runs after the window system's events waiting now: the
  // splash maps and paints, and the player's input is taken, between steps.
  QTimer::singleShot(0, context_.get(), [this] { Step(); });
}

void Application::Step() {
  if (stepping_ || Started()) return;
  RunSteps();
}

void Application::RunSteps() {
  stepping_ = true;
  do {
    MakeNextWindow();
  } while (!Started() && (finishing_ || quitAsked_));
  stepping_ = false;
  if (!Started()) {
    StepLater();
    return;
  }
  // What was asked for while the windows were being made, in order.
  for (auto& then : std::exchange(whenStarted_, {})) then();
  if (quitAsked_) {
    Form1->close();
    return;
  }
  Form4->WaitedForGameWindow();
}

bool Application::FinishStartup() {
  if (Started()) return true;
  finishing_ = true;
  // Inside a step (a box of its own is up): the step goes on when the box
  // is answered, and the steps left run right after it.
  if (stepping_) return false;
  RunSteps();
  return Started();
}

void Application::WhenStarted(std::function<void()> then) {
  if (Started()) {
    then();
  } else {
    whenStarted_.push_back(std::move(then));
  }
}

void Application::Quit() {
  if (Started()) {
    Form1->close();
    return;
  }
  quitAsked_ = true;
  // A box a step shows holds the step up: it goes, and the step goes on.
  if (stepping_) {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
    return;
  }
  RunSteps();
}

}  // namespace quendrel::app
