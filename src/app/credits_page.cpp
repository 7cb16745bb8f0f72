// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The credits page: the pile of balls, the title, the version and the credits.
#include <QBoxLayout>
#include <QLabel>

#include "app/options_dialog.h"
#include "app/options_parts.h"
#include "quendrel/identity.h"
#include "render/fonts.h"
#include "render/picture_geometry.h"
#include "render/raster.h"

namespace quendrel::app {
using namespace options_parts;
namespace {

// The credits picture: a small pile of balls, the joker on top, as large as
// the balls need, so none is cut off; drawn at the working scale of the
// screen the program starts on.
QPixmap CreditsPicture() {
  constexpr int kBall = 40;
  // The rows lie 38 px apart, so the balls pack as in the well.
  const render::PlacedBall balls[] = {{1, 0, 76},  {2, 44, 76}, {3, 88, 76},
                                      {4, 22, 38}, {6, 66, 38}, {9, 44, 0}};
  QRect bounds;
  for (const auto& b : balls) bounds |= QRect(b.x, b.y, kBall, kBall);
  return QPixmap::fromImage(render::BallsPicture(bounds.size(), balls, kBall, render::StartScreenScale()));
}

}  // namespace

void TForm2::BuildCreditsPage() {
  QWidget* page = AboutTabSheet;
  QLabel* picture = ui::NewLabel(QString(), page, "CreditsPicture");
  picture->setPixmap(CreditsPicture());

  auto* title = AddLabel(page, "CreditsTitle", "Quendrel");
  title->setFont(render::SerifFont(32, true, true));
  QPalette navy = title->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  title->setPalette(navy);
  VersionLbl = AddLabel(page, "VersionLbl", kVersionText);
  auto* lines = AddLabel(page, "CreditLines",
                         "A puzzle of falling triples in a hexagonal well.\n\n"
                         "Game design, programming, pictures, sounds and music:\n"
                         "the Quendrel team.\n\n"
                         "Thanks to everybody who played it first and asked for one more level.");
  lines->setWordWrap(true);
  for (QLabel* indented : {VersionLbl, lines}) indented->setIndent(4);

  auto* text = new QVBoxLayout;
  text->setSpacing(0);
  text->addWidget(title);
  text->addSpacing(4);
  text->addWidget(VersionLbl);
  text->addSpacing(20);
  text->addWidget(lines);
  text->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(32, 36, 24, 12);
  layout->setSpacing(36);
  layout->addWidget(picture, 0, Qt::AlignTop);
  layout->addLayout(text, 1);
}

}  // namespace quendrel::app
