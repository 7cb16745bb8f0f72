#include "app/name_entry_dialog.h"

namespace quendrel::app {

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
  setObjectName("Form3");
  setWindowTitle("Congratulations");
  resize(321, 234);
}

}  // namespace quendrel::app
