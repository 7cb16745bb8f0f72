// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the sound tests inside one QApplication on the offscreen platform,
// with SDL's "disk" audio driver: the mixed output goes to a file of this
// run, where the tests can see that a sound really played. Qt keeps the
// file dialog's state in the configuration folder: this run's own, too.
// The driver waits 2 ms between buffers instead of a buffer's playing time,
// so sound runs about ten times faster than it would be heard; the tests
// count frames of the output, never time.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir scratch;
  qputenv("SDL_AUDIODRIVER", "disk");
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(scratch.filePath("output.raw")));
  qputenv("SDL_DISKAUDIODELAY", "2");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath("config")));
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
