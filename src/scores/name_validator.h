#pragma once
// The rule of the name-entry box: it takes a name only while the name's UTF-8
// fits the 10 name bytes of a best-scores slot, so what the player sees in the
// box is exactly what the table stores. Ten plain letters fit; "Łukasz" (7
// bytes) leaves room for three more plain letters but not for two "ł".

#include <QValidator>

namespace quendrel::scores {

class TNameValidator : public QValidator {
 public:
  using QValidator::QValidator;

  // Acceptable when the whole text fits, Invalid otherwise (an edit box then
  // refuses the key press or paste that made it too long).
  State validate(QString& input, int& pos) const override;
};

}  // namespace quendrel::scores
