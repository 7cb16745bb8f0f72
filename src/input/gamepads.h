// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Game controllers for a window: the events of a source turned into game
// commands by a PadMapper, with a timer for the repeats that runs only while
// a controller holds left or right.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

#include "input/controller_source.h"
#include "input/pad_mapping.h"

namespace quendrel::input {

class Gamepads : public QObject {
  Q_OBJECT
 public:
  struct Hooks {
    // Whether a game is under way (playing, paused or interrupted).
    std::function<bool()> gameRunning;
    // Carries a command out.
    std::function<void(PadCommand)> run;
  };

  // Nothing starts yet: the source is started by Start().
  Gamepads(std::unique_ptr<ControllerSource> source, Hooks hooks, QObject* parent = nullptr);
  ~Gamepads() override;

  // Starts the source; later calls do nothing.
  void Start();
  bool Started() const { return started_; }
  // Whether a repeat is waiting (a direction is held).
  bool Repeating() const { return repeat_.isActive(); }

 private:
  void OnEvent(const ControllerEvent& event);
  void OnRepeat();
  void Run(const std::vector<PadCommand>& commands);
  void ScheduleRepeat();

  std::unique_ptr<ControllerSource> source_;
  Hooks hooks_;
  PadMapper mapper_;
  QTimer repeat_;
  bool started_ = false;
};

}  // namespace quendrel::input
