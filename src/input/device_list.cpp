// SPDX-FileCopyrightText: 2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/device_list.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <climits>

namespace quendrel::input {
namespace {

// Far more than a machine with a hundred input devices lists.
constexpr qint64 kDeviceListCap = 1 << 20;

// The kernel writes the bit map in words of its own long.
constexpr int kWordBits = sizeof(unsigned long) * CHAR_BIT;
constexpr int kFirstJoystickButton = 0x120;  // BTN_JOYSTICK; BTN_GAMEPAD is 0x130
constexpr int kLastGamepadButton = 0x13f;

bool HasJoystickHandler(const QByteArray& handlers) {
  for (const QByteArray& handler : handlers.split(' ')) {
    if (handler.size() > 2 && handler.startsWith("js")) {
      bool number = false;
      handler.mid(2).toUInt(&number);
      if (number) return true;
    }
  }
  return false;
}

bool HasControllerButton(const QByteArray& keyBits) {
  const QList<QByteArray> words = keyBits.simplified().split(' ');
  for (int code = kFirstJoystickButton; code <= kLastGamepadButton; ++code) {
    const qsizetype fromLast = code / kWordBits;
    if (fromLast >= words.size()) return false;
    bool hex = false;
    const qulonglong word = words[words.size() - 1 - fromLast].toULongLong(&hex, 16);
    if (hex && (word >> (code % kWordBits)) & 1) return true;
  }
  return false;
}

}  // namespace

bool ListsController(const QByteArray& deviceList) {
  for (const QByteArray& line : deviceList.split('\n')) {
    const QByteArray text = line.trimmed();
    if (text.startsWith("H: Handlers=") && HasJoystickHandler(text.mid(12))) return true;
    if (text.startsWith("B: KEY=") && HasControllerButton(text.mid(7))) return true;
  }
  return false;
}

std::optional<QByteArray> ReadDeviceList(const QString& path) {
  QFile file(path);
  // The kernel's files give their size as 0: read until the end, a page at
  // a time (a read of the whole cap would reserve all of it).
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return std::nullopt;
  QByteArray bytes;
  char page[4096];
  while (bytes.size() < kDeviceListCap) {
    const qint64 read = file.read(page, std::min<qint64>(sizeof page, kDeviceListCap - bytes.size()));
    if (read <= 0) break;
    bytes.append(page, read);
  }
  return bytes;
}

bool MayHaveController(const QString& path) {
  const std::optional<QByteArray> list = ReadDeviceList(path);
  return !list || ListsController(*list);
}

}  // namespace quendrel::input
