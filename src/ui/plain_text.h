// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Text from files (language files, skins, play lists, best scores, file
// names) is shown as written. Qt guesses rich text from the content of a
// label, a message box or a tool tip, and rich text can make it read any
// file an <img> names and open any address an <a> names; the helpers here
// are the game's one way to make such widgets, so no text is ever taken as
// markup.

#include <QString>

class QLabel;
class QWidget;

namespace quendrel::ui {

// Makes the label show its text as written: plain text, no links.
QLabel* MakePlain(QLabel* label);

// A new plain label; `name` names it for the language files when given.
QLabel* NewLabel(const QString& text, QWidget* parent, const char* name = nullptr);

// The tool tip that shows `text` as written. Qt takes every tool tip that
// looks like markup as rich text, so such a text is escaped into a paragraph
// that keeps its spaces and line breaks; any other text is its own tip.
QString PlainToolTip(const QString& text);

// The text a tool tip made by PlainToolTip shows.
QString ToolTipText(const QString& tip);

}  // namespace quendrel::ui
