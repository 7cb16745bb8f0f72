// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's message boxes. Every box shows its text as written (plain
// text, no links) and belongs to the window the player is in: the modal
// window open now (the options dialog, say), so that no dialog ever drops
// behind the game window while a box is up.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace quendrel::ui {

// The window a box asked for from `from` belongs to: the active modal
// window, else the window of `from` when it is shown, else the active
// window, else the window of `from`.
QWidget* MessageParent(QWidget* from);

// A plain-text box over MessageParent(from), not yet shown.
QMessageBox* NewMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                           QMessageBox::StandardButtons buttons, QWidget* from);

// Shows a box and waits for it to be closed.
void ShowError(const QString& title, const QString& text, QWidget* from);
void ShowInformation(const QString& title, const QString& text, QWidget* from);

// Asks with OK (the default) and Cancel; true for OK.
bool AskOkCancel(const QString& title, const QString& text, QWidget* from);

}  // namespace quendrel::ui
