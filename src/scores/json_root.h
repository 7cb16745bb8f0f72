// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's own JSON files (the best scores' companion, recording files)
// open with the name of their format and its version.

#include <QByteArray>
#include <QJsonObject>

#include <optional>

namespace quendrel::scores {

// The root object of bytes read as text (files/text_codec.h) and parsed as
// JSON, when it is an object whose "format" is format and whose "version"
// is the number version; nullopt otherwise.
std::optional<QJsonObject> JsonRoot(const QByteArray& bytes, const char* format, int version);

}  // namespace quendrel::scores
