/*
 * Finds the button under the pointer from the start-up rectangles and repaints what a move
 * changed, directly in the painter's Image2. HotButton carries the state from one move to the
 * next, so an unchanged hit draws nothing. Repainting the panel wipes a lit icon, which
 * RedrawHotIcon then restores.
 */
#include "render/panel_buttons.h"

#include <QPainter>

#include "render/raster.h"

namespace quendrel::render {
namespace {

// All four edges are excluded: with left 10 and right 42, x hits from 11 to 41.
bool On(const Rect& r, int x, int y) { return r.left < x && x < r.right && r.top < y && y < r.bottom; }

bool IsIcon(int button) { return button >= kAboutButton && button <= kExitButton; }

}  // namespace

int PanelButtons::HitTest(const StartupLayout& layout, int x, int y) {
  for (int k = kAboutButton; k <= kExitButton; ++k) {
    if (On(layout.IconRects[k - 1], x, y)) return k;
  }
  return On(layout.PlayRect, x, y) ? kPlayButton : kNoButton;
}

void PanelButtons::DrawIcon(int button, bool lit) {
  // Faces lie in pairs, normal then lit: button 3 lit gives index 5, sound2.
  const QImage& face = panel_.Pictures.IconPictures[2 * (button - 1) + (lit ? 1 : 0)];
  const Rect& r = panel_.Startup.IconRects[button - 1];
  if (face.isNull() || r.width() <= 0 || r.height() <= 0) return;
  QImage& surface = panel_.Painter().Image2;
  // Blit cannot stretch, so it serves only equal logical sizes.
  if (LogicalSize(face) == QSize(r.width(), r.height())) {
    Blit(surface, r.left, r.top, r.width(), r.height(), face, 0, 0, Rop::Copy);
    return;
  }
  // The whole face, scaled into the icon's rectangle.
  QPainter painter(&surface);
  painter.drawImage(QRect(r.left, r.top, r.width(), r.height()), face);
}

void PanelButtons::RedrawHotIcon() {
  if (IsIcon(HotButton)) DrawIcon(HotButton, true);
}

PanelButtons::Move PanelButtons::Image2MouseMove(int x, int y, const std::string& gameStatus) {
  const int hit = HitTest(panel_.Startup, x, y);
  if (hit == HotButton) return Move::Same;
  const bool stoppedOrPaused = gameStatus == "stop" || gameStatus == "paused";
  const bool playing = gameStatus == "play";
  // Needs the old HotButton, so it precedes the assignment below.
  if (IsIcon(HotButton)) DrawIcon(HotButton, false);
  Move move = Move::Left;
  if (hit != kNoButton) {
    move = Move::Entered;
    if (IsIcon(hit)) {
      DrawIcon(hit, true);
      panel_.DrawCaption(hit);
    } else if (stoppedOrPaused) {
      panel_.DrawPlayFace(3);
    } else if (playing) {
      panel_.DrawPlayFace(4);
    }
  } else if (stoppedOrPaused) {
    // This also takes a caption away from the play/stop button's place.
    panel_.DrawPlayFace(1);
  } else if (playing) {
    panel_.DrawPlayFace(2);
  }
  HotButton = hit;
  return move;
}

}  // namespace quendrel::render
