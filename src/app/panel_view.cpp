// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/panel_view.h"

#include <QAccessible>
#include <QCursor>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

#include "render/panel_buttons.h"
#include "ui/plain_text.h"

namespace quendrel::app {

using render::PanelButtons;

PanelView::PanelView(const QImage* image, const render::StartupLayout& layout, QWidget* parent)
    : ImageView(image, parent), layout_(layout) {
  setFocusPolicy(Qt::TabFocus);
}

std::vector<int> PanelView::FocusOrder() const { return PanelButtons::ReadingOrder(layout_); }

void PanelView::FocusButton(int button) {
  SetFocused(button);
  setFocus(Qt::OtherFocusReason);
}

void PanelView::PressLater(int button) {
  QTimer::singleShot(0, this, [this, button] { emit buttonPressed(button); });
}

void PanelView::SetFocused(int button) {
  const bool moved = button != focused_;
  focused_ = button;
  if (!hasFocus()) return;
  if (moved) emit buttonFocused(button);
  // The focus is on a part of this view: a screen reader follows it there.
  const std::vector<int> order = FocusOrder();
  const auto at = std::find(order.begin(), order.end(), button);
  if (at == order.end()) return;
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(static_cast<int>(at - order.begin()));
  QAccessible::updateAccessibility(&focus);
}

bool PanelView::focusNextPrevChild(bool next) {
  const std::vector<int> order = FocusOrder();
  const auto at = std::find(order.begin(), order.end(), focused_);
  if (hasFocus() && at != order.end()) {
    const auto index = at - order.begin();
    const auto to = index + (next ? 1 : -1);
    if (to >= 0 && to < static_cast<std::ptrdiff_t>(order.size())) {
      SetFocused(order[to]);
      return true;
    }
  }
  return ImageView::focusNextPrevChild(next);
}

void PanelView::focusInEvent(QFocusEvent* event) {
  ImageView::focusInEvent(event);
  // A window shown for the first time gives the focus to its first control:
  // the game window keeps it, so that the game's keys (Space drops) work
  // from the start. Only Tab brings the focus onto the panel.
  if (event->reason() == Qt::ActiveWindowFocusReason && focused_ == 0 &&
      window()->focusPolicy() != Qt::NoFocus) {
    window()->setFocus(Qt::ActiveWindowFocusReason);
    return;
  }
  const std::vector<int> order = FocusOrder();
  if (order.empty()) return;
  int button = focused_;
  if (event->reason() == Qt::TabFocusReason) button = order.front();
  if (event->reason() == Qt::BacktabFocusReason) button = order.back();
  if (std::find(order.begin(), order.end(), button) == order.end()) button = order.front();
  focused_ = 0;
  SetFocused(button);
}

void PanelView::focusOutEvent(QFocusEvent* event) {
  ImageView::focusOutEvent(event);
  // Another window coming in front (a dialog a button opened, the window
  // closing) leaves the button lit, as it leaves a button under the pointer.
  // The button under the pointer, if any, stays lit as the pointer lights it.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
    emit buttonFocused(ButtonUnderPointer());
}

int PanelView::ButtonUnderPointer() const {
  if (!underMouse()) return 0;
  const QPoint p = PictureFromWidget(QPointF(mapFromGlobal(QCursor::pos())));
  return PanelButtons::HitTest(layout_, p.x(), p.y());
}

void PanelView::mousePressEvent(QMouseEvent* event) {
  if (hasFocus() && window()->focusPolicy() != Qt::NoFocus) window()->setFocus(Qt::MouseFocusReason);
  // The keyboard may have lit another button since the pointer last moved:
  // the button pressed is the one under the pointer.
  const QPoint p = PictureFromWidget(event->position());
  emit mouseMoved(p.x(), p.y());
  ImageView::mousePressEvent(event);
}

void PanelView::keyPressEvent(QKeyEvent* event) {
  const bool press =
      event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (press && event->modifiers() == Qt::NoModifier && FocusedButton() != 0) {
    emit buttonPressed(focused_);
    return;
  }
  event->ignore();
}

bool PanelView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // A button's tool tip is what a screen reader reads as its description.
    auto* help = static_cast<QHelpEvent*>(event);
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* part =
        panel ? panel->childAt(help->globalPos().x(), help->globalPos().y()) : nullptr;
    const QString tip =
        part && part->role() == QAccessible::Button ? part->text(QAccessible::Description) : QString();
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), ui::PlainToolTip(tip), this);
    }
    return true;
  }
  return ImageView::event(event);
}

}  // namespace quendrel::app
