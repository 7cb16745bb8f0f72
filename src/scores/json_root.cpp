// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/json_root.h"

#include "files/text_codec.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace quendrel::scores {

// Decodes the bytes as text, parses them as JSON and hands back the root object only when format
// and version match.
std::optional<QJsonObject> JsonRoot(const QByteArray& bytes, const char* format, int version) {
  const QJsonDocument document = QJsonDocument::fromJson(files::DecodeText(bytes).toUtf8());
  if (!document.isObject()) return std::nullopt;
  const QJsonObject root = document.object();
  if (root.value("format").toString() != format) return std::nullopt;
  const QJsonValue stored = root.value("version");
  // A missing version would read as 0, so its type is checked before its value.
  if (!stored.isDouble() || stored.toDouble() != version) return std::nullopt;
  return root;
}

}  // namespace quendrel::scores
