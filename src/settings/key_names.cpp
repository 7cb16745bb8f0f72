#include "settings/key_names.h"

#include <array>

namespace quendrel::settings {
namespace {

struct Named {
  int code;
  const char* name;
};

constexpr std::array<Named, 29> kNamedKeys{{
    {0x08, "Backspace"},
    {0x0D, "Enter"},
    {0x20, "Space"},
    {0x21, "PageUp"},
    {0x22, "PageDown"},
    {0x23, "End"},
    {0x24, "Home"},
    {0x25, "Left Arrow"},
    {0x26, "Up Arrow"},
    {0x27, "Right Arrow"},
    {0x28, "Down Arrow"},
    {0x2D, "Insert"},
    {0x2E, "Delete"},
    {0x6A, "NumPad *"},
    {0x6D, "NumPad -"},
    {0x6E, "NumPad ."},
    {0x6F, "NumPad /"},
    // Punctuation keys, by their character on the US layout, whatever the
    // player's layout prints on them.
    {0xBA, ";"},
    {0xBB, "="},
    {0xBC, ","},
    {0xBD, "-"},
    {0xBE, "."},
    {0xBF, "/"},
    {0xC0, "~"},
    {0xDB, "["},
    {0xDC, "\\"},
    {0xDD, "]"},
    {0xDE, "'"},
    {0xE2, "<>"},  // the extra key of ISO keyboards, beside the left Shift
}};

}  // namespace

QString KeyName(int code) {
  if (code >= 0x41 && code <= 0x5A) return QString("Key ") + QChar(code);
  if (code >= 0x30 && code <= 0x39) return QString("Key ") + QChar(code);
  if (code >= 0x60 && code <= 0x69) return QString("NumPad %1").arg(code - 0x60);
  if (code >= 0x70 && code <= 0x7B) return QString("F%1").arg(code - 0x6F);
  for (const Named& k : kNamedKeys) {
    if (k.code == code) return QString::fromLatin1(k.name);
  }
  return {};
}

}  // namespace quendrel::settings
