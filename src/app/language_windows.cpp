#include "app/language_windows.h"

namespace quendrel::app {

TForm7::TForm7(QWidget* parent) : QWidget(parent) {
  setObjectName("Form7");
  setWindowTitle("langFrm");
}

TlangForm::TlangForm(QWidget* parent) : QWidget(parent) {
  setObjectName("langForm");
  setWindowTitle("langForm");
  resize(759, 480);
}

}  // namespace quendrel::app
