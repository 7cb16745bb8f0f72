/*
 * Builds the sound system and the program's windows and takes them down again. Members are
 * initialised in declaration order, so what a later constructor borrows already exists.
 */
#include "app/application.h"

#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/language_windows.h"
#include "app/name_entry_dialog.h"
#include "app/options_dialog.h"
#include "app/splash_window.h"
#include "audio/sound_system.h"

namespace quendrel::app {

Application::Application()
    : Sound(std::make_unique<audio::SoundSystem>()),
      bmpForm(std::make_unique<TbmpForm>()),
      Form4(std::make_unique<TForm4>()),
      Form2(std::make_unique<TForm2>(bmpForm->BestScores, *Sound)),
      Form3(std::make_unique<TForm3>()),
      Form7(std::make_unique<TForm7>()),
      langForm(std::make_unique<TlangForm>()),
      Form1(std::make_unique<TForm1>(OtherWindows{bmpForm.get(), Form4.get(), Form2.get(), Form3.get(),
                                                  Form7.get(), langForm.get(), Sound.get()})) {}

// The game window goes first: it refers to the others until it is gone.
Application::~Application() {
  Form1.reset();
  // Form2 was given bmpForm's BestScores and the sound system, so both outlive it; Sound, declared
  // first, goes last.
  Form2.reset();
}

void Application::ShowSplash() { Form4->show(); }

}  // namespace quendrel::app
