// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/replay_controller.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "app/game_window.h"
#include "app/image_view.h"
#include "ui/plain_text.h"

namespace quendrel::app {
namespace {

// Plays a recording through the window's own game core, then puts the core back. Watch saves the
// core's state and starts the source, whose presence is what Watching() tests. Events of the
// window's game timer then reach TimerTick, which feeds ticks to the core until a landing begins
// or the recording ends. Finish notes whether the replay matched but leaves it on show; Stop
// restores the saved state. stepping_ cuts the landing's waits to nothing, and finishing_ keeps
// ticks, steps and a second Stop out while Stop is at work.
constexpr std::array<int, 4> kSpeeds{1, 2, 4, 8};
// The shortest interval the timer is given: at higher speeds one event
// carries several ticks instead.
constexpr int kShortestInterval = 10;

QPushButton* BarButton(QWidget* bar, const char* name, const QString& text) {
  auto* button = new QPushButton(text, bar);
  if (name) button->setObjectName(name);
  // A click leaves the keyboard focus where it was, so the keys go on reaching the game.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

ReplayController::ReplayController(TForm1& window, QWidget* parent) : QObject(parent), window_(window) {
  bar_ = new QWidget(parent);
  bar_->setObjectName("ReplayBar");
  bar_->setAutoFillBackground(true);
  // Three rows over the top of the side panel, clear of the well: the
  // speeds and the pause, the landing step and the stop, what is watched.
  auto* grid = new QGridLayout(bar_);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setSpacing(2);
  for (std::size_t k = 0; k < kSpeeds.size(); ++k) {
    // "1x" .. "8x" read the same in every language.
    speeds_[k] = BarButton(bar_, nullptr, QStringLiteral("%1\u00d7").arg(kSpeeds[k]));
    speeds_[k]->setCheckable(true);
    // Exclusive only among the bar's buttons marked so: the pause button is checkable too, but
    // stays independent of the speeds.
    speeds_[k]->setAutoExclusive(true);
    speeds_[k]->setFixedWidth(30);
    // setChecked does not emit clicked, so SetSpeed can update the buttons without being called
    // again.
    connect(speeds_[k], &QPushButton::clicked, this, [this, k] { SetSpeed(kSpeeds[k]); });
    grid->addWidget(speeds_[k], 0, static_cast<int>(k));
  }
  pause_ = BarButton(bar_, nullptr, QString());
  pause_->setCheckable(true);
  connect(pause_, &QPushButton::clicked, this, [this](bool checked) { SetPaused(checked); });
  step_ = BarButton(bar_, nullptr, QString());
  connect(step_, &QPushButton::clicked, this, &ReplayController::StepToNextLanding);
  stop_ = BarButton(bar_, nullptr, QString());
  connect(stop_, &QPushButton::clicked, this, &ReplayController::Stop);
  status_ = ui::NewLabel(QString(), bar_);
  grid->addWidget(pause_, 0, 4, 1, 2);
  grid->addWidget(step_, 1, 0, 1, 3);
  grid->addWidget(stop_, 1, 3, 1, 3);
  grid->addWidget(status_, 2, 0, 1, 6);
  // The bar's words, kept by hidden labels of the window that follow its
  // menus, so the ids of the window's other texts stay as they were.
  const auto text = [this](const char* name, const char* words) {
    QLabel* label = ui::NewLabel(words, &window_, name);
    label->hide();
    return label;
  };
  pauseText_ = text("ReplayPause", "Pause");
  stepText_ = text("ReplayStep", "Next Landing");
  stopText_ = text("ReplayStop", "Stop Watching");
  watchingText_ = text("ReplayLbl", "Watching");
  olderText_ = text("ReplayOlderLbl", "Recorded with an older version");
  bar_->hide();
}

bool ReplayController::Watch(const QByteArray& bytes, const QString& name) {
  // Only a stopped game with no landing under way is taken over, because the replay runs in the
  // same core.
  if (Watching() || window_.Core.IsLanding() || window_.GameState.GameStatus != game::kStop) return false;
  auto recording =
      game::DecodeRecording(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!recording) return false;
  game::Game& core = window_.Core;
  // The values must stand in the order of Saved's members, and must be taken before Start hands
  // the core to the replay.
  saved_ = Saved{core.GameState, core.Well,    core.Triple,     core.TripleCol,
                 core.TripleX,   core.TripleY, core.NextTriple, window_.Random};
  source_.emplace(std::move(*recording));
  matched_.reset();
  name_ = name;
  paused_ = false;
  // SetSpeed returns early when the speed is unchanged; 0 matches no speed, so the button and the
  // timer are set even if the last replay also ran at 1.
  speed_ = 0;
  SetSpeed(1);
  if (!source_->Start(core)) {
    source_.reset();
    saved_.reset();
    return false;
  }
  pause_->setChecked(false);
  ShowState();
  // The width depends on the texts ShowState has just set, so the bar is sized after it and then
  // moved flush with the client's right edge.
  bar_->adjustSize();
  bar_->move(TForm1::kClientWidth - bar_->width(), 0);
  bar_->show();
  bar_->raise();
  return true;
}

void ReplayController::Request(const QByteArray& recording, const QString& name) {
  // While a landing runs, the request queues itself again for a later turn of the event loop. The
  // lambda keeps its own copies of both arguments, and a refusal by Watch goes unreported.
  QTimer::singleShot(0, this, [this, recording, name] {
    if (window_.Core.IsLanding()) {
      Request(recording, name);
      return;
    }
    Watch(recording, name);
  });
}

void ReplayController::SetSpeed(int speed) {
  speed = std::clamp(speed, 1, 8);
  if (speed == speed_) return;
  speed_ = speed;
  for (std::size_t k = 0; k < kSpeeds.size(); ++k) speeds_[k]->setChecked(kSpeeds[k] == speed_);
  if (Watching()) window_.Timer1->setInterval(TimerInterval(gameInterval_));
}

int ReplayController::TimerInterval(int gameMilliseconds) {
  // Kept unscaled, so that SetSpeed can work out the timer afresh in the middle of a replay.
  gameInterval_ = std::max(gameMilliseconds, 1);
  ticksPerEvent_ = 1;
  // Ticks are doubled until the interval is long enough. At speed 8 a game interval of 181 gives
  // 181 / 8 = 22 ms with one tick; 50 would give 6 ms, so two ticks share an event every 100 / 8 =
  // 12 ms.
  while (ticksPerEvent_ < speed_ && gameInterval_ * ticksPerEvent_ / speed_ < kShortestInterval) {
    ticksPerEvent_ *= 2;
  }
  return std::max(1, gameInterval_ * ticksPerEvent_ / speed_);
}

std::chrono::microseconds ReplayController::WaitLength(std::chrono::microseconds length) const {
  // At speed 4 a wait of 400 ms lasts 100 ms.
  return stepping_ ? std::chrono::microseconds(0) : length / speed_;
}

void ReplayController::SetPaused(bool paused) {
  paused_ = paused;
  pause_->setChecked(paused);
  if (!Watching()) return;
  if (paused) {
    window_.Timer1->stop();
  } else if (!window_.Core.IsLanding() && window_.GameState.GameStatus == game::kPlay) {
    window_.Timer1->start();
  }
}

void ReplayController::TimerTick() {
  if (!Watching() || finishing_) return;
  game::Game& core = window_.Core;
  if (paused_) {
    // A timer started again during a pause is stopped here before it plays anything.
    window_.Timer1->stop();
    return;
  }
  window_.les1->holdChanges();
  // The tests run before each tick, so a landing begun by one tick holds back the rest of the
  // batch.
  for (int n = 0; n < ticksPerEvent_ && !core.IsLanding() && !source_->Ended(core); ++n) source_->Tick(core);
  window_.les1->releaseChanges();
  ShowState();
  if (!core.IsLanding() && source_->Ended(core)) Finish();
}

void ReplayController::FinishLanding() {
  game::Game& core = window_.Core;
  if (!core.IsLanding()) return;
  // The loop below resumes the landing itself, so the timer must not do so as well. The bound on
  // the loop keeps a landing that never ends from hanging the window.
  window_.LandingTimer->stop();
  stepping_ = true;
  for (int n = 0; n < 1'000'000 && core.IsLanding(); ++n) core.ResumeLanding();
  stepping_ = false;
}

void ReplayController::StepToNextLanding() {
  if (!Watching() || finishing_) return;
  SetPaused(true);
  game::Game& core = window_.Core;
  window_.les1->holdChanges();
  FinishLanding();
  // Read after the landing under way is over, so the loop runs on to the one that follows, or to
  // the end of the recording.
  const std::uint32_t landings = core.Landings();
  stepping_ = true;
  while (!source_->Ended(core) && core.Landings() == landings) {
    source_->Tick(core);
    for (int n = 0; n < 1'000'000 && core.IsLanding(); ++n) core.ResumeLanding();
  }
  stepping_ = false;
  window_.Timer1->stop();
  window_.les1->releaseChanges();
  window_.les1->update();
  ShowState();
  if (!core.IsLanding() && source_->Ended(core)) Finish();
}

void ReplayController::GameEnded() {
  // Called from within the last landing: the check waits until it is over.
  QTimer::singleShot(0, this, [this] {
    if (Watching() && !window_.Core.IsLanding()) Finish();
  });
}

void ReplayController::Finish() {
  // matched_ is set once per recording, so TimerTick, a step and GameEnded may all get here and
  // ended is still emitted once. source_ stays, so Watching() holds until Stop.
  if (!Watching() || matched_) return;
  matched_ = source_->Matches(window_.Core);
  window_.Timer1->stop();
  ShowState();
  emit ended(*matched_);
}

void ReplayController::ShowState() {
  if (!Watching()) return;
  pause_->setText(pauseText_->text());
  step_->setText(stepText_->text());
  stop_->setText(stopText_->text());
  QString text = watchingText_->text();
  if (!name_.isEmpty()) text += QStringLiteral(": ") + name_;
  if (matched_ && !*matched_) text = olderText_->text();
  status_->setText(text);
}

void ReplayController::Stop() {
  if (!Watching() || finishing_) return;
  finishing_ = true;
  game::Game& core = window_.Core;
  // The landing has to end while the source still exists and before the saved state goes back, or
  // its remaining steps would act on the restored well.
  FinishLanding();
  window_.Timer1->stop();
  core.EndReplay();
  // Watching() is false from here on, while matched_ keeps its result for Matched().
  source_.reset();
  bar_->hide();
  // The window as it was before watching.
  Saved& s = *saved_;
  core.GameState = s.state;
  core.Well = s.well;
  core.Triple = s.triple;
  core.TripleCol = s.tripleCol;
  core.TripleX = s.tripleX;
  core.TripleY = s.tripleY;
  core.NextTriple = s.next;
  window_.Random = s.random;
  saved_.reset();
  // The interval follows the restored level, so it is set after the state is back.
  window_.SetTimerInterval(game::TimerInterval(core.GameState.Level));
  window_.ShowPausedLabel(false);
  window_.DrawPlayFace(game::PlayFace::Play);
  core.RepaintWell();
  window_.RedrawPreview();
  window_.DrawCounters();
  finishing_ = false;
}

}  // namespace quendrel::app
