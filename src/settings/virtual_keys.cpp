#include "settings/virtual_keys.h"

#include <array>

#include "game/key_commands.h"

namespace quendrel::settings {
namespace {

namespace vk = quendrel::game::vk;

struct KeyPair {
  int qt;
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

// Keys whose code depends on whether they are on the numeric pad.
struct PadKey {
  int qt;
  int main;
  int pad;
};
constexpr std::array<PadKey, 5> kPadKeys{{
    {Qt::Key_Plus, vk::kOemPlus, vk::kAdd},
    {Qt::Key_Minus, vk::kOemMinus, vk::kSubtract},
    {Qt::Key_Asterisk, 0, vk::kMultiply},
    {Qt::Key_Slash, 0, vk::kDivide},
    {Qt::Key_Period, 0, vk::kDecimal},
}};

}  // namespace

int VirtualKeyFromQt(int qtKey, bool keypad) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return vk::kLetterA + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    return (keypad ? vk::kNumPad0 : vk::kDigit0) + (qtKey - Qt::Key_0);
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vk::kF1 + (qtKey - Qt::Key_F1);
  for (const KeyPair& k : kNamedKeys) {
    if (k.qt == qtKey) return k.code;
  }
  for (const PadKey& k : kPadKeys) {
    if (k.qt == qtKey) return keypad ? k.pad : k.main;
  }
  return 0;
}

}  // namespace quendrel::settings
