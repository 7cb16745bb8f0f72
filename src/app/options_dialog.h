#pragma once
// Form2: the options dialog with its pages for best scores, options, sound,
// credits and the interface.

#include <QDialog>

class QLabel;

namespace quendrel::app {

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);

  QLabel* VersionLbl;  // on the credits page
};

}  // namespace quendrel::app
