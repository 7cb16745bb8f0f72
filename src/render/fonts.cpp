// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/fonts.h"

#include <QStringList>

namespace quendrel::render {

// Builds a serif font from an ordered list of families, with the style hint guiding Qt's choice
// when none of them is installed.
QFont SerifFont(int pixelSize, bool bold, bool italic) {
  QFont font;
  font.setFamilies({"Times New Roman", "Liberation Serif", "DejaVu Serif"});
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace quendrel::render
