#include "app/bitmap_store_window.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>

namespace quendrel::app {

TbmpForm::TbmpForm(QWidget* parent) : QWidget(parent), Store(render::DefaultBitmapStore()) {
  setObjectName("bmpForm");
  setWindowTitle("bmpForm");
  MessagesMemo = new QPlainTextEdit(this);
  MessagesMemo->setObjectName("MessagesMemo");
  // Lines other than 2 and 7 are read by nothing; they keep their places.
  const QStringList lines{"", "", "Stop current game?", "", "", "", "", "Not Assigned"};
  MessagesMemo->setPlainText(lines.join('\n'));
}

QString TbmpForm::Message(int n) const {
  return MessagesMemo->document()->findBlockByLineNumber(n).text();
}

}  // namespace quendrel::app
