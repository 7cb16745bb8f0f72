// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Fields named by their captions. Qt's screen-reader interface names a list
// by its current entry, whatever label stands beside it; here every field
// that a label of the window is the buddy of takes the label's text (without
// its mnemonic) as its accessible name, now and after every change of
// language.

#include <QString>

class QWidget;

namespace quendrel::ui {

// A caption without its mnemonic marks: "Start &Level" reads "Start Level",
// "&&" stays one "&".
QString WithoutMnemonic(const QString& caption);

// Names every buddy of a label in `window` by the label, and again whenever
// the window is told of a language change. Once per window.
void NameFieldsByLabels(QWidget* window);

}  // namespace quendrel::ui
