// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one check for names the game takes from files (a skin folder in the
// settings or the skin list, a picture of a skin, a language file, a sound
// effect): a name stays inside the folder it is looked up in. Symbolic links
// inside that folder are followed as any file is; only the name is checked.

#include <QString>
#include <QStringList>

namespace quendrel::files {

// True for a single entry name of a folder: not empty, not "." or "..", and
// without "/", "\", ":", "=", NUL or any other control character. Such a
// name can only name an entry of the folder it is looked up in.
bool IsPlainName(const QString& name);

// True for a display name that a list line "name=value" (the skin list, the
// language list) can show and find again: not empty, without "=" and
// without any control character (so on one line).
bool IsListName(const QString& name);

// True for a relative path whose parts ("/" or "\" between them) are plain
// names, or "." (which stays where it is): no absolute path, no drive
// letter, no ".." anywhere.
bool IsInsidePath(const QString& path);

// True when path, made absolute and with "." and ".." parts resolved, lies
// inside one of folders (or is one of them).
bool IsWithinFolders(const QString& path, const QStringList& folders);

}  // namespace quendrel::files
