// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/virtual_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>
#include <string_view>

#include "game/key_commands.h"
#include "settings/x_keyboard.h"

namespace quendrel::settings {
namespace {

namespace vk = quendrel::game::vk;

struct KeyPair {
  int key;  // a Qt key, or a character
  int code;
};

// Keys that mean the same on the main block and on the numeric pad with Num
// Lock off (where pad 4 is Left Arrow, pad 5 is Clear and so on).
constexpr std::array<KeyPair, 18> kNamedKeys{{
    {Qt::Key_Backspace, vk::kBackspace},
    {Qt::Key_Clear, vk::kClear},
    {Qt::Key_Return, vk::kEnter},
    {Qt::Key_Enter, vk::kEnter},
    {Qt::Key_Escape, vk::kEscape},
    {Qt::Key_Space, vk::kSpace},
    {Qt::Key_PageUp, vk::kPageUp},
    {Qt::Key_PageDown, vk::kPageDown},
    {Qt::Key_End, vk::kEnd},
    {Qt::Key_Home, vk::kHome},
    {Qt::Key_Left, vk::kLeft},
    {Qt::Key_Up, vk::kUp},
    {Qt::Key_Right, vk::kRight},
    {Qt::Key_Down, vk::kDown},
    {Qt::Key_Insert, vk::kInsert},
    {Qt::Key_Delete, vk::kDelete},
    {Qt::Key_AsciiTilde, vk::kTilde},
    {Qt::Key_QuoteLeft, vk::kTilde},
}};

// The punctuation keys of the US layout, by their unshifted character. Qt
// names these keys by the same character codes, and X keysyms of these
// characters are their ASCII codes.
constexpr std::array<KeyPair, 11> kOemKeys{{
    {';', vk::kOemSemicolon},
    {'=', vk::kOemPlus},
    {',', vk::kOemComma},
    {'-', vk::kOemMinus},
    {'.', vk::kOemPeriod},
    {'/', vk::kOemSlash},
    {'`', vk::kTilde},
    {'[', vk::kOemOpenBracket},
    {'\\', vk::kOemBackslash},
    {']', vk::kOemCloseBracket},
    {'\'', vk::kOemQuote},
}};

// Keys whose code depends on whether they are on the numeric pad.
struct PadKey {
  int qt;
  int main;
  int pad;
};
constexpr std::array<PadKey, 6> kPadKeys{{
    {Qt::Key_Plus, vk::kOemPlus, vk::kAdd},
    {Qt::Key_Minus, vk::kOemMinus, vk::kSubtract},
    {Qt::Key_Asterisk, vk::kNoKey, vk::kMultiply},
    {Qt::Key_Slash, vk::kOemSlash, vk::kDivide},
    {Qt::Key_Period, vk::kOemPeriod, vk::kDecimal},
    {Qt::Key_Comma, vk::kOemComma, vk::kDecimal},  // the pad's decimal key on many layouts
}};

// The US layout's character block as X keycodes: each row's keys in order
// from its first keycode (the evdev code + 8).
struct KeyRow {
  quint32 first;
  std::string_view keys;
};
constexpr std::array<KeyRow, 4> kUsRows{{
    {10, "1234567890-="},
    {24, "QWERTYUIOP[]"},
    {38, "ASDFGHJKL;'`"},
    {51, "\\ZXCVBNM,./"},
}};
// The extra key of ISO keyboards, left of Z; the US layout has none.
constexpr quint32 kIsoKeycode = 94;
// X keycodes run from 8 to 255.
constexpr quint32 kFirstKeycode = 8, kLastKeycode = 255;

// X keysyms of Latin letters and digits are their ASCII codes.
constexpr quint32 kKeysymDigit0 = 0x30, kKeysymDigit9 = 0x39;
constexpr quint32 kKeysymUpperA = 0x41, kKeysymUpperZ = 0x5A;
constexpr quint32 kKeysymLowerA = 0x61, kKeysymLowerZ = 0x7A;

int OemKeyOf(int character) {
  for (const KeyPair& k : kOemKeys) {
    if (k.key == character) return k.code;
  }
  return vk::kNoKey;
}

bool IsDigitCode(int code) { return code >= vk::kDigit0 && code <= vk::kDigit9; }

int LatinLetterCode(quint32 keysym) {
  if (keysym >= kKeysymUpperA && keysym <= kKeysymUpperZ) return static_cast<int>(keysym);
  if (keysym >= kKeysymLowerA && keysym <= kKeysymLowerZ) {
    return static_cast<int>(keysym - kKeysymLowerA + kKeysymUpperA);
  }
  return vk::kNoKey;
}

// A letter or digit keysym as its own code, so that a letter goes with the
// key the layout puts it on (the French A key is 'A', not the US 'Q').
int LatinKeysymCode(quint32 keysym) {
  if (keysym >= kKeysymDigit0 && keysym <= kKeysymDigit9) return static_cast<int>(keysym);
  return LatinLetterCode(keysym);
}

// The code of the key at a keycode's place on the US layout, or kNoKey
// outside the character block.
int UsKeyAt(quint32 keycode) {
  if (keycode == kIsoKeycode) return vk::kOem102;
  for (const KeyRow& row : kUsRows) {
    if (keycode < row.first || keycode - row.first >= row.keys.size()) continue;
    const char key = row.keys[keycode - row.first];
    const bool alnum = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
    return alnum ? key : OemKeyOf(key);
  }
  return vk::kNoKey;
}

// The code a key has by what it types, before any place is looked at:
// its letter, a digit of the digit row, its punctuation character.
int CodeByCharacter(quint32 keycode, quint32 base, quint32 keysym) {
  if (const int letter = LatinLetterCode(base); letter != vk::kNoKey) return letter;
  if (const int code = LatinKeysymCode(keysym); code != vk::kNoKey) return code;
  if (const int us = UsKeyAt(keycode); IsDigitCode(us)) return us;
  if (base <= 0x7F) return OemKeyOf(static_cast<int>(base));
  return vk::kNoKey;
}

// The key of the layout that has code by its character, other than keycode.
quint32 KeyClaiming(int code, quint32 keycode, const KeyboardLayout& layout) {
  for (quint32 k = kFirstKeycode; k <= kLastKeycode; ++k) {
    if (k == keycode) continue;
    const quint32 base = layout(k).base;
    if (base != 0 && CodeByCharacter(k, base, base) == code) return k;
  }
  return 0;
}

// A key that types neither a letter nor a punctuation character: its US
// place, and when another key has that code by its character, that key's
// US place in turn, until a code is free.
int CodeByPlace(quint32 keycode, const KeyboardLayout& layout) {
  const int us = UsKeyAt(keycode);
  if (!layout || us == vk::kNoKey) return us;
  int code = us;
  for (int step = 0; step < 64; ++step) {
    const quint32 claimer = KeyClaiming(code, keycode, layout);
    if (claimer == 0) return code;
    code = UsKeyAt(claimer);
    if (code == vk::kNoKey || code == us) break;
  }
  return us;
}

// Whether key events carry X keycodes and keysyms: on xcb and Wayland they
// do; elsewhere (the offscreen platform among others) they are 0 or mean
// something else.
bool HasXKeyboard() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

}  // namespace

int VirtualKeyOf(const QKeyEvent& event) {
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  if (!HasXKeyboard()) return VirtualKeyFromQt(event.key(), keypad);
  const quint32 keycode = event.nativeScanCode();
  const quint32 keysym = event.nativeVirtualKey();
  const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
  const KeyboardLayout layout = KeyboardForPress(keycode, keysym, shift);
  if (layout && layout(keycode).base != 0) {
    return VirtualKeyOnLayout(keycode, keysym, event.key(), keypad, layout);
  }
  // What the key types without Shift is not known with Shift held: the
  // letter or digit typed, else the key's place.
  if (shift && LatinKeysymCode(keysym) == vk::kNoKey) {
    const int us = UsKeyAt(keycode);
    return us != vk::kNoKey ? us : VirtualKeyFromQt(event.key(), keypad);
  }
  return VirtualKeyFromNative(keycode, keysym, event.key(), keypad);
}

int VirtualKeyOnLayout(quint32 keycode, quint32 keysym, int qtKey, bool keypad,
                       const KeyboardLayout& layout) {
  if (keycode == 0 && keysym == 0) return VirtualKeyFromQt(qtKey, keypad);
  const quint32 base = layout ? layout(keycode).base : keysym;
  // The numeric pad's keycodes and keysyms lie outside the tables.
  if (const int code = CodeByCharacter(keycode, base, keysym); code != vk::kNoKey) return code;
  if (const int code = CodeByPlace(keycode, layout); code != vk::kNoKey) return code;
  return VirtualKeyFromQt(qtKey, keypad);
}

int VirtualKeyFromNative(quint32 keycode, quint32 keysym, int qtKey, bool keypad) {
  return VirtualKeyOnLayout(keycode, keysym, qtKey, keypad, KeyboardLayout{});
}

int VirtualKeyFromQt(int qtKey, bool keypad) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return vk::kLetterA + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    return (keypad ? vk::kNumPad0 : vk::kDigit0) + (qtKey - Qt::Key_0);
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vk::kF1 + (qtKey - Qt::Key_F1);
  for (const KeyPair& k : kNamedKeys) {
    if (k.key == qtKey) return k.code;
  }
  for (const PadKey& k : kPadKeys) {
    if (k.qt == qtKey) return keypad ? k.pad : k.main;
  }
  return OemKeyOf(qtKey);
}

}  // namespace quendrel::settings
