#pragma once
// The audio output of the game: SDL with its mixer, opened once for the whole
// run. Every effect and music player needs it open and must be destroyed
// before it.

#include <QString>

namespace quendrel::audio {

class SoundSystem {
 public:
  // The General MIDI soundfont the music is played with. It is named
  // explicitly because the system's default soundfont is a link that other
  // packages may point elsewhere.
  static constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

  // Opens the output (44100 Hz, 16-bit stereo). With no usable sound device,
  // as on a build server, opens SDL's silent "dummy" driver instead, so that
  // playing, timing and notifications behave as with a device.
  explicit SoundSystem(const QString& soundFont = kSoundFont);
  // Unhooks the notifications, halts everything and closes SDL.
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // False only when not even the dummy driver could be opened.
  bool IsOpen() const { return open_; }
  // The SDL audio driver in use, such as "pulseaudio", "alsa", "dummy" or "disk".
  QString DriverName() const;

  // Hands out a mixing channel of its own to each effect player. Reserved
  // channels are never taken by anyone else, so an effect is only ever cut
  // short by its own player.
  int ClaimChannel();

 private:
  bool OpenDevice();

  bool open_ = false;
  int claimedChannels_ = 0;
};

}  // namespace quendrel::audio
