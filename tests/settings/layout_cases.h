// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The keys of five real keyboard layouts (US, French AZERTY, German QWERTZ,
// Russian, Dvorak) with the code and the key-list name each must have, and
// the layouts themselves compiled from the X keyboard data.

#include <xkbcommon/xkbcommon.h>

#include "game/key_commands.h"
#include "settings/virtual_keys.h"

namespace quendrel::settings {

namespace vk = game::vk;

// A real layout of the X keyboard data, compiled as the X server does.
class XkbLayout {
 public:
  XkbLayout(const char* layout, const char* variant) {
    context_ = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const xkb_rule_names names{"evdev", "pc105", layout, variant, ""};
    keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  }
  ~XkbLayout() {
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
  }
  XkbLayout(const XkbLayout&) = delete;
  XkbLayout& operator=(const XkbLayout&) = delete;

  bool Loaded() const { return keymap_ != nullptr; }
  quint32 Sym(quint32 keycode, int level) const {
    const xkb_keysym_t* syms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap_, keycode, 0, level, &syms) < 1) return 0;
    return syms[0];
  }
  KeyboardLayout Layout() const {
    return [this](quint32 keycode) { return KeySyms{Sym(keycode, 0), Sym(keycode, 1)}; };
  }

 private:
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
};

struct LayoutCase {
  const char* layout;
  const char* variant;
  quint32 keycode;   // the X keycode of the key pressed
  int code;          // the key's code, with and without Shift
  const char* name;  // its name in the key list (UTF-8)
};

// The character keys that differ between the layouts, and a few that do not.
inline const LayoutCase kLayoutCases[] = {
    {"us", "", 47, vk::kOemSemicolon, ";"},
    {"us", "", 59, vk::kOemComma, ","},
    {"us", "", 60, vk::kOemPeriod, "."},
    {"us", "", 61, vk::kOemSlash, "/"},
    {"us", "", 49, vk::kTilde, "~"},
    {"us", "", 20, vk::kOemMinus, "-"},
    {"us", "", 21, vk::kOemPlus, "="},
    {"us", "", 34, vk::kOemOpenBracket, "["},
    {"us", "", 35, vk::kOemCloseBracket, "]"},
    {"us", "", 51, vk::kOemBackslash, "\\"},
    {"us", "", 48, vk::kOemQuote, "'"},
    {"us", "", 94, vk::kOem102, "<>"},
    {"us", "", 38, 'A', "Key A"},
    {"us", "", 10, '1', "Key 1"},
    // French AZERTY: the letters where the layout puts them, the digit row
    // stays the digits, "," ";" by their characters.
    {"fr", "", 24, 'A', "Key A"},
    {"fr", "", 38, 'Q', "Key Q"},
    {"fr", "", 25, 'Z', "Key Z"},
    {"fr", "", 52, 'W', "Key W"},
    {"fr", "", 47, 'M', "Key M"},
    {"fr", "", 58, vk::kOemComma, ","},
    {"fr", "", 59, vk::kOemSemicolon, ";"},
    {"fr", "", 60, vk::kOemPeriod, ":"},
    {"fr", "", 61, vk::kOemSlash, "!"},
    {"fr", "", 13, '4', "Key 4"},
    {"fr", "", 15, '6', "Key 6"},
    {"fr", "", 19, '0', "Key 0"},
    {"fr", "", 20, vk::kOemMinus, ")"},
    {"fr", "", 21, vk::kOemPlus, "="},
    {"fr", "", 34, vk::kOemOpenBracket, "^"},
    {"fr", "", 48, vk::kOemQuote, "\u00d9"},
    {"fr", "", 51, vk::kOemBackslash, "*"},
    {"fr", "", 94, vk::kOem102, "<>"},
    // German QWERTZ: "-" sits on the US "/" key, so the "ß" key on the US "-"
    // place takes the code the "-" key would have had.
    {"de", "", 29, 'Z', "Key Z"},
    {"de", "", 52, 'Y', "Key Y"},
    {"de", "", 61, vk::kOemMinus, "-"},
    {"de", "", 20, vk::kOemSlash, "\u00df"},
    {"de", "", 59, vk::kOemComma, ","},
    {"de", "", 60, vk::kOemPeriod, "."},
    {"de", "", 47, vk::kOemSemicolon, "\u00d6"},
    {"de", "", 34, vk::kOemOpenBracket, "\u00dc"},
    {"de", "", 21, vk::kOemPlus, "\u00b4"},
    {"de", "", 35, vk::kOemCloseBracket, "+"},
    {"de", "", 51, vk::kOemBackslash, "#"},
    // Russian: Cyrillic letters by their US place, "." and "/" by character.
    {"ru", "", 38, 'A', "Key A"},
    {"ru", "", 24, 'Q', "Key Q"},
    {"ru", "", 47, vk::kOemSemicolon, "\u0416"},
    {"ru", "", 59, vk::kOemComma, "\u0411"},
    {"ru", "", 61, vk::kOemPeriod, "."},
    {"ru", "", 94, vk::kOemSlash, "/"},
    {"ru", "", 60, vk::kOem102, "\u042e"},
    {"ru", "", 49, vk::kTilde, "\u0401"},
    {"ru", "", 20, vk::kOemMinus, "-"},
    {"ru", "", 51, vk::kOemBackslash, "\\"},
    {"ru", "", 12, '3', "Key 3"},
    // Dvorak: punctuation on the US letter places keeps its meaning.
    {"us", "dvorak", 24, vk::kOemQuote, "'"},
    {"us", "dvorak", 25, vk::kOemComma, ","},
    {"us", "dvorak", 26, vk::kOemPeriod, "."},
    {"us", "dvorak", 52, vk::kOemSemicolon, ";"},
    {"us", "dvorak", 34, vk::kOemSlash, "/"},
    {"us", "dvorak", 20, vk::kOemOpenBracket, "["},
    {"us", "dvorak", 21, vk::kOemCloseBracket, "]"},
    {"us", "dvorak", 35, vk::kOemPlus, "="},
    {"us", "dvorak", 48, vk::kOemMinus, "-"},
    {"us", "dvorak", 47, 'S', "Key S"},
    {"us", "dvorak", 53, 'Q', "Key Q"},
    {"us", "dvorak", 61, 'Z', "Key Z"},
};

}  // namespace quendrel::settings
