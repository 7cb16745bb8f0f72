// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's sound effects on their real players: which trigger
// starts an effect, which one is dropped while the effect still sounds, and
// the hover sound of the side panel's buttons. The output is SDL's silent
// "dummy" driver, which plays in real time; the effects are half-second
// tones, so an effect triggered twice in a row is still sounding the second
// time.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/game_window.h"
#include "app/image_view.h"
#include "audio/effect_player.h"
#include "audio/sound_system.h"
#include "render/panel_buttons.h"
#include "settings/program_dir.h"

namespace quendrel::audio::test {
QByteArray SineWave(double seconds);  // audio/test_files.cpp
bool WriteFile(const QString& path, const QByteArray& bytes);
}  // namespace quendrel::audio::test

namespace quendrel::app {
namespace {

constexpr double kEffectSeconds = 0.5;
constexpr int kWaitMs = 5000;

struct GameSoundsTest : ::testing::Test {
  GameSoundsTest()
      : driverSet(qEnvironmentVariableIsSet("SDL_AUDIODRIVER")), driver(qgetenv("SDL_AUDIODRIVER")) {
    qputenv("SDL_AUDIODRIVER", "dummy");
    // The panel's buttons are where the shipped skin "main" puts them.
    QFile::link(QString(QUENDREL_PROGRAM_DIR) + "skins", dir.filePath("skins"));
    settings::SetProgramDir(dir.path());
    QDir(dir.path()).mkdir("music");
    for (const char* name : {"click.wav", "menu.wav", "level.wav"}) {
      EXPECT_TRUE(audio::test::WriteFile(dir.filePath(QString("music/") + name),
                                         audio::test::SineWave(kEffectSeconds)));
    }
    windows = std::make_unique<Application>();
    form1 = windows->Form1.get();
    form1->setSoundSink([this](game::Sound sound) { played.push_back(sound); });
  }
  ~GameSoundsTest() override {
    windows.reset();
    settings::SetProgramDir(QString());
    if (driverSet) {
      qputenv("SDL_AUDIODRIVER", driver);
    } else {
      qunsetenv("SDL_AUDIODRIVER");
    }
  }
  // "Sound Effects" in the Options menu, as the player switches it.
  void SwitchEffects(bool on) {
    if (form1->SoundEffects1->isChecked() != on) form1->SoundEffects1->trigger();
    ASSERT_EQ(form1->SoundEffects1->isChecked(), on);
  }
  void SetUp() override {
    ASSERT_TRUE(windows->Sound->WaitUntilOpen());
    for (audio::EffectPlayer* player : Players()) ASSERT_TRUE(player->IsStopped());
  }
  std::vector<audio::EffectPlayer*> Players() const {
    return {form1->MenuMP.get(), form1->Click.get(), form1->LevelMP.get()};
  }
  int Played(game::Sound sound) const {
    return static_cast<int>(std::count(played.begin(), played.end(), sound));
  }
  bool WaitUntilStopped(const audio::EffectPlayer& player) const {
    return QTest::qWaitFor([&] { return player.IsStopped(); }, kWaitMs);
  }
  // The pointer moves to (x, y) of the side panel.
  void MoveOnPanel(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, form1->Image2->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form1->Image2, &move);
  }
  void LeavePanel() {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form1->Image2, &leave);
  }
  QPoint Centre(const render::Rect& r) const { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // A place of the panel on no button.
  QPoint OffTheButtons() const {
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        if (render::PanelButtons::HitTest(form1->Panel.Startup, x, y) == render::kNoButton) return {x, y};
      }
    }
    ADD_FAILURE() << "no place off the buttons";
    return {};
  }

  bool driverSet;
  QByteArray driver;
  QTemporaryDir dir;
  std::unique_ptr<Application> windows;
  TForm1* form1 = nullptr;
  std::vector<game::Sound> played;
};

// A click or menu effect that still sounds is not started again; the level
// effect is handed to its player at every trigger. Each starts again once it
// has ended.
TEST_F(GameSoundsTest, OnlyTheLevelEffectIsTriggeredAgainWhileItSounds) {
  SwitchEffects(true);
  const struct {
    const char* what;
    game::Sound sound;
    audio::EffectPlayer* player;
    int whileSounding;  // times handed to the player by two triggers in a row
  } cases[] = {
      {"click", game::Sound::Click, form1->Click.get(), 1},
      {"menu", game::Sound::Menu, form1->MenuMP.get(), 1},
      {"level", game::Sound::LevelUp, form1->LevelMP.get(), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    played.clear();
    form1->PlaySound(c.sound);
    ASSERT_TRUE(c.player->IsPlaying());
    form1->PlaySound(c.sound);
    EXPECT_EQ(Played(c.sound), c.whileSounding);
    EXPECT_EQ(played.size(), static_cast<std::size_t>(c.whileSounding)) << "another effect played";
    ASSERT_TRUE(WaitUntilStopped(*c.player));
    form1->PlaySound(c.sound);
    EXPECT_EQ(Played(c.sound), c.whileSounding + 1) << "not played again after it ended";
    EXPECT_TRUE(c.player->IsPlaying());
    ASSERT_TRUE(WaitUntilStopped(*c.player));
  }
}

// With "Sound Effects" off nothing sounds: no trigger, no button entered.
TEST_F(GameSoundsTest, EffectsOffPlayNothing) {
  SwitchEffects(true);
  SwitchEffects(false);
  for (game::Sound sound : {game::Sound::Click, game::Sound::Menu, game::Sound::LevelUp})
    form1->PlaySound(sound);
  const render::StartupLayout& layout = form1->Panel.Startup;
  MoveOnPanel(Centre(layout.IconRects[0]));
  MoveOnPanel(Centre(layout.PlayRect));
  ASSERT_EQ(form1->Buttons.HotButton, render::kPlayButton);
  EXPECT_TRUE(played.empty());
  for (audio::EffectPlayer* player : Players()) EXPECT_TRUE(player->IsStopped());
}

// The menu effect plays once for each entry onto a button: not again while
// the pointer stays on it (even once the effect has ended), again after the
// pointer has left the button or the panel and come back, and for the move
// straight onto another button.
TEST_F(GameSoundsTest, TheHoverSoundPlaysOncePerEntryOntoAButton) {
  SwitchEffects(true);
  const render::StartupLayout& layout = form1->Panel.Startup;
  const render::Rect about = layout.IconRects[0];
  ASSERT_GT(about.width(), 4);
  ASSERT_GT(about.height(), 4);
  const auto step = [&](const char* what, auto move, int expected) {
    SCOPED_TRACE(what);
    move();
    EXPECT_EQ(Played(game::Sound::Menu), expected);
    EXPECT_EQ(played.size(), static_cast<std::size_t>(Played(game::Sound::Menu))) << "another effect played";
    // The next entry finds the effect over, so only the entry rule decides.
    ASSERT_TRUE(WaitUntilStopped(*form1->MenuMP));
  };
  step(
      "onto the about icon", [&] { MoveOnPanel(Centre(about)); }, 1);
  step(
      "within it", [&] { MoveOnPanel(QPoint(about.left + 2, about.top + 2)); }, 1);
  step(
      "within it again", [&] { MoveOnPanel(QPoint(about.right - 1, about.bottom - 1)); }, 1);
  step(
      "off the buttons", [&] { MoveOnPanel(OffTheButtons()); }, 1);
  step(
      "back onto it", [&] { MoveOnPanel(Centre(about)); }, 2);
  step(
      "straight onto the help icon", [&] { MoveOnPanel(Centre(layout.IconRects[1])); }, 3);
  step(
      "out of the panel", [&] { LeavePanel(); }, 3);
  step(
      "back onto the help icon", [&] { MoveOnPanel(Centre(layout.IconRects[1])); }, 4);
  step(
      "onto the play button", [&] { MoveOnPanel(Centre(layout.PlayRect)); }, 5);
}

}  // namespace
}  // namespace quendrel::app
