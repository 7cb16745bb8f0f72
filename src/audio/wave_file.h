// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The check an effect file passes before it is kept: a RIFF WAVE file with a
// sample format the mixer can decode and some sound data. It reads only the
// file's structure, so it needs no sound library; the mixer decodes the
// samples when the first sound is asked for.

#include <QByteArray>

namespace quendrel::audio {

bool IsWaveFile(const QByteArray& bytes);

}  // namespace quendrel::audio
