#include "app/options_dialog.h"

#include <QLabel>

namespace quendrel::app {

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  setObjectName("Form2");
  setWindowTitle("Options");
  setFixedSize(592, 407);
  VersionLbl = new QLabel(this);
  VersionLbl->setObjectName("VersionLbl");
  VersionLbl->move(24, 24);
}

}  // namespace quendrel::app
