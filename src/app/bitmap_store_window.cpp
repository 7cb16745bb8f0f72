// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/bitmap_store_window.h"

#include "app/accessible_texts.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>

#include "files/data_file.h"
#include "game/random_source.h"
#include "render/raster.h"
#include "scores/score_file.h"
#include "settings/program_dir.h"

namespace quendrel::app {

TbmpForm::TbmpForm(QWidget* parent) : QWidget(parent) {
  MakeStore(render::StartScreenScale());
  setObjectName("bmpForm");
  setWindowTitle("bmpForm");
  MessagesMemo = new QPlainTextEdit(this);
  MessagesMemo->setObjectName("MessagesMemo");
  // Lines 0, 1 and 3 to 6 are read by nothing; they keep their places.
  QStringList lines{"",
                    "",
                    "Stop current game?",
                    "",
                    "",
                    "",
                    "",
                    "Not Assigned",
                    "Open in the browser",
                    "Sound is off: a sound library cannot be loaded (%1).",
                    "Music is off: no soundfont can be read (%1).",
                    "%1 (unavailable)",
                    "The skin file \"%1\" cannot be used, so the game shows its built-in look.",
                    "The picture \"%1\" is too large."};
  // The texts read to a screen reader, from line kWellName on.
  while (lines.size() < kWellName) lines << QString();
  for (const char* text : kAccessibleEnglish) lines << QString::fromUtf8(text);
  MessagesMemo->setPlainText(lines.join('\n'));
  // The default table is made before the game seeds its generator, so its
  // fillers are the same at every first start.
  game::SeededRandom fillers(0);
  const QString path = settings::StateDir() + scores::kBestScoresFileName;
  // Read as the scores reader does: a longer file gives its first table.
  BestScoresRead = files::ReadDataFileFor(path, scores::kTableSize, files::Oversize::Truncate);
  BestScores = scores::LoadBestScores(path, fillers);
}

void TbmpForm::MakeStore(int scale) {
  Store = render::DefaultBitmapStore(scale);
  storeScale_ = scale;
}

QString TbmpForm::Message(int n) const { return MessagesMemo->document()->findBlockByLineNumber(n).text(); }

}  // namespace quendrel::app
