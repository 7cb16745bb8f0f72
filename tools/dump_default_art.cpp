// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes every built-in picture as a PNG file into a folder, plus a preview of
// a board painted with them, so the default look can be judged as a whole;
// drawn at `scale` (default 1), as on a screen of that many pixels per pixel.
//
//   dump_default_art <folder> [<scale>]
//
// Runs without a display: QT_QPA_PLATFORM=offscreen dump_default_art out/

#include "game/game_state.h"
#include "render/bitmap_store.h"
#include "render/default_art.h"
#include "render/paint_kit.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

namespace art = quendrel::render;

using quendrel::game::kRowPitch;  // vertical distance of ball rows on the board

bool Save(const QImage& image, const QDir& folder, const QString& name) {
  const QString path = folder.filePath(name);
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// The game's colour of a place in BoardPreview's rows; 0 for an empty place.
int PlaceColour(QChar c) {
  if (c == u'W') return art::kWallCell;
  if (c == u'J') return art::kJokerColour;
  return c >= u'1' && c <= u'8' ? c.digitValue() : 0;
}

// A small well: walls of dark balls on both sides, a heap of coloured balls
// at the bottom with a joker among them, a falling triple above.
//   W wall, 1..8 colours, J joker (its first frame), . empty
// Rows are listed from the bottom; the bottom row and every second one above
// it hold 11 places starting 16 px in, the others 12 places shifted 16 px left.
QImage BoardPreview(int scale) {
  constexpr int kWidth = 385;
  constexpr int kHeight = 300;
  constexpr std::array<const char*, 10> kRows = {
      "W123456781W",  "W4471836257W", "W261J57338W",  "W.352.416..W", "W..8...2..W",
      "W..........W", "W....1....W",  "W....63....W", "W.........W",  "W..........W",
  };

  QImage board(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
  board.setDevicePixelRatio(scale);
  {
    const QImage tile = art::DefaultBackgroundTile(scale);
    QPainter p(&board);
    for (int y = 0; y < kHeight; y += art::kTileSize.height()) {
      for (int x = 0; x < kWidth; x += art::kTileSize.width()) p.drawImage(QPoint(x, y), tile);
    }
  }
  const QImage strip = art::DefaultBallStrip(scale);

  for (int row = 0; row < static_cast<int>(kRows.size()); ++row) {
    const int top = kHeight - art::kBallSize - row * kRowPitch;
    const int first_left = (row % 2 == 0) ? 16 : 0;
    const QString places = QString::fromLatin1(kRows[row]);
    for (int column = 0; column < places.size(); ++column) {
      const int colour = PlaceColour(places[column]);
      if (colour == 0) continue;
      // As the board paints a ball: only the pixels inside the mask's silhouette change.
      art::StampBall(board, QPoint(first_left + column * art::kBallSize, top), strip, art::BallX(colour));
    }
  }
  return board;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
  if (argc < 2 || argc > 3 || scale < 1) {
    std::fprintf(stderr, "usage: %s <output folder> [<scale>]\n", argv[0]);
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }

  bool ok = true;
  ok &= Save(art::DefaultBallStrip(scale), folder, QStringLiteral("balls.png"));
  ok &= Save(art::DefaultBallMask(scale), folder, QStringLiteral("mask.png"));
  ok &= Save(art::DefaultBackgroundTile(scale), folder, QStringLiteral("tile.png"));
  ok &= Save(art::DefaultDigitStrip(scale), folder, QStringLiteral("digits.png"));

  const std::array<std::pair<art::Icon, const char*>, 5> icons = {{
      {art::Icon::About, "about"},
      {art::Icon::Help, "help"},
      {art::Icon::Sound, "sound"},
      {art::Icon::Options, "options"},
      {art::Icon::Exit, "exit"},
  }};
  for (const auto& [icon, name] : icons) {
    // _1 is the normal face, _2 the highlighted one.
    ok &= Save(art::DefaultIcon(icon, false, scale), folder, QStringLiteral("icon_%1_1.png").arg(name));
    ok &= Save(art::DefaultIcon(icon, true, scale), folder, QStringLiteral("icon_%1_2.png").arg(name));
    ok &= Save(art::DefaultCaption(icon, scale), folder, QStringLiteral("caption_%1.png").arg(name));
  }
  ok &= Save(art::DefaultPlayFace(false, false, scale), folder, QStringLiteral("play_1.png"));
  ok &= Save(art::DefaultPlayFace(false, true, scale), folder, QStringLiteral("play_2.png"));
  ok &= Save(art::DefaultPlayFace(true, false, scale), folder, QStringLiteral("stop_1.png"));
  ok &= Save(art::DefaultPlayFace(true, true, scale), folder, QStringLiteral("stop_2.png"));

  ok &= Save(BoardPreview(scale), folder, QStringLiteral("board_preview.png"));
  // The strip the game holds at this scale: embedded, or resampled beyond the drawn scales.
  ok &= Save(quendrel::render::DefaultBitmapStore(scale).Balls256, folder,
             QStringLiteral("balls_in_program.png"));
  return ok ? 0 : 1;
}
