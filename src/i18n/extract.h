// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Developer aids that list the texts of the windows: the raw material of the
// translation tables.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace quendrel::i18n {

// One "mapping key=id=text" line per text the window shows now. The ids are
// "F", the window's digit and a running number in upper-case hexadecimal of
// at least two digits: 1 for the window's caption, then from 2 on for each
// line written, in the order of the window's design (designed_order.h).
// Empty captions and hints are left out; empty list entries and text lines
// are not.
QStringList ExtractWindow(QWidget* window, int digit);

// ExtractWindow for each window, with the digits 1, 2, 3, ... in list order
// (Form1, Form2, Form3, Form4, bmpForm).
QStringList ExtractWindows(const QList<QWidget*>& windows);

// Writes the lines as UTF-8 text, replacing an older file atomically
// (files/data_file.h); false when the file cannot be written whole, or its
// folder is missing, and the older file is then left as it was.
bool WriteLines(const QString& path, const QStringList& lines);

// Per component of the window, "name.caption;", or an empty line for a
// component without a caption.
QStringList CaptionList(QWidget* window);

}  // namespace quendrel::i18n
