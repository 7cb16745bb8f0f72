// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the game asks of the game window (game::GameHost): the board's
// drawing, the side panel's, the game timer, the sound, the stop question,
// the options of a new game and a game's end. The landing's wait (Stop)
// lives with the landing in game_window.cpp.
#include <QCheckBox>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "app/bitmap_store_window.h"
#include "app/game_accessible.h"
#include "app/game_window.h"
#include "app/image_view.h"
#include "app/name_entry_dialog.h"
#include "app/options_dialog.h"
#include "app/replay_controller.h"
#include "audio/effect_player.h"
#include "audio/sound_page.h"
#include "audio/sound_system.h"
#include "scores/score_entry.h"
#include "scores/score_page.h"
#include "ui/message_box.h"

namespace quendrel::app {

void TForm1::PaintBall(int colour, int x, int y) {
  Painter.PaintBall(colour, x, y);
  les1->changed(QRect(x, y, game::kBallSize, game::kBallSize));
}

void TForm1::EraseBall(int colour, int x, int y) {
  Painter.EraseBall(colour, x, y);
  les1->changed(QRect(x, y, game::kBallSize, game::kBallSize));
}

void TForm1::TileBackground() {
  Painter.TileBackground();
  les1->changed(les1->rect());
}

void TForm1::RepaintBoard() { les1->paintChanges(); }

void TForm1::SetTimerEnabled(bool enabled) {
  if (enabled) {
    Timer1->start();
  } else {
    Timer1->stop();
  }
  // The output stays open while a game runs, so that no effect waits for an
  // opening: while the timer runs, and through a landing, which turns the
  // timer off and may well outlast the output's quiet time.
  KeepSoundOpen(enabled || Core.IsLanding());
}

void TForm1::KeepSoundOpen(bool on) {
  if (windows_.sound) windows_.sound->KeepOpen(on && windows_.Form2->SoundPage->EffectsOn());
}

void TForm1::SetTimerInterval(int milliseconds) {
  Timer1->setInterval(Replay->Watching() ? Replay->TimerInterval(milliseconds) : milliseconds);
}

void TForm1::ReportSoundProblem(audio::SoundProblem problem, const QString& detail) {
  const int message = problem == audio::SoundProblem::Libraries ? TbmpForm::kNoSoundLibraryMessage
                                                                : TbmpForm::kNoSoundFontMessage;
  const QString text = windows_.bmpForm->Message(message).arg(detail);
  std::fprintf(stderr, "quendrel: %s\n", qPrintable(text));
  windows_.Form2->SoundPage->ShowProblem(text);
}

void TForm1::PlaySound(game::Sound sound) {
  if (!windows_.Form2->SoundPage->EffectsOn()) return;
  audio::EffectPlayer* player = nullptr;
  switch (sound) {
    // A click or menu effect that still sounds is not started again.
    case game::Sound::Click:
      if (Click->IsStopped()) player = Click.get();
      break;
    case game::Sound::Menu:
      if (MenuMP->IsStopped()) player = MenuMP.get();
      break;
    // The level effect plays on to its end if it still sounds.
    case game::Sound::LevelUp:
      player = LevelMP.get();
      break;
  }
  if (!player) return;
  player->Play();
  if (soundSink_) soundSink_(sound);
}

void TForm1::DrawCounters() {
  Panel.DrawCounters(GameState.Balls, GameState.Level, GameState.Score);
  Image2->update();
  NotifyGameChanged(Image2, les1);
}

bool TForm1::PreviewShown() const {
  return Core.Replaying() ? GameState.Preview : MenuNextPiece->isChecked();
}

void TForm1::ShowPreviewBalls(const std::array<std::int32_t, 3>& colours) {
  Panel.ShowPreviewBalls(colours);
  Image2->update();
  NotifyGameChanged(Image2, les1);
}

void TForm1::HidePreview() {
  Panel.HidePreview();
  Image2->update();
  NotifyGameChanged(Image2, les1);
}

void TForm1::DrawPlayFace(game::PlayFace face) {
  Panel.DrawPlayFace(face);
  Image2->update();
  NotifyGameChanged(Image2, les1);
}

void TForm1::ShowPausedLabel(bool visible) { PausedLabel->setVisible(visible); }

bool TForm1::ConfirmStop() {
  if (confirm_) return confirm_();
  const QString question = windows_.bmpForm->Message(TbmpForm::kStopGameMessage);
  return ui::AskOkCancel("Quendrel", question, this);
}

void TForm1::TakeNewGameOptions(game::TGameState& state) { windows_.Form2->TakeNewGameOptions(state); }

void TForm1::GameOver() {
  // The game ended in its last landing, with the timer already off.
  KeepSoundOpen(false);
  // A recorded game watched to its end enters nothing.
  if (Core.Replaying()) {
    Replay->GameEnded();
    return;
  }
  // The last tick's balls show behind the dialogs.
  les1->releaseChanges();
  scores::TResultDetails known;
  known.level = GameState.Level;
  known.balls = GameState.Balls;
  known.secondsPlayed =
      static_cast<std::int32_t>(std::min<std::int64_t>(GameState.PlayedMs / 1000, INT32_MAX));
  // The result keeps its game, to be watched again.
  if (Core.Recording().end == game::GameEnd::GameOver) {
    known.recording = QByteArray::fromStdString(game::EncodeRecording(Core.Recording()));
  }
  windows_.bmpForm->BestScores.AddGame(scores::Category(GameState.Colors, GameState.Joker),
                                       GameState.PlayedMs / 1000, GameState.Balls, Core.LargestCascade(),
                                       GameState.Score);
  windows_.Form2->ScorePage->ChangeScores(
      GameState.Score, GameState.Colors, GameState.Joker, [this] { return windows_.Form3->AskName(); },
      known);
  // A result is kept on disk as soon as it has entered the table, and the
  // statistics with every game; the page then shows the table merged with
  // the file.
  SaveBestScores();
  windows_.Form2->ScorePage->ShowBestScores(windows_.Form2->ScorePage->ShownCategory());
  windows_.Form2->SetPageT("ScoreTabSheet");
  windows_.Form2->exec();
}

}  // namespace quendrel::app
