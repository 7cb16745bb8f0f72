#include "settings/virtual_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>
#include <string_view>

#include "game/key_commands.h"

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
// names these keys by the same character codes.
constexpr std::array<KeyPair, 11> kOemKeys{{
    {';', 0xBA},
    {'=', vk::kOemPlus},
    {',', 0xBC},
    {'-', vk::kOemMinus},
    {'.', 0xBE},
    {'/', 0xBF},
    {'`', vk::kTilde},
    {'[', 0xDB},
    {'\\', 0xDC},
    {']', 0xDD},
    {'\'', 0xDE},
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
    {Qt::Key_Slash, 0xBF, vk::kDivide},
    {Qt::Key_Period, 0xBE, vk::kDecimal},
    {Qt::Key_Comma, 0xBC, vk::kDecimal},  // the pad's decimal key on many layouts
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
constexpr int kOem102 = 0xE2;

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

// A letter or digit keysym as its own code, so that a letter goes with the
// key the layout puts it on (the French A key is 'A', not the US 'Q').
int LatinKeysymCode(quint32 keysym) {
  if (keysym >= kKeysymDigit0 && keysym <= kKeysymDigit9) return static_cast<int>(keysym);
  if (keysym >= kKeysymUpperA && keysym <= kKeysymUpperZ) return static_cast<int>(keysym);
  if (keysym >= kKeysymLowerA && keysym <= kKeysymLowerZ) {
    return static_cast<int>(keysym - kKeysymLowerA + kKeysymUpperA);
  }
  return vk::kNoKey;
}

// The code of the key at a keycode's place on the US layout, or kNoKey
// outside the character block.
int UsKeyAt(quint32 keycode) {
  if (keycode == kIsoKeycode) return kOem102;
  for (const KeyRow& row : kUsRows) {
    if (keycode < row.first || keycode - row.first >= row.keys.size()) continue;
    const char key = row.keys[keycode - row.first];
    const bool alnum = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
    return alnum ? key : OemKeyOf(key);
  }
  return vk::kNoKey;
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
  return VirtualKeyFromNative(event.nativeScanCode(), event.nativeVirtualKey(), event.key(), keypad);
}

int VirtualKeyFromNative(quint32 keycode, quint32 keysym, int qtKey, bool keypad) {
  // The numeric pad's keycodes and keysyms lie outside both tables.
  if (const int code = LatinKeysymCode(keysym); code != vk::kNoKey) return code;
  if (const int code = UsKeyAt(keycode); code != vk::kNoKey) return code;
  return VirtualKeyFromQt(qtKey, keypad);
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
