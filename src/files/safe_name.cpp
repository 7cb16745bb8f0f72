// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/safe_name.h"

#include <QDir>
#include <QFileInfo>

namespace quendrel::files {
namespace {

bool IsControl(QChar c) {
  // The category test adds U+0080 to U+009F, which the two comparisons before it miss.
  return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control;
}

}  // namespace

bool IsListName(const QString& name) {
  for (const QChar c : name) {
    if (c == u'=' || IsControl(c)) return false;
  }
  return !name.isEmpty();
}

bool IsPlainName(const QString& name) {
  if (name.isEmpty() || name == u'.' || name == QStringLiteral("..")) return false;
  for (const QChar c : name) {
    if (c == u'/' || c == u'\\' || c == u':' || c == u'=' || IsControl(c)) return false;
  }
  return true;
}

bool IsInsidePath(const QString& path) {
  QString parts = path;
  parts.replace(u'\\', u'/');
  // Tested after the replacement, so a leading "\" counts as absolute too.
  if (parts.isEmpty() || parts.startsWith(u'/')) return false;
  for (const QString& part : parts.split(u'/')) {
    // "a//b" and a final "/" add empty parts, which name nothing new.
    if (part.isEmpty() || part == u'.') continue;
    // A ".." part fails here even where the whole path would stay inside, as in "a/../b"; "C:\x"
    // fails on the colon of its first part.
    if (!IsPlainName(part)) return false;
  }
  return true;
}

bool IsWithinFolders(const QString& path, const QStringList& folders) {
  if (path.isEmpty()) return false;
  const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  for (const QString& folder : folders) {
    if (folder.isEmpty()) continue;
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The "/" put after the root keeps "/data/skins2" from passing as inside "/data/skins"; the
    // root "/" already ends in one, and a second would match nothing.
    if (clean == root || clean.startsWith(root.endsWith(u'/') ? root : root + u'/')) return true;
  }
  return false;
}

}  // namespace quendrel::files
