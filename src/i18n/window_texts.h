// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The translatable texts of a window, addressed the way the translation tables
// address them: window name, component name and property (or list name and
// index) joined by ".", e.g. "Form1.start.Caption", "Form2.ColorCB1.Items.0",
// "Form2.KeyList.Columns.1.Caption".
//
// A window's components are its descendants that carry a name, in creation
// order. Which text a property stands for depends on the kind of component:
//   Caption  window title (the window itself), label, button, check box and
//            radio button text, menu item text, submenu title, group box
//            title, the tab text of a tab page
//   Hint     tool tip
//   Lines    lines of a multi-line text box (QPlainTextEdit)
//   Items    entries of a combo box or list box; for a list view
//            (QTreeWidget) the first-column text of its items, as "Items.n.Caption"
//   Columns  header captions of a list view, as "Columns.n.Caption"

#include <QList>
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace quendrel::i18n {

struct WindowText {
  QString key;   // the mapping key
  QString text;  // as shown now
  // An entry of a list or a line of a text box, which counts even when
  // empty; a single property with an empty text counts as absent.
  bool listEntry = false;
  std::function<void(const QString&)> replace;
};

// The window's named components in creation order. Layouts and internal
// parts of the toolkit (names beginning "qt_") are none, and another window
// parented to this one is left to itself; menus belong to their window.
QList<QObject*> Components(QWidget* window);

// The caption of a component, or "" for a component without one.
QString Caption(QObject* component);

// The window's caption first (key "W.Caption", even when empty), then per
// component its caption, hint, lines and list entries, in this order.
QList<WindowText> WindowTexts(QWidget* window);

}  // namespace quendrel::i18n
