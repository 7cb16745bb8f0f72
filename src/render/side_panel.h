// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The side panel's pictures and drawing: the panel background, the three
// number fields, the next-triple preview and the play/stop button's face.
// Everything is drawn onto the board painter's panel image Image2 by exact
// block copies, clipped at its edges; rectangles a skin leaves empty or
// inverted draw nothing.

#include "game/play_face.h"
#include "render/board_painter.h"
#include "render/skin_loader.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <array>
#include <cstdint>
#include <optional>

namespace quendrel::render {

// A rectangle of the panel as the background left it. Of the rectangle's
// picture only the part on the panel is kept; the rest would be black, and
// a rectangle far off the panel costs no memory.
struct PanelCapture {
  QSize size{0, 0};  // of the rectangle; 0 x 0 when the rectangle is empty or inverted
  QPoint offset;     // where pixels lies in the rectangle
  QImage pixels;     // the part on the panel; null when none
};

// The game window's own copies of the store's pictures, made anew at every
// LoadSkin.
struct PanelPictures {
  // about1, about2, help1, help2, sound1, sound2, opti1, opti2, exit1, exit2.
  std::array<QImage, 10> IconPictures;
  // About_t, help_t, sound_t, opti_t, Exit_t.
  std::array<QImage, 5> CaptionPictures;
  // play1, stop1, play2, stop2: play and stop, normal then highlighted.
  std::array<QImage, 4> PlayFaces;
  QImage DigitStrip;  // glyphs 1..9, 0
  // The panel under each number field (balls, level, score) and under the
  // preview, as the panel background left it.
  std::array<PanelCapture, 3> FieldBackgrounds;
  PanelCapture PreviewBackground;
};

// The part of the layout taken once, from the skin loaded at start-up. The
// buttons react and the digits are cut where that skin put them, whatever
// skin is loaded later.
struct StartupLayout {
  Rect PlayRect;
  std::array<Rect, 5> IconRects;
  std::array<std::int32_t, 11> DigitEdges{};
  bool operator==(const StartupLayout&) const = default;
};

class SidePanel {
 public:
  explicit SidePanel(BoardPainter& painter);

  SkinLayout Layout;      // the layout of the skin loaded last
  StartupLayout Startup;  // the start-up copy
  PanelPictures Pictures;

  // Startup := PlayRect, IconRects and DigitEdges of Layout.
  void CopyStartupLayout();
  // Carries the store's pictures over: paints the panel background, fills the
  // ball strip, joker frames and background tile of the painter, copies the
  // button faces and the digit strip and captures the backgrounds of the
  // number fields and of the preview. The caller then shows the preview and
  // the numbers.
  void LoadSkin(const BitmapStore& store);
  // Draws the three numbers right-aligned in their fields, each over its
  // captured background so a shorter number leaves no trace of a longer one.
  void DrawCounters(std::int32_t balls, std::int32_t level, std::int32_t score);
  // Draws the coming triple's balls (top, middle, bottom) at the preview cells.
  void ShowPreviewBalls(const std::array<std::int32_t, 3>& colours);
  // Puts the captured background back over the preview area.
  void HidePreview();
  // Draws a face into the play/stop button; a value outside the four draws nothing.
  void DrawPlayFace(game::PlayFace face);
  // Draws the caption of icon 1..5 in the play/stop button's place.
  void DrawCaption(int icon);
  // Draws again the face or caption drawn last into the play/stop button's
  // place, if any: after LoadSkin has painted the panel anew.
  void RedrawPlayRect();

  BoardPainter& Painter() { return painter_; }

 private:
  // Copies a face or caption into the play/stop button's rectangle.
  void DrawIntoPlayRect(const QImage& picture);

  BoardPainter& painter_;
  // What the play/stop button's place shows: the face or caption 1..5 drawn
  // last; neither for the panel background.
  std::optional<game::PlayFace> shownFace_;
  int shownCaption_ = 0;
};

}  // namespace quendrel::render
