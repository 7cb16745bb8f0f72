// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Watching a recorded game in the game window: the real game plays it in
// the well, the side panel showing its numbers and preview, with a replay
// source giving the recorded inputs in place of the keys. The window's timer
// ticks the replay (several ticks per timer event at the higher speeds) and
// the landing's waits are shortened by the speed. A bar over the side panel
// chooses 1x, 2x, 4x or 8x, pauses, steps to the next landing and stops.
//
// Watching changes no best score, no option and no statistics: the game's
// state, the well and the random generator are put back when it ends, and
// the window is idle as before. A key or a command ends watching.

#include <QObject>

#include <array>
#include <chrono>
#include <optional>

#include "game/game.h"
#include "game/replay.h"

class QLabel;
class QPushButton;
class QWidget;

namespace quendrel::app {

class TForm1;

class ReplayController : public QObject {
  Q_OBJECT
 public:
  // The bar goes onto parent, over the side panel; make it after the window's menus.
  ReplayController(TForm1& window, QWidget* parent);

  bool Watching() const { return source_.has_value(); }
  // Starts watching a recording (its compact form); false, and nothing
  // changes, when it does not decode or these rules cannot play it.
  bool Watch(const QByteArray& recording, const QString& name);
  // Watch as soon as the window is idle: after the landing that may be
  // ending (a game over's dialog), and only when no game is under way.
  void Request(const QByteArray& recording, const QString& name);
  // Ends watching and gives the window back as it was.
  void Stop();
  // 1, 2, 4 or 8 times the speed of play.
  void SetSpeed(int speed);
  int Speed() const { return speed_; }
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  // Plays on to the end of the next landing at once, and stays paused.
  void StepToNextLanding();
  // After the end: whether the replay ended as recorded.
  std::optional<bool> Matched() const { return matched_; }

  // --- The window's part. ---
  // A tick of the window's game timer while watching.
  void TimerTick();
  // The game timer's interval for the game's interval at the speed.
  int TimerInterval(int gameMilliseconds);
  // A landing's wait at the speed; zero while stepping.
  std::chrono::microseconds WaitLength(std::chrono::microseconds length) const;
  bool SkipWaits() const { return stepping_; }
  // The replayed game is over (the window's GameOver while watching).
  void GameEnded();

  QWidget* Bar() const { return bar_; }

 signals:
  // The replay has ended; matched tells whether it played as recorded.
  void ended(bool matched);

 private:
  void Finish();
  void FinishLanding();
  void ShowState();

  TForm1& window_;
  QWidget* bar_;
  std::array<QPushButton*, 4> speeds_{};
  QPushButton* pause_;
  QPushButton* step_;
  QPushButton* stop_;
  QLabel* status_;
  QLabel* pauseText_;
  QLabel* stepText_;
  QLabel* stopText_;
  QLabel* olderText_;
  QLabel* watchingText_;

  std::optional<game::ReplaySource> source_;
  std::optional<bool> matched_;
  int speed_ = 1;
  int ticksPerEvent_ = 1;
  int gameInterval_ = 181;
  bool paused_ = false;
  bool stepping_ = false;
  bool finishing_ = false;
  QString name_;
  // What watching puts back.
  struct Saved {
    game::TGameState state;
    game::TWell well;
    std::array<std::int32_t, 3> triple{};
    std::int32_t tripleCol = 0, tripleX = 0, tripleY = 0;
    std::array<std::int32_t, 3> next{};
    game::SeededRandom random{0};
  };
  std::optional<Saved> saved_;
};

}  // namespace quendrel::app
