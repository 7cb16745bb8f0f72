// Texts from files shown by tool tips and labels exactly as written.
#include "ui/plain_text.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QUrl>

#include <gtest/gtest.h>

namespace quendrel::ui {
namespace {

// The text the tool tip now up shows, with its line breaks as "\n": a tip
// label takes its text as rich text when it looks like markup, as a label
// of automatic format does.
QString ShownToolTip() {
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

TEST(PlainToolTip, ATipShowsItsTextAsWrittenAndReadsBackAsIt) {
  QStringList asked;
  QTextDocument::setDefaultResourceProvider([&asked](const QUrl& url) {
    asked << url.toString();
    return QVariant(QByteArray());
  });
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
    EXPECT_EQ(ShownToolTip().toStdString(), text.toStdString());
    QToolTip::hideText();
  }
  QTextDocument::setDefaultResourceProvider({});
  EXPECT_EQ(asked.join(' ').toStdString(), "");
  EXPECT_EQ(PlainToolTip(""), "");  // no text, no tip
}

TEST(PlainLabel, ALabelShowsMarkupAsWrittenAndOffersNoLink) {
  QWidget parent;
  QLabel* label = NewLabel("<a href=\"file:///nowhere/x.desktop\">x</a>", &parent, "Label1");
  EXPECT_EQ(label->objectName(), "Label1");
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_FALSE(label->openExternalLinks());
  EXPECT_FALSE(label->textInteractionFlags() & (Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard));
}

}  // namespace
}  // namespace quendrel::ui
