// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the player sees of a text Qt shows.

#include <QApplication>
#include <QLabel>
#include <QString>
#include <QTextDocument>

namespace quendrel::ui {

// The text the tool tip now up shows, with its line breaks as "\n": a tip
// label takes its text as rich text when it looks like markup, as a label
// of automatic format does.
inline QString ShownToolTip() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* tip = qobject_cast<QLabel*>(window);
    if (!tip || window->objectName() != "qtooltip_label" || !window->isVisible()) continue;
    tip->grab();  // lays it out, with any picture it names
    if (tip->textFormat() != Qt::AutoText) return "a tip of another kind";
    QTextDocument shown;
    if (Qt::mightBeRichText(tip->text())) {
      shown.setHtml(tip->text());
    } else {
      shown.setPlainText(tip->text());
    }
    QString text = shown.toPlainText();
    text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
    return text.replace(QChar::Nbsp, ' ');
  }
  return "no tip";
}

}  // namespace quendrel::ui
