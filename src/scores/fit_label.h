// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A label for a column of fixed width: its text is drawn in the label's font,
// or in a smaller size of it where the text would not fit, so a wide name or
// a ten-digit result is shown whole instead of cut off.

#include <QFont>
#include <QLabel>
#include <QString>

namespace quendrel::scores {

// font (set in pixels), or the largest smaller size of it in which text fits
// in width.
QFont FontToFit(const QFont& font, const QString& text, int width);

class TFitLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // Any width will do, since the text shrinks to fit.
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quendrel::scores
