// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/fit_label.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace quendrel::scores {
namespace {

// The ink of the text, which for an italic font reaches beyond its advance.
int TextWidth(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width());
}

}  // namespace

QFont FontToFit(const QFont& font, const QString& text, int width) {
  const int needed = TextWidth(font, text);
  if (needed <= width || width <= 0 || font.pixelSize() <= 1) return font;
  QFont fitted = font;
  const auto fits = [&](int pixels) {
    fitted.setPixelSize(pixels);
    return TextWidth(fitted, text) <= width;
  };
  // Text width grows nearly but not exactly in proportion to the size
  // (hinting), so the proportional guess is corrected in both directions.
  int pixels = std::clamp(font.pixelSize() * width / needed, 1, font.pixelSize() - 1);
  while (pixels > 1 && !fits(pixels)) --pixels;
  while (pixels + 1 < font.pixelSize() && fits(pixels + 1)) ++pixels;
  fitted.setPixelSize(pixels);
  return fitted;
}

QSize TFitLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void TFitLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect room = contentsRect();
  painter.setFont(FontToFit(font(), text(), room.width()));
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(room, static_cast<int>(alignment()), text());
}

}  // namespace quendrel::scores
