// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/key_names.h"

#include <xkbcommon/xkbcommon.h>

#include <array>

#include "game/key_commands.h"

namespace quendrel::settings {
namespace {

namespace vk = game::vk;

struct Named {
  int code;
  const char* name;
};

// Keys whose names cannot be computed from their code; KeyName searches here after the letter,
// digit, number pad and function key ranges.
constexpr std::array<Named, 17> kNamedKeys{{
    {vk::kBackspace, "Backspace"},
    {vk::kEnter, "Enter"},
    {vk::kSpace, "Space"},
    {vk::kPageUp, "PageUp"},
    {vk::kPageDown, "PageDown"},
    {vk::kEnd, "End"},
    {vk::kHome, "Home"},
    {vk::kLeft, "Left Arrow"},
    {vk::kUp, "Up Arrow"},
    {vk::kRight, "Right Arrow"},
    {vk::kDown, "Down Arrow"},
    {vk::kInsert, "Insert"},
    {vk::kDelete, "Delete"},
    {vk::kMultiply, "NumPad *"},
    {vk::kSubtract, "NumPad -"},
    {vk::kDecimal, "NumPad ."},
    {vk::kDivide, "NumPad /"},
}};

// Punctuation keys by their name on the US layout, with the character the
// US layout prints on them (the key list shows "~" for the key that types "`").
struct Punctuation {
  int code;
  const char* name;
  // Compared with what the current layout prints, to decide whether the fixed name will do. It can
  // differ from name, as with "~" and "<>".
  char32_t us;
};
constexpr std::array<Punctuation, 12> kPunctuation{{
    {vk::kOemSemicolon, ";", U';'},
    {vk::kOemPlus, "=", U'='},
    {vk::kOemComma, ",", U','},
    {vk::kOemMinus, "-", U'-'},
    {vk::kOemPeriod, ".", U'.'},
    {vk::kOemSlash, "/", U'/'},
    {vk::kTilde, "~", U'`'},
    {vk::kOemOpenBracket, "[", U'['},
    {vk::kOemBackslash, "\\", U'\\'},
    {vk::kOemCloseBracket, "]", U']'},
    {vk::kOemQuote, "'", U'\''},
    {vk::kOem102, "<>", U'<'},  // the extra key of ISO keyboards, beside the left Shift
}};

// Null means that code is not a punctuation key, which KeyNameOnLayout uses to leave other keys
// with their fixed names.
const Punctuation* PunctuationOf(int code) {
  for (const Punctuation& p : kPunctuation) {
    if (p.code == code) return &p;
  }
  return nullptr;
}

// Dead keys print the accent they put on the next letter.
struct DeadKey {
  quint32 keysym;
  char32_t accent;
};
constexpr std::array<DeadKey, 8> kDeadKeys{{
    {XKB_KEY_dead_grave, U'`'},
    {XKB_KEY_dead_acute, U'\u00b4'},
    {XKB_KEY_dead_circumflex, U'^'},
    {XKB_KEY_dead_tilde, U'~'},
    {XKB_KEY_dead_diaeresis, U'\u00a8'},
    {XKB_KEY_dead_abovering, U'\u00b0'},
    {XKB_KEY_dead_cedilla, U'\u00b8'},
    {XKB_KEY_dead_caron, U'\u02c7'},
}};

// What a keysym prints on its key, in capitals; 0 for none.
char32_t PrintedCharacter(quint32 keysym) {
  // The table comes first, so that a listed dead key yields its accent without being converted as
  // an ordinary keysym.
  for (const DeadKey& d : kDeadKeys) {
    if (d.keysym == keysym) return d.accent;
  }
  const char32_t c = xkb_keysym_to_utf32(keysym);
  // Drops keysyms with no character (0), control characters, the space and DEL, none of which
  // would show as a name. Return, for one, converts to 0x0D.
  if (c <= 0x20 || (c >= 0x7F && c < 0xA0)) return 0;
  // This maps one character to one character, so "ö" becomes "Ö" while "ß" stays as it is.
  return QChar::toUpper(c);
}

}  // namespace

QString KeyName(int code) {
  // Letter and digit codes are used directly as the character to show, so these ranges must keep
  // matching the characters themselves.
  if (code >= vk::kLetterA && code <= vk::kLetterZ) return QString("Key ") + QChar(code);
  if (code >= vk::kDigit0 && code <= vk::kDigit9) return QString("Key ") + QChar(code);
  if (code >= vk::kNumPad0 && code <= vk::kNumPad9) return QString("NumPad %1").arg(code - vk::kNumPad0);
  if (code >= vk::kF1 && code <= vk::kF12) return QString("F%1").arg(code - vk::kF1 + 1);
  for (const Named& k : kNamedKeys) {
    if (k.code == code) return QString::fromLatin1(k.name);
  }
  if (const Punctuation* p = PunctuationOf(code)) return QString::fromLatin1(p->name);
  // An empty string tells the caller that the code has no name.
  return {};
}

QString KeyNameOnLayout(int code, const KeyboardLayout& layout) {
  const Punctuation* punctuation = PunctuationOf(code);
  if (!punctuation || !layout) return KeyName(code);
  // Searches the keycodes upwards for the first key that yields this code on the layout; 8 to 255
  // is the X11 keycode range.
  for (quint32 keycode = 8; keycode <= 255; ++keycode) {
    const quint32 base = layout(keycode).base;
    if (base == 0 || VirtualKeyOnLayout(keycode, base, Qt::Key_unknown, false, layout) != code) continue;
    const char32_t printed = PrintedCharacter(base);
    // Leaving the loop ends the search for good and falls back to the fixed name. A key still
    // printing "`" is therefore shown as "~", while one printing "ö" is shown as "Ö".
    if (printed == 0 || printed == punctuation->us) break;
    return QString::fromUcs4(&printed, 1);
  }
  return KeyName(code);
}

// The layout is asked for on each call and nothing is cached here.
QString KeyDisplayName(int code) { return KeyNameOnLayout(code, KeyboardInUse()); }

}  // namespace quendrel::settings
