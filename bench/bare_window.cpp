// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the start-up measurement: the least a Qt Widgets program with
// a menu bar does before its first window shows.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu("&Game")->addAction("E&xit", &qt, &QApplication::quit);
  window.resize(639, 551);
  window.show();
  return QApplication::exec();
}
