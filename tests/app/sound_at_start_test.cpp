// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound libraries bring dozens of shared libraries with them: the game
// loads them when the first sound is asked for, not at start-up, and the
// effects are checked and kept without them.
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/application.h"
#include "app/game_window.h"
#include "audio/audio_library.h"
#include "audio/effect_player.h"
#include "audio/sound_system.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

bool SdlIsMapped() {
  QFile maps("/proc/self/maps");
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libSDL2");
}

// 0 when the libraries came only with the first effect; the step that failed otherwise.
int StartThenPlayAnEffect() {
  qputenv("SDL_AUDIODRIVER", "dummy");
  settings::SetProgramDir(QUENDREL_PROGRAM_DIR);  // the shipped effects
  Application windows;
  TForm1& form1 = *windows.Form1;
  if (form1.Click->GetMode() == audio::EffectPlayer::Mode::NotReady) return 1;
  if (audio::AudioLibrariesLoaded() || SdlIsMapped()) return 2;
  form1.Click->Play();
  if (!QTest::qWaitFor([&] { return windows.Sound->IsOpen(); }, 10000)) return 3;
  return audio::AudioLibrariesLoaded() && SdlIsMapped() ? 0 : 4;
}

// In a process of its own, so that no other test has loaded them before.
TEST(SoundAtStart, LibrariesLoadWithTheFirstEffect) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(StartThenPlayAnEffect()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quendrel::app
