// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Putting the texts of a language table into windows.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace quendrel::i18n {

// The text a language gives a mapping key: the key's id in the mapping table,
// then that id's text in the active table; "" when either is missing.
QString TranslateKey(const QStringList& mapping, const QStringList& active, const QString& key);

// Gives every mapped text of the window (its caption, its components'
// captions, hints, text lines and list entries) the active table's text. An
// empty or missing text keeps what is shown, so a partial language leaves the
// earlier wording in place.
void TranslateWindow(QWidget* window, const QStringList& mapping, const QStringList& active);

// TranslateWindow for each window in order.
void TranslateWindows(const QList<QWidget*>& windows, const QStringList& mapping, const QStringList& active);

}  // namespace quendrel::i18n
