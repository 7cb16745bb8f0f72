// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/plain_text.h"

#include <QLabel>
#include <QTextDocument>

namespace quendrel::ui {
namespace {

// PlainToolTip wraps escaped text in this pair, and ToolTipText knows such a tip by finding both,
// so the two functions must share the exact strings.
const QString kTipStart = QStringLiteral("<p style=\"white-space:pre-wrap\">");
const QString kTipEnd = QStringLiteral("</p>");

}  // namespace

QLabel* MakePlain(QLabel* label) {
  label->setTextFormat(Qt::PlainText);
  label->setOpenExternalLinks(false);
  label->setTextInteractionFlags(label->textInteractionFlags() &
                                 ~(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard));
  return label;
}

QLabel* NewLabel(const QString& text, QWidget* parent, const char* name) {
  // Made plain before the text is set, so the text is never taken as markup.
  auto* label = MakePlain(new QLabel(parent));
  if (name) label->setObjectName(name);
  label->setText(text);
  return label;
}

QString PlainToolTip(const QString& text) {
  if (!Qt::mightBeRichText(text)) return text;
  // "<b>" becomes "&lt;b&gt;" inside the paragraph.
  return kTipStart + text.toHtmlEscaped() + kTipEnd;
}

QString ToolTipText(const QString& tip) {
  // A tip without both ends was passed through unescaped, so it is returned untouched.
  if (!tip.startsWith(kTipStart) || !tip.endsWith(kTipEnd)) return tip;
  QString text = tip.mid(kTipStart.size(), tip.size() - kTipStart.size() - kTipEnd.size());
  // The reverse of toHtmlEscaped, "&amp;" last.
  text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
  return text;
}

}  // namespace quendrel::ui
