// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Writes GIF pictures for the skin generator and the fuzz seeds: Qt reads GIF
// pictures but cannot write them, and a skin may serve its panel background
// as a GIF. giflib does the encoding; the palette is chosen here.
//
// One frame, one global palette of at most 256 colours. A picture of at most
// 256 colours keeps every colour exactly. A picture of more has its palette
// chosen by median cut, and every pixel takes its nearest palette colour; no
// dithering, so flat areas stay flat.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace quendrel::tools {

// The picture (alpha ignored) as the bytes of a GIF file; empty if giflib
// fails. The exact colours (at most 256, e.g. a background that other
// pictures are matched against) are palette colours, so their pixels keep
// their colour exactly whatever else the picture holds.
QByteArray EncodeGif(const QImage& image, const std::vector<QRgb>& exact_colours = {});

// Writes EncodeGif(image, exact_colours) to path atomically; false when the
// picture cannot be encoded or the file cannot be written.
bool WriteGif(const QImage& image, const QString& path, const std::vector<QRgb>& exact_colours = {});

}  // namespace quendrel::tools
