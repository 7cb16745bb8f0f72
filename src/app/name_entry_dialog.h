#pragma once
// Form3: "Congratulations", asks a winner for a name for the best scores.

#include <QDialog>

namespace quendrel::app {

class TForm3 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm3(QWidget* parent = nullptr);
};

}  // namespace quendrel::app
