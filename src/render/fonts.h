// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

namespace quendrel::render {

// "Times New Roman" at a pixel size, with a metric-compatible serif (such as
// Liberation Serif) where that font is missing.
QFont SerifFont(int pixelSize, bool bold, bool italic);

}  // namespace quendrel::render
