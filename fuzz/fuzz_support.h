// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the fuzz targets share: the Qt application a reader needs, started
// once per process without a display or a sound card, a scratch folder for
// readers that take a path, and the check that stops a run on a broken
// property so that libFuzzer keeps the input.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace quendrel::fuzz {

enum class QtKind {
  Core,     // files and text only
  Gui,      // pictures and painting
  Widgets,  // windows
};

// Starts the Qt application of the given kind on the offscreen platform.
// Call from LLVMFuzzerInitialize.
void StartQt(QtKind kind);

// A folder of this process, made on first use.
const QString& ScratchDir();

// Writes bytes to path, replacing the file; aborts when it cannot, as the
// run would otherwise go on testing nothing.
void WriteScratchFile(const QString& path, const QByteArray& bytes);

// The fuzz input as bytes.
inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Aborts with a message naming the property when ok is false.
void Check(bool ok, const char* property);

}  // namespace quendrel::fuzz
