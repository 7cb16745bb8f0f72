// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Opening addresses with the desktop's own programs, and what the game does
// when the desktop has none for them: the address is shown so that it can be
// copied.

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace quendrel::app {

// Hands an address (a web page or a "mailto:" link) to the desktop. When no
// program takes it, a message over `parent` shows the address, selectable.
void OpenDocument(const QString& address, QWidget* parent = nullptr);

// The desktop's open call (QDesktopServices::openUrl); tests replace it.
void SetDesktopOpener(std::function<bool(const QUrl&)> opener);

}  // namespace quendrel::app
