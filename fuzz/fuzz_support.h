// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The harness every fuzz target runs in. A target says what it tests in one
// Target, kTarget; the entry points libFuzzer calls are here, in
// fuzz_support.cpp: they start the Qt application the target needs, once
// per process without a display or a sound card, then give each input to
// the target's test as bytes. Besides, a scratch folder for readers that
// take a path, and the check that stops a run on a broken property so that
// libFuzzer keeps the input.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

namespace quendrel::fuzz {

enum class QtKind {
  None,     // no Qt application: the reader needs none
  Core,     // files and text only
  Gui,      // pictures and painting
  Widgets,  // windows
};

// What one fuzz target tests.
struct Target {
  QtKind qt = QtKind::None;
  // Makes what every input shares, once, after Qt has started; may be null.
  void (*prepare)() = nullptr;
  // Tests one input: its bytes, and the same bytes in libFuzzer's own
  // buffer, exactly as long as the input, so that a reader given them is
  // caught reading past their end.
  void (*test)(const QByteArray& bytes, std::span<const std::uint8_t> exact) = nullptr;
};

// Defined by each fuzz target.
extern const Target kTarget;

// A folder of this process, made on first use; its path ends with "/".
const QString& ScratchDir();

// Makes the folder at path (below ScratchDir()) with its parents and returns
// path with a "/" after it; aborts when it cannot.
QString MakeScratchFolder(const QString& path);

// Writes bytes to path, replacing the file; aborts when it cannot, as the
// run would otherwise go on testing nothing.
void WriteScratchFile(const QString& path, const QByteArray& bytes);

// Aborts with a message naming the property when ok is false.
void Check(bool ok, const char* property);

}  // namespace quendrel::fuzz
