// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/sdl_controller_source.h"

#include "quendrel/runtime_libraries.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <SDL.h>
#include <dlfcn.h>

namespace quendrel::input {
namespace {

// clang-format off
#define QUENDREL_INPUT_FUNCTIONS(X)                                                           \
  X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_NumJoysticks)                \
  X(SDL_IsGameController) X(SDL_JoystickGetDeviceInstanceID) X(SDL_GameControllerOpen)        \
  X(SDL_GameControllerClose) X(SDL_GameControllerGetJoystick) X(SDL_JoystickInstanceID)       \
  X(SDL_GameControllerEventState) X(SDL_PollEvent)
// clang-format on

struct Functions {
#define QUENDREL_INPUT_POINTER(name) decltype(&::name) name = nullptr;
  QUENDREL_INPUT_FUNCTIONS(QUENDREL_INPUT_POINTER)
#undef QUENDREL_INPUT_POINTER
};

Functions g_sdl;

// Loads SDL once; false when it or one of the functions is missing.
bool LoadSdl() {
  static const bool loaded = [] {
    // Kept loaded: the sound code uses the same library.
    void* handle = dlopen(kRuntimeLibraries[0], RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    Functions f;
    bool complete = true;
#define QUENDREL_INPUT_RESOLVE(name)                                  \
  f.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  complete = complete && f.name != nullptr;
    QUENDREL_INPUT_FUNCTIONS(QUENDREL_INPUT_RESOLVE)
#undef QUENDREL_INPUT_RESOLVE
    if (complete) g_sdl = f;
    return complete;
  }();
  return loaded;
}

Button ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Button::A;
    case SDL_CONTROLLER_BUTTON_B:
      return Button::B;
    case SDL_CONTROLLER_BUTTON_BACK:
      return Button::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return Button::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Button::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Button::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Button::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Button::DpadRight;
    default:
      return Button::Other;
  }
}

qint64 NowMs() { return QDeadlineTimer::current().deadline(); }

}  // namespace

SdlControllerSource::SdlControllerSource(const QString& deviceFolder, const QString& deviceList,
                                         QObject* parent)
    : QObject(parent), deviceFolder_(deviceFolder), deviceList_(deviceList) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &SdlControllerSource::Poll);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SdlControllerSource::DeviceFolderChanged);
}

SdlControllerSource::~SdlControllerSource() {
  if (!running_) return;
  for (const auto& [id, controller] : open_) g_sdl.SDL_GameControllerClose(controller);
  const std::lock_guard start(SdlStartLock());
  g_sdl.SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlControllerSource::Start(ControllerSource::Deliver deliver) {
  if (started_) return;
  started_ = true;
  deliver_ = std::move(deliver);
  WatchDeviceFolder();
  if (MayHaveController(deviceList_)) StartSdl();
}

bool SdlControllerSource::StartSdl() {
  if (running_) return true;
  if (!LoadSdl()) return false;
  {
    const std::lock_guard start(SdlStartLock());
    // The game has its own handling of the quit signals; SDL would otherwise
    // take SIGINT and SIGTERM for an event loop the game does not run.
    g_sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL has no window to tell whether the game has the focus: the game decides.
    g_sdl.SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The game-controller part brings the joystick and event parts, never video.
    if (g_sdl.SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  }
  running_ = true;
  g_sdl.SDL_GameControllerEventState(SDL_ENABLE);
  for (int i = 0; i < g_sdl.SDL_NumJoysticks(); ++i) OpenDevice(i);
  Poll();
  return true;
}

void SdlControllerSource::OpenDevice(int deviceIndex) {
  if (open_.contains(g_sdl.SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  if (!g_sdl.SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = g_sdl.SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  const int id = g_sdl.SDL_JoystickInstanceID(g_sdl.SDL_GameControllerGetJoystick(controller));
  open_[id] = controller;
  Deliver({.kind = ControllerEvent::Kind::Added, .controller = id});
}

void SdlControllerSource::Close(int instanceId) {
  const auto it = open_.find(instanceId);
  if (it == open_.end()) return;
  g_sdl.SDL_GameControllerClose(it->second);
  open_.erase(it);
  Deliver({.kind = ControllerEvent::Kind::Removed, .controller = instanceId});
}

void SdlControllerSource::Deliver(const ControllerEvent& event) {
  if (deliver_) deliver_(event);
}

void SdlControllerSource::Poll() {
  using Kind = ControllerEvent::Kind;
  SDL_Event e;
  // A delivered command may run a dialog whose event loop polls meanwhile:
  // nothing here is held across a delivery.
  while (g_sdl.SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_CONTROLLERDEVICEADDED:
        OpenDevice(e.cdevice.which);  // a device index
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        Close(e.cdevice.which);  // an instance id
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (!open_.contains(e.cbutton.which)) break;
        Deliver({.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::ButtonDown : Kind::ButtonUp,
                 .controller = e.cbutton.which,
                 .button = ButtonOf(e.cbutton.button)});
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (!open_.contains(e.caxis.which) || e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) break;
        Deliver({.kind = Kind::AxisMoved,
                 .controller = e.caxis.which,
                 .axis = Axis::LeftX,
                 .value = e.caxis.value});
        break;
      default:
        break;  // joystick, audio and other events: not ours
    }
  }
  UpdatePolling();
}

void SdlControllerSource::UpdatePolling() {
  const bool wanted = !open_.empty() || NowMs() < searchUntil_;
  if (wanted && !poll_.isActive()) poll_.start();
  if (!wanted) poll_.stop();
}

void SdlControllerSource::WatchDeviceFolder() {
  // Without the folder (yet), its parent tells when it comes.
  const QString folder = QFileInfo(deviceFolder_).isDir() ? deviceFolder_ : QFileInfo(deviceFolder_).path();
  if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
}

void SdlControllerSource::DeviceFolderChanged() {
  if (!started_) return;
  if (!watcher_.directories().contains(deviceFolder_) && QFileInfo(deviceFolder_).isDir()) {
    watcher_.removePaths(watcher_.directories());
    WatchDeviceFolder();
  }
  // Keyboards and mice come and go too: SDL is loaded for a controller only.
  if (!running_ && !(MayHaveController(deviceList_) && StartSdl())) return;
  searchUntil_ = NowMs() + searchMs_;
  UpdatePolling();
}

}  // namespace quendrel::input
