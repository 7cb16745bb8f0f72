#pragma once
// The program's windows, created in their fixed order: the bitmap store, the
// splash, the options dialog, the name entry, the two language windows and
// last the game window, whose creation step fills and translates the others.

#include <memory>

namespace quendrel::audio {
class SoundSystem;
}

namespace quendrel::app {

class TbmpForm;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm7;
class TlangForm;

class Application {
 public:
  Application();
  ~Application();

  // Shows the splash; the game window follows after "OK" or three seconds.
  void ShowSplash();

  // Opened first and closed last: the windows' players and music need it.
  std::unique_ptr<audio::SoundSystem> Sound;
  std::unique_ptr<TbmpForm> bmpForm;
  std::unique_ptr<TForm4> Form4;
  std::unique_ptr<TForm2> Form2;
  std::unique_ptr<TForm3> Form3;
  std::unique_ptr<TForm7> Form7;
  std::unique_ptr<TlangForm> langForm;
  std::unique_ptr<TForm1> Form1;
};

}  // namespace quendrel::app
