// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Texts from files shown by tool tips and labels exactly as written.
#include "ui/plain_text.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QUrl>

#include <gtest/gtest.h>

#include "shown_text.h"

namespace quendrel::ui {
namespace {

TEST(PlainToolTip, ATipShowsItsTextAsWrittenAndReadsBackAsIt) {
  QStringList asked;
  // The provider is static to QTextDocument and notes the URLs it is asked for, so an img tag
  // taken as markup would show up in the list.
  QTextDocument::setDefaultResourceProvider([&asked](const QUrl& url) {
    asked << url.toString();
    return QVariant(QByteArray());
  });
  // Typed entities must stay entities: "&lt;b&gt;" may not turn into "<b>". Leading and doubled
  // spaces, which HTML would collapse, must survive too.
  const QString cases[] = {
      "Drop the triple",
      "Salt & pepper",
      "<b>x</b>",
      "<img src=\"file:///nowhere/picture.png\">",
      "&lt;b&gt; as typed",
      "<a href=\"file:///nowhere/x.desktop\">click</a>",
      "/music/<i>song</i>.mid",
      "first line\nsecond <u>line</u>",
      "  <p>two  spaces</p>",
  };
  QWidget owner;
  owner.resize(200, 100);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  for (const QString& text : cases) {
    const QString tip = PlainToolTip(text);
    EXPECT_EQ(ToolTipText(tip).toStdString(), text.toStdString());
    QToolTip::showText(owner.mapToGlobal(QPoint(10, 10)), tip, &owner);
    // This reads the label Qt put up, where the check before it reads the tip string alone.
    EXPECT_EQ(ShownToolTip().toStdString(), text.toStdString());
    QToolTip::hideText();
  }
  // The lambda refers to the local list, so left installed it would outlive what it writes to.
  QTextDocument::setDefaultResourceProvider({});
  EXPECT_EQ(asked.join(' ').toStdString(), "");
  EXPECT_EQ(PlainToolTip(""), "");  // no text, no tip
}

TEST(PlainLabel, ALabelShowsMarkupAsWrittenAndOffersNoLink) {
  QWidget parent;
  QLabel* label = NewLabel("<a href=\"file:///nowhere/x.desktop\">x</a>", &parent, "Label1");
  EXPECT_EQ(label->objectName(), "Label1");
  // Under QLabel's default, automatic format, this anchor would be taken as rich text.
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_FALSE(label->openExternalLinks());
  // A QLabel starts with mouse access to links on, so it has to be switched off explicitly.
  EXPECT_FALSE(label->textInteractionFlags() & (Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard));
}

}  // namespace
}  // namespace quendrel::ui
