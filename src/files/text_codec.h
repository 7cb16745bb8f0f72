// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The encoding of the game's text files, in one place.
//
// Files are written as UTF-8. Files from elsewhere may have been saved by a
// Linux editor (UTF-8) or on Windows (Windows-1252), so a file is read as
// UTF-8 when all of its bytes are valid UTF-8 and as Windows-1252 otherwise.
// A UTF-8 byte order mark at the start is not text.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quendrel::files {

// True when bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool IsUtf8(QByteArrayView bytes);

// Single bytes as Windows-1252: 0x80-0x9F are the typographic characters of
// that code page ("€", "„", "…"); its five unassigned bytes keep their value.
QString FromWindows1252(QByteArrayView bytes);

// Bytes of a text file: UTF-8 when valid, otherwise Windows-1252.
QString DecodeText(QByteArrayView bytes);

// Text as it is written: UTF-8.
QByteArray EncodeText(const QString& text);

}  // namespace quendrel::files
