// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a screen reader finds in the game window's painted parts. The well
// is a picture described by its balls and level ("Well: 47 balls, level
// 3"). The side panel holds, as parts of its own, the six picture buttons
// (named like the menu items they stand for, described by what they do,
// pressed by the accessible press action as by a click), the three numbers
// as labelled values ("Score 1,240") and the next-triple preview named by
// its colours. Every part lies where the panel view shows it (through
// ImageView::WidgetFromPicture), and every text comes from the translated
// message list.

#include <QAccessible>
#include <QVariant>

#include <vector>

class QObject;
class QWidget;

namespace quendrel::app {

// Makes the interfaces above the ones Qt gives the well's and the panel's
// views. Once per program; later calls do nothing.
void InstallGameAccessibility();

// Tells a screen reader what changed on the panel and in the well since the
// last call (numbers, preview, the play/stop button, the texts of another
// language). Cheap, and nothing at all while no screen reader listens.
void NotifyGameChanged(QWidget* panel, QWidget* well);

// One event for a screen reader: a name, description or value (for a part
// of the panel, `child` is its index) that changed.
struct AccessibleChange {
  QAccessible::Event type;
  QObject* object;
  int child;       // -1: the object itself
  QVariant value;  // the new value of a ValueChanged
  bool operator==(const AccessibleChange&) const = default;
};
// What changed since the last call, as NotifyGameChanged sends it; the
// first call names every part.
std::vector<AccessibleChange> TakeGameChanges(QWidget* panel, QWidget* well);

}  // namespace quendrel::app
