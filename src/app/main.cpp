#include <QApplication>

#include "app/application.h"

int main(int argc, char* argv[]) {
  QApplication qt(argc, argv);
  QApplication::setApplicationName("Quendrel");
  // The splash is hidden before the game window shows, and closing the game
  // window ends the program explicitly.
  QApplication::setQuitOnLastWindowClosed(false);
  quendrel::app::Application windows;
  windows.ShowSplash();
  return QApplication::exec();
}
