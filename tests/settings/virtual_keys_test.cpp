// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/virtual_keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "game/key_commands.h"
#include "layout_cases.h"
#include "settings/key_names.h"

namespace quendrel::settings {
namespace {

using game::vk::kNoKey;

// The keypad flag decides where Qt uses one key value for two keys: Key_0 is 0x30 in the digit row
// and 0x60 on the pad, Key_Plus 0xBB and 0x6B. It changes nothing for Key_Left, which gives 0x25
// both ways. Tab and Shift give 0.
TEST(VirtualKeys, QtKeysMapToWindowsCodes) {
  struct Case {
    int qt;
    bool keypad;
    int code;
  } cases[] = {
      {Qt::Key_A, false, 0x41},         {Qt::Key_P, false, 0x50},         {Qt::Key_Z, false, 0x5A},
      {Qt::Key_0, false, 0x30},         {Qt::Key_9, false, 0x39},         {Qt::Key_4, true, 0x64},
      {Qt::Key_5, true, 0x65},          {Qt::Key_0, true, 0x60},          {Qt::Key_F1, false, 0x70},
      {Qt::Key_F12, false, 0x7B},       {Qt::Key_Left, false, 0x25},      {Qt::Key_Left, true, 0x25},
      {Qt::Key_Up, false, 0x26},        {Qt::Key_Right, false, 0x27},     {Qt::Key_Down, false, 0x28},
      {Qt::Key_Clear, true, 0x0C},      {Qt::Key_Space, false, 0x20},     {Qt::Key_Return, false, 0x0D},
      {Qt::Key_Enter, true, 0x0D},      {Qt::Key_Backspace, false, 0x08}, {Qt::Key_Insert, false, 0x2D},
      {Qt::Key_Delete, false, 0x2E},    {Qt::Key_Home, false, 0x24},      {Qt::Key_End, false, 0x23},
      {Qt::Key_PageUp, false, 0x21},    {Qt::Key_PageDown, false, 0x22},  {Qt::Key_Escape, false, 0x1B},
      {Qt::Key_Plus, true, 0x6B},       {Qt::Key_Plus, false, 0xBB},      {Qt::Key_AsciiTilde, false, 0xC0},
      {Qt::Key_QuoteLeft, false, 0xC0}, {Qt::Key_Tab, false, 0},          {Qt::Key_Shift, false, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyFromQt(c.qt, c.keypad), c.code) << std::hex << c.qt;
}

// X keysyms (public protocol numbers): Latin letters and digits are ASCII.
namespace xk {
constexpr quint32 kExclam = 0x21, kAmpersand = 0x26, kParenRight = 0x29, kColon = 0x3a;
constexpr quint32 kSemicolon = 0x3b, kLess = 0x3c, kEqual = 0x3d, kGrave = 0x60;
constexpr quint32 kSpace = 0x20, kSsharp = 0xdf, kAgrave = 0xe0, kEacute = 0xe9;
// Cyrillic and Greek keysyms have numbers of their own outside Latin-1. kCyrillicEf is the small
// letter and kCyrillicEF, on the next line, the capital: the names differ only in the case of one
// letter, the values by 0x20.
constexpr quint32 kNumeroSign = 0x6b0, kCyrillicZhe = 0x6d6, kCyrillicEf = 0x6c6;
constexpr quint32 kCyrillicEF = 0x6e6, kGreekAlpha = 0x7e1, kGreekFinalSmallSigma = 0x7f2;
constexpr quint32 kDeadCircumflex = 0xfe52, kBackspace = 0xff08, kTab = 0xff09;
constexpr quint32 kReturn = 0xff0d, kEscape = 0xff1b, kLeft = 0xff51;
constexpr quint32 kMenu = 0xff67, kKpEnd = 0xff9c, kKpAdd = 0xffab, kKp1 = 0xffb1, kF1 = 0xffbe;
constexpr quint32 kAudioPlay = 0x1008ff14;
}  // namespace xk

struct NativeCase {
  const char* what;
  quint32 keycode;  // the X keycode: evdev code + 8
  // The symbol that the layout and the modifiers made of the press. Keycode 10 comes with '1', an
  // exclamation mark and an ampersand in the cases, and the code is '1' for each of them.
  quint32 keysym;
  int qt;
  bool keypad;
  int code;
};

// One key press each, as the xcb platform reports it.
const NativeCase kNativeCases[] = {
    {"US A", 38, 'a', Qt::Key_A, false, 'A'},
    {"US Shift+A", 38, 'A', Qt::Key_A, false, 'A'},
    {"US 1", 10, '1', Qt::Key_1, false, '1'},
    {"US Shift+1", 10, xk::kExclam, Qt::Key_Exclam, false, '1'},
    {"US Shift+0", 19, xk::kParenRight, Qt::Key_ParenRight, false, '0'},
    {"US ;", 47, xk::kSemicolon, Qt::Key_Semicolon, false, 0xBA},
    {"US Shift+;", 47, xk::kColon, Qt::Key_Colon, false, 0xBA},
    {"US =", 21, xk::kEqual, Qt::Key_Equal, false, 0xBB},
    {"US `", 49, xk::kGrave, Qt::Key_QuoteLeft, false, 0xC0},
    {"US \\", 51, '\\', Qt::Key_Backslash, false, 0xDC},
    {"US /", 61, '/', Qt::Key_Slash, false, 0xBF},
    {"ISO key", 94, xk::kLess, Qt::Key_Less, false, 0xE2},
    {"AZERTY &", 10, xk::kAmpersand, Qt::Key_Ampersand, false, '1'},
    {"AZERTY e-acute", 11, xk::kEacute, Qt::Key_Eacute, false, '2'},
    {"AZERTY a-grave", 19, xk::kAgrave, Qt::Key_Agrave, false, '0'},
    {"AZERTY Shift+&", 10, '1', Qt::Key_1, false, '1'},
    {"AZERTY A", 24, 'a', Qt::Key_A, false, 'A'},
    {"AZERTY Q", 38, 'q', Qt::Key_Q, false, 'Q'},
    {"AZERTY Z", 25, 'z', Qt::Key_Z, false, 'Z'},
    {"AZERTY W", 52, 'w', Qt::Key_W, false, 'W'},
    {"AZERTY M", 47, 'm', Qt::Key_M, false, 'M'},
    {"AZERTY )", 20, xk::kParenRight, Qt::Key_ParenRight, false, 0xBD},
    {"AZERTY dead ^", 34, xk::kDeadCircumflex, Qt::Key_Dead_Circumflex, false, 0xDB},
    {"QWERTZ Z", 29, 'z', Qt::Key_Z, false, 'Z'},
    {"QWERTZ Shift+Y", 52, 'Y', Qt::Key_Y, false, 'Y'},
    {"QWERTZ sharp s", 20, xk::kSsharp, Qt::Key_ssharp, false, 0xBD},
    {"Russian Ef", 38, xk::kCyrillicEf, 0x424, false, 'A'},
    {"Russian Shift+Ef", 38, xk::kCyrillicEF, 0x424, false, 'A'},
    {"Russian Zhe", 47, xk::kCyrillicZhe, 0x416, false, 0xBA},
    {"Russian 1", 10, '1', Qt::Key_1, false, '1'},
    {"Russian Shift+3", 12, xk::kNumeroSign, 0x2116, false, '3'},
    {"Greek alpha", 38, xk::kGreekAlpha, 0x391, false, 'A'},
    {"Greek final sigma", 25, xk::kGreekFinalSmallSigma, 0x3a3, false, 'W'},
    {"pad 1", 87, xk::kKp1, Qt::Key_1, true, 0x61},
    {"pad 1, Num Lock off", 87, xk::kKpEnd, Qt::Key_End, true, 0x23},
    {"pad +", 86, xk::kKpAdd, Qt::Key_Plus, true, 0x6B},
    {"Space", 65, xk::kSpace, Qt::Key_Space, false, 0x20},
    {"Left Arrow", 113, xk::kLeft, Qt::Key_Left, false, 0x25},
    {"F1", 67, xk::kF1, Qt::Key_F1, false, 0x70},
    {"Escape", 9, xk::kEscape, Qt::Key_Escape, false, 0x1B},
    {"Backspace", 22, xk::kBackspace, Qt::Key_Backspace, false, 0x08},
    {"Enter", 36, xk::kReturn, Qt::Key_Return, false, 0x0D},
    {"Tab", 23, xk::kTab, Qt::Key_Tab, false, kNoKey},
    {"Menu", 135, xk::kMenu, Qt::Key_Menu, false, kNoKey},
    {"media play", 172, xk::kAudioPlay, Qt::Key_MediaPlay, false, kNoKey},
    // No X keyboard (the offscreen platform): the Qt key, read as US.
    {"Qt A", 0, 0, Qt::Key_A, false, 'A'},
    {"Qt ;", 0, 0, Qt::Key_Semicolon, false, 0xBA},
    {"Qt .", 0, 0, Qt::Key_Period, false, 0xBE},
    {"Qt pad .", 0, 0, Qt::Key_Period, true, 0x6E},
    {"Qt pad ,", 0, 0, Qt::Key_Comma, true, 0x6E},
    {"Qt pad 5", 0, 0, Qt::Key_5, true, 0x65},
    {"Qt !", 0, 0, Qt::Key_Exclam, false, kNoKey},
    {"Qt *", 0, 0, Qt::Key_Asterisk, false, kNoKey},
};

// A letter from A to Z wins over the place: AZERTY's keycode 24 sends 'a' and gives 'A', though a
// US keyboard has Q there. Other symbols go by the place, so the Russian Ef on keycode 38 gives
// 'A'. No layout is passed in, so the German sharp s on keycode 20 gives 0xBD by its place; the
// layout cases, where another key has the minus, expect kOemSlash for it.
TEST(VirtualKeys, KeysMapByTheirPlaceAndLatinLetter) {
  for (const NativeCase& c : kNativeCases) {
    EXPECT_EQ(VirtualKeyFromNative(c.keycode, c.keysym, c.qt, c.keypad), c.code) << c.what;
  }
}

// Tests run on the offscreen platform, whose native values are 0 or, in a
// made-up event, no X keyboard's: the Qt key alone counts.
TEST(VirtualKeys, EventsWithoutAnXKeyboardUseTheQtKey) {
  const QKeyEvent pad4(QEvent::KeyPress, Qt::Key_4, Qt::KeypadModifier);
  EXPECT_EQ(VirtualKeyOf(pad4), 0x64);
  // Through VirtualKeyFromNative the values 10 and kExclam give '1', as the US Shift+1 case shows.
  // kNoKey here means that they were passed over and Key_Exclam was looked up by itself.
  const QKeyEvent shift1(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, 10, xk::kExclam, 1);
  EXPECT_EQ(VirtualKeyOf(shift1), kNoKey);
}

// However a settings file left them, user keys never pick up a key the game
// does not know.
TEST(VirtualKeys, UnknownKeysMatchNoBinding) {
  game::TGameState s;
  s.UseDefaultKeys = false;
  for (const int stored : {0, -1}) {
    s.LeftKey = s.RightKey = s.RotateKey = s.DropKey = stored;
    for (const NativeCase& c : kNativeCases) {
      if (c.code != kNoKey) continue;
      const int key = VirtualKeyFromNative(c.keycode, c.keysym, c.qt, c.keypad);
      EXPECT_EQ(game::LookupCommand(s, key), game::kNone) << c.what << " against " << stored;
    }
  }
}

// Every code a key can give has a name for the key list, but for the few
// the list leaves out on purpose, which have none.
TEST(VirtualKeys, EveryCodeAKeyGivesHasAName) {
  namespace vk = game::vk;
  const std::set<int> unnamed{kNoKey, vk::kEscape, vk::kClear, vk::kAdd};
  std::set<int> codes;
  // These loops gather the codes from each way in: by keycode alone, by Latin-1 keysym alone, and
  // by Qt key with and without the pad. The Qt keys are taken in two blocks, ASCII from 0 and the
  // special keys, such as the arrows and F1, from Key_Escape.
  for (quint32 keycode = 0; keycode < 256; ++keycode) {
    codes.insert(VirtualKeyFromNative(keycode, 0, 0, false));
  }
  for (quint32 keysym = 0; keysym < 256; ++keysym) {
    codes.insert(VirtualKeyFromNative(0, keysym, 0, false));
  }
  for (const bool keypad : {false, true}) {
    for (int qt = 0; qt < 0x80; ++qt) codes.insert(VirtualKeyFromQt(qt, keypad));
    for (int qt = Qt::Key_Escape; qt < Qt::Key_Escape + 0x100; ++qt) {
      codes.insert(VirtualKeyFromQt(qt, keypad));
    }
  }
  for (const int code : codes) {
    // The check works both ways: a code must have a name unless it is in the unnamed set, and one
    // in the set must have none. A newly added code therefore needs a name in KeyName or an entry
    // in the set.
    EXPECT_EQ(KeyName(code).isEmpty(), unnamed.count(code) == 1) << std::hex << code;
  }
  EXPECT_EQ(KeyName(0xBA), ";");
  EXPECT_EQ(KeyName(0xDC), "\\");
  EXPECT_EQ(KeyName(0xE2), "<>");
}

}  // namespace
}  // namespace quendrel::settings

namespace quendrel::settings {
namespace {

namespace vk = game::vk;

TEST(VirtualKeys, KeysKeepTheirMeaningOnEveryLayout) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(std::string(c.layout) + " " + c.variant + " keycode " + std::to_string(c.keycode));
    const XkbLayout xkb(c.layout, c.variant);
    // Sym hands the keymap to xkbcommon unchecked, so a layout that failed to compile must stop
    // the test before the first lookup.
    ASSERT_TRUE(xkb.Loaded());
    // The returned function keeps a pointer to xkb and asks it on each call, so xkb must outlive
    // it; here both last for one pass of the loop.
    const KeyboardLayout layout = xkb.Layout();
    const KeySyms syms = layout(c.keycode);
    // Qt's own key plays no part for a key of the character block.
    EXPECT_EQ(VirtualKeyOnLayout(c.keycode, syms.base, Qt::Key_unknown, false, layout), c.code);
    // Shift must not change the code: US keycode 47 sends a semicolon or a colon and is
    // kOemSemicolon both times.
    EXPECT_EQ(VirtualKeyOnLayout(c.keycode, syms.shifted, Qt::Key_unknown, false, layout), c.code) << "Shift";
    // The way back, from the code to what the key shows on this layout. On AZERTY kOemPeriod
    // belongs to the key with the colon, so its name is ":" and not ".".
    EXPECT_EQ(KeyNameOnLayout(c.code, layout), QString::fromUtf8(c.name));
  }
}

// On each layout every key of the character block has a code of its own,
// and every punctuation code is some key's.
TEST(VirtualKeys, NoTwoKeysOfALayoutShareACode) {
  const std::pair<const char*, const char*> layouts[] = {
      {"us", ""}, {"fr", ""}, {"de", ""}, {"ru", ""}, {"us", "dvorak"}};
  for (const auto& [name, variant] : layouts) {
    SCOPED_TRACE(std::string(name) + " " + variant);
    const XkbLayout xkb(name, variant);
    const KeyboardLayout layout = xkb.Layout();
    std::map<int, quint32> keyOfCode;
    // There are 48 keycodes: 10 to 21, 24 to 35 and 38 to 49 are twelve each, 51 to 61 are eleven,
    // and 94 is the extra ISO key. The gaps hold keys that type no character of the block, such as
    // Backspace (22), Tab (23) and Enter (36).
    for (quint32 keycode : {10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u, 21u, 24u, 25u, 26u, 27u,
                            28u, 29u, 30u, 31u, 32u, 33u, 34u, 35u, 38u, 39u, 40u, 41u, 42u, 43u, 44u, 45u,
                            46u, 47u, 48u, 49u, 51u, 52u, 53u, 54u, 55u, 56u, 57u, 58u, 59u, 60u, 61u, 94u}) {
      const int code = VirtualKeyOnLayout(keycode, layout(keycode).base, Qt::Key_unknown, false, layout);
      EXPECT_NE(code, kNoKey) << keycode;
      // emplace keeps the first entry on a clash, so fresh is then false and at->second is the
      // keycode that got the code earlier, which the message prints beside the present one.
      const auto [at, fresh] = keyOfCode.emplace(code, keycode);
      EXPECT_TRUE(fresh) << "keycodes " << at->second << " and " << keycode << " both give " << std::hex
                         << code;
    }
    // 26 letters, 10 digits and the 12 punctuation codes of the layout cases make 48, so 48
    // different codes out of these leave none without a key.
    EXPECT_EQ(keyOfCode.size(), 48u);
  }
}

}  // namespace
}  // namespace quendrel::settings
