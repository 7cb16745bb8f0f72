// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/gamepads.h"

#include <chrono>

namespace quendrel::input {
namespace {

// Feeds controller events and timer expiries through one PadMapper and hands the resulting
// commands to the run hook. After each event or expiry the single-shot timer is set anew from the
// mapper's earliest due time, or stopped when there is none.
Millis Now() {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

Gamepads::Gamepads(std::unique_ptr<ControllerSource> source, Hooks hooks, QObject* parent)
    : QObject(parent), source_(std::move(source)), hooks_(std::move(hooks)) {
  repeat_.setSingleShot(true);
  // A coarse timer may be 5% off, 10 ms on a 200 ms wait, which would make the repeats uneven.
  repeat_.setTimerType(Qt::PreciseTimer);
  connect(&repeat_, &QTimer::timeout, this, &Gamepads::OnRepeat);
}

Gamepads::~Gamepads() = default;

void Gamepads::Start() {
  if (started_ || !source_) return;
  started_ = true;
  source_->Start([this](const ControllerEvent& event) { OnEvent(event); });
}

void Gamepads::OnEvent(const ControllerEvent& event) {
  // Without a gameRunning hook, no game counts as running.
  const bool running = hooks_.gameRunning && hooks_.gameRunning();
  const std::vector<PadCommand> commands = mapper_.Handle(event, Now(), running);
  // Before running them: a command may open a dialog whose event loop
  // delivers further events meanwhile.
  ScheduleRepeat();
  Run(commands);
}

void Gamepads::OnRepeat() {
  const std::vector<PadCommand> commands = mapper_.Tick(Now());
  ScheduleRepeat();
  Run(commands);
}

void Gamepads::Run(const std::vector<PadCommand>& commands) {
  if (!hooks_.run) return;
  for (const PadCommand command : commands) hooks_.run(command);
}

void Gamepads::ScheduleRepeat() {
  const std::optional<Millis> next = mapper_.NextRepeat();
  if (!next) {
    repeat_.stop();
    return;
  }
  // A repeat already overdue, say due at 1200 with the clock at 1215, waits 0 ms instead of -15.
  const auto wait = std::max<Millis::rep>(0, (*next - Now()).count());
  repeat_.start(static_cast<int>(wait));
}

}  // namespace quendrel::input
