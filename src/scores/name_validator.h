// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The rule of the name-entry box: it takes a name of up to 10 letters of any
// script (a letter with its accents counts once), which the best scores keep
// whole. "Александр" is 9 letters; the 10 name bytes of "quendrel.bs" hold
// its first five, the companion file the whole name.

#include <QValidator>

namespace quendrel::scores {

class TNameValidator : public QValidator {
 public:
  using QValidator::QValidator;

  // Acceptable when the text is a whole name (NameFits), Invalid otherwise
  // (an edit box then refuses the key press or paste that made it too long).
  State validate(QString& input, int& pos) const override;
};

}  // namespace quendrel::scores
