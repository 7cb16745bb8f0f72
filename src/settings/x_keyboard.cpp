// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/x_keyboard.h"

#include <QGuiApplication>
#include <QHash>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace quendrel::settings {
namespace {

// The X server's core keyboard mapping: for each keycode its keysyms, the
// first four being group 1 without and with Shift, then group 2 likewise.
struct CoreMapping {
  quint32 first = 0;
  int perKeycode = 0;
  std::vector<quint32> keysyms;
  int group = 0;  // the group of the last press, 0 or 1

  // The keysyms lie end to end, perKeycode for each key: with first 8 and 7 per key, keycode 10
  // starts at index 14 and needs 21 entries. A keycode outside the table gives null.
  const quint32* Row(quint32 keycode) const {
    if (perKeycode == 0 || keycode < first) return nullptr;
    const std::size_t at = std::size_t(keycode - first) * perKeycode;
    return at + perKeycode <= keysyms.size() ? keysyms.data() + at : nullptr;
  }
  quint32 Sym(quint32 keycode, int column) const {
    const quint32* row = Row(keycode);
    return row && column < perKeycode ? row[column] : 0;
  }
  KeySyms Syms(quint32 keycode) const {
    const quint32 base = Sym(keycode, 2 * group);
    // A key with nothing in the current group falls back to group 1 for both keysyms, so the pair
    // never mixes groups.
    return base != 0 ? KeySyms{base, Sym(keycode, 2 * group + 1)} : KeySyms{Sym(keycode, 0), Sym(keycode, 1)};
  }
  // The group whose keys give keysym on keycode: -1 when none does.
  int GroupOf(quint32 keycode, quint32 keysym) const {
    const quint32* row = Row(keycode);
    if (!row || keysym == 0) return -1;
    // The current group is tried first, so a keysym found in both groups, as digits often are,
    // doesn't switch it.
    if (group < 2 && (Sym(keycode, 2 * group) == keysym || Sym(keycode, 2 * group + 1) == keysym))
      return group;
    for (int column = 0; column < perKeycode; ++column) {
      // Column 3 gives group 1. Columns from 4 on say nothing about the group, so the current one
      // stays.
      if (row[column] == keysym) return column < 4 ? column / 2 : group;
    }
    return -1;
  }
};

xcb_connection_t* XConnection() {
  // Null when Qt runs on another platform. The connection is Qt's and must not be closed here.
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Writes to the mapping only once the reply is in, so a failed read keeps the old table; the group
// is left alone either way.
bool ReadCoreMapping(CoreMapping& mapping) {
  xcb_connection_t* connection = XConnection();
  if (!connection) return false;
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const quint32 first = setup->min_keycode;
  // Keycodes run from 8 to 255 at most, so the count is at most 248 and fits the byte.
  const quint8 count = static_cast<quint8>(setup->max_keycode - setup->min_keycode + 1);
  const xcb_get_keyboard_mapping_cookie_t cookie =
      xcb_get_keyboard_mapping(connection, setup->min_keycode, count);
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
      xcb_get_keyboard_mapping_reply(connection, cookie, nullptr), &std::free);
  if (!reply) return false;
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
  const int length = xcb_get_keyboard_mapping_keysyms_length(reply.get());
  mapping.first = first;
  mapping.perKeycode = reply->keysyms_per_keycode;
  // Copied, since the keysyms lie inside the reply, which is freed on return.
  mapping.keysyms.assign(keysyms, keysyms + length);
  return true;
}

CoreMapping& Mapping() {
  static CoreMapping mapping;
  return mapping;
}

QHash<quint32, quint32>& LearnedKeys() {
  static QHash<quint32, quint32> learned;
  return learned;
}

bool OnXcb() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

KeyboardLayout CoreLayout() {
  // Looks the mapping up at each call, so a layout handed out earlier follows later reads and
  // group changes.
  return [](quint32 keycode) { return Mapping().Syms(keycode); };
}

KeyboardLayout LearnedLayout() {
  if (LearnedKeys().isEmpty()) return {};
  // A key not yet learned gives 0; the shifted keysym is always 0, as only unshifted presses are
  // stored.
  return [](quint32 keycode) { return KeySyms{LearnedKeys().value(keycode), 0}; };
}

}  // namespace

KeyboardLayout KeyboardForPress(quint32 keycode, quint32 keysym, bool shift) {
  if (OnXcb()) {
    CoreMapping& mapping = Mapping();
    int group = mapping.GroupOf(keycode, keysym);
    // The first press also reads here, as the empty mapping gives -1. If the keysym is still not
    // found, the previous group stays.
    if (group < 0 && ReadCoreMapping(mapping)) group = mapping.GroupOf(keycode, keysym);
    if (mapping.perKeycode == 0) return {};
    if (group >= 0) mapping.group = group;
    return CoreLayout();
  }
  if (OnWayland()) {
    // A later press of the same key replaces its entry, so a changed layout is relearned key by
    // key.
    if (!shift && keycode != 0 && keysym != 0) LearnedKeys().insert(keycode, keysym);
    return LearnedLayout();
  }
  return {};
}

KeyboardLayout KeyboardInUse() {
  if (OnXcb()) {
    // Read afresh: the layout may have changed since the last press. Only
    // the key list asks, a few times when it is filled.
    ReadCoreMapping(Mapping());
    return Mapping().perKeycode != 0 ? CoreLayout() : KeyboardLayout{};
  }
  if (OnWayland()) return LearnedLayout();
  return {};
}

}  // namespace quendrel::settings
