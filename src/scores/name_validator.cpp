// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/name_validator.h"

#include "scores/score_table.h"

namespace quendrel::scores {

QValidator::State TNameValidator::validate(QString& input, int&) const {
  return NameFits(input) ? Acceptable : Invalid;
}

}  // namespace quendrel::scores
