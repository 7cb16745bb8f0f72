// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/panel_buttons.h"

#include <QPainter>

#include <algorithm>

#include "game/game_state.h"
#include "render/raster.h"

namespace quendrel::render {
namespace {

// Finds the panel button under a point and repaints faces as the lit button changes. A pointer
// move goes through HitTest to LightButton, which the keyboard focus can also call directly; it
// unlights the old icon, draws the new state and records it in HotButton. That field is what the
// next call compares against and what RedrawHotIcon relights after a repaint. Drawing goes
// straight into the panel painter's Image2 surface.
bool On(const Rect& r, int x, int y) { return r.left < x && x < r.right && r.top < y && y < r.bottom; }

bool IsIcon(int button) { return button >= kAboutButton && button <= kExitButton; }

}  // namespace

int PanelButtons::HitTest(const StartupLayout& layout, int x, int y) {
  for (int k = kAboutButton; k <= kExitButton; ++k) {
    if (On(layout.IconRects[k - 1], x, y)) return k;
  }
  return On(layout.PlayRect, x, y) ? kPlayButton : kNoButton;
}

const Rect& PanelButtons::ButtonRect(const StartupLayout& layout, int button) {
  // Every number that is not an icon's, kNoButton included, yields the play/stop rectangle.
  return IsIcon(button) ? layout.IconRects[button - 1] : layout.PlayRect;
}

std::vector<int> PanelButtons::ReadingOrder(const StartupLayout& layout) {
  std::vector<int> order;
  for (int k = kAboutButton; k <= kPlayButton; ++k) {
    // A point is on a button only strictly inside its rectangle.
    const Rect& r = ButtonRect(layout, k);
    if (r.width() > 1 && r.height() > 1) order.push_back(k);
  }
  const auto rect = [&layout](int k) -> const Rect& { return ButtonRect(layout, k); };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rect(a).top < rect(b).top; });
  // A row: the buttons that start above the bottom of its first button.
  for (auto row = order.begin(); row != order.end();) {
    // With the buttons sorted by top, a row is one contiguous run. If the first spans 94 to 126,
    // one starting at 100 joins its row and one at 476 opens the next. The first button's top is
    // above its own bottom, so `end` always moves past `row`.
    const int bottom = rect(*row).bottom;
    const auto end = std::find_if(row, order.end(), [&](int k) { return rect(k).top >= bottom; });
    std::stable_sort(row, end, [&](int a, int b) { return rect(a).left < rect(b).left; });
    row = end;
  }
  return order;
}

void PanelButtons::DrawIcon(int button, bool lit) {
  // Each icon has two neighbouring pictures, plain then lit: button 2 lit is at index 3.
  const QImage& face = panel_.Pictures.IconPictures[2 * (button - 1) + (lit ? 1 : 0)];
  const Rect& r = panel_.Startup.IconRects[button - 1];
  if (face.isNull() || r.width() <= 0 || r.height() <= 0) return;
  QImage& surface = panel_.Painter().Image2;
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
  return LightButton(HitTest(panel_.Startup, x, y), gameStatus);
}

PanelButtons::Move PanelButtons::LightButton(int hit, const std::string& gameStatus) {
  if (hit == HotButton) return Move::Same;
  const bool stoppedOrPaused = gameStatus == game::kStop || gameStatus == game::kPaused;
  const bool playing = gameStatus == game::kPlay;
  // The old icon is unlit before HotButton changes, as its number is still needed here. Going from
  // icon 2 to no button during play redraws that icon plain, puts the Stop face over the caption
  // and returns Left.
  if (IsIcon(HotButton)) DrawIcon(HotButton, false);
  Move move = Move::Left;
  if (hit != kNoButton) {
    move = Move::Entered;
    if (IsIcon(hit)) {
      DrawIcon(hit, true);
      panel_.DrawCaption(hit);
    } else if (stoppedOrPaused) {
      panel_.DrawPlayFace(game::PlayFace::PlayLit);
    } else if (playing) {
      panel_.DrawPlayFace(game::PlayFace::StopLit);
    }
  } else if (stoppedOrPaused) {
    // This also takes a caption away from the play/stop button's place.
    panel_.DrawPlayFace(game::PlayFace::Play);
  } else if (playing) {
    panel_.DrawPlayFace(game::PlayFace::Stop);
  }
  HotButton = hit;
  return move;
}

}  // namespace quendrel::render
