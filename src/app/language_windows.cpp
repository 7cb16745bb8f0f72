#include "app/language_windows.h"

#include <QPlainTextEdit>

namespace quendrel::app {

TForm7::TForm7(QWidget* parent) : QWidget(parent) {
  setObjectName("Form7");
  setWindowTitle("langFrm");
}

TlangForm::TlangForm(QWidget* parent) : QWidget(parent) {
  setObjectName("langForm");
  setWindowTitle("langForm");
  resize(759, 480);
  SkinMemo = new QPlainTextEdit(this);
  SkinMemo->setObjectName("SkinMemo");
}

}  // namespace quendrel::app
