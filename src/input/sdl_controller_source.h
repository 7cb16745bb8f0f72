// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game controllers SDL knows, with SDL loaded at run time: nothing of it
// is loaded before Start(). Only SDL's game-controller part (with its
// joystick and event parts) is started: no video, no signal handlers.
//
// It costs nothing while no controller is plugged in: SDL is loaded only
// once the kernel's list of input devices (device_list.h) holds a
// controller (or cannot be read), the device folder is watched (inotify), and SDL is asked only
// for a few seconds after the folder changes, to find a new controller.
// While a controller is open, SDL's events are read every kPollMs.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>

#include "input/controller_source.h"
#include "input/device_list.h"

struct _SDL_GameController;

namespace quendrel::input {

class SdlControllerSource : public QObject, public ControllerSource {
  Q_OBJECT
 public:
  // Where the system makes the device files of input devices.
  static constexpr const char* kDeviceFolder = "/dev/input";
  // How often SDL's events are read while a controller is open.
  static constexpr int kPollMs = 20;
  // How long SDL is asked for new controllers after the device folder
  // changed: the system may take a moment to make a new device usable.
  static constexpr int kSearchMs = 3000;

  explicit SdlControllerSource(const QString& deviceFolder = kDeviceFolder,
                               const QString& deviceList = kInputDeviceList, QObject* parent = nullptr);
  ~SdlControllerSource() override;

  void Start(Deliver deliver) override;

  // SDL was loaded and its game-controller part started.
  bool Running() const { return running_; }
  // SDL's events are being read (a controller is open, or a search runs).
  bool Polling() const { return poll_.isActive(); }
  int OpenControllers() const { return static_cast<int>(open_.size()); }
  // Shortens the search after a change of the device folder (tests).
  void SetSearchTime(int milliseconds) { searchMs_ = milliseconds; }

 private:
  // Loads and starts SDL; false when it cannot.
  bool StartSdl();
  void Poll();
  void OpenDevice(int deviceIndex);
  void Close(int instanceId);
  void Deliver(const ControllerEvent& event);
  void WatchDeviceFolder();
  void DeviceFolderChanged();
  void UpdatePolling();

  QString deviceFolder_;
  QString deviceList_;
  ControllerSource::Deliver deliver_;
  bool started_ = false;
  bool running_ = false;
  std::map<int, _SDL_GameController*> open_;  // by joystick instance id
  QTimer poll_;
  int searchMs_ = kSearchMs;
  qint64 searchUntil_ = 0;  // a monotonic time in ms; searching until then
  QFileSystemWatcher watcher_;
};

}  // namespace quendrel::input
