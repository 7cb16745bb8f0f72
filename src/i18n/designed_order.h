// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The order of each window's components in its design: the order in which
// the extraction once numbered the texts, and so the order of the string ids.
//
// The game builds its windows with layouts, menus and pages that Qt keeps in
// a tree of its own, so the tree's order is not the design's. The design also
// had texts the game does not show: menu separators (items captioned "-" in
// the designer's toolkit) and a few texts pruned with the components that
// held them. Each of those still took a number, so they hold a place here.

#include <QString>
#include <QStringList>

namespace quendrel::i18n {

// A place that took a number but has no component in the game.
inline constexpr char kSeparatorPlace[] = "-";
inline constexpr char kPrunedPlace[] = "…";

// The component names of the window in the design's order, with the places
// above; empty for a window whose tree order is its design's.
QStringList DesignedOrder(const QString& windowName);

}  // namespace quendrel::i18n
