// SPDX-FileCopyrightText: 2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A scratch program folder for a window test: while it lives the game reads
// and writes its files there, so no test touches the build's program
// folder. It is empty (built-in pictures, default options), or sees the
// shipped skins through a link.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "settings/program_dir.h"

namespace quendrel::app::test {

class ScratchProgram {
 public:
  enum class Skins { None, Shipped };
  explicit ScratchProgram(Skins skins = Skins::None) {
    if (skins == Skins::Shipped) QFile::link(QString(QUENDREL_PROGRAM_DIR) + "skins", dir.filePath("skins"));
    settings::SetProgramDir(dir.path());
  }
  ~ScratchProgram() { settings::SetProgramDir(QString()); }
  ScratchProgram(const ScratchProgram&) = delete;
  ScratchProgram& operator=(const ScratchProgram&) = delete;

  QString filePath(const QString& name) const { return dir.filePath(name); }

  QTemporaryDir dir;
};

}  // namespace quendrel::app::test
