#include "settings/virtual_keys.h"

#include <gtest/gtest.h>

namespace quendrel::settings {
namespace {

TEST(VirtualKeys, QtKeysMapToWindowsCodes) {
  struct Case {
    int qt;
    bool keypad;
    int code;
  } cases[] = {
      {Qt::Key_A, false, 0x41},       {Qt::Key_P, false, 0x50},       {Qt::Key_Z, false, 0x5A},
      {Qt::Key_0, false, 0x30},       {Qt::Key_9, false, 0x39},       {Qt::Key_4, true, 0x64},
      {Qt::Key_5, true, 0x65},        {Qt::Key_0, true, 0x60},        {Qt::Key_F1, false, 0x70},
      {Qt::Key_F12, false, 0x7B},     {Qt::Key_Left, false, 0x25},    {Qt::Key_Left, true, 0x25},
      {Qt::Key_Up, false, 0x26},      {Qt::Key_Right, false, 0x27},   {Qt::Key_Down, false, 0x28},
      {Qt::Key_Clear, true, 0x0C},    {Qt::Key_Space, false, 0x20},   {Qt::Key_Return, false, 0x0D},
      {Qt::Key_Enter, true, 0x0D},    {Qt::Key_Backspace, false, 0x08}, {Qt::Key_Insert, false, 0x2D},
      {Qt::Key_Delete, false, 0x2E},  {Qt::Key_Home, false, 0x24},    {Qt::Key_End, false, 0x23},
      {Qt::Key_PageUp, false, 0x21},  {Qt::Key_PageDown, false, 0x22}, {Qt::Key_Escape, false, 0x1B},
      {Qt::Key_Plus, true, 0x6B},     {Qt::Key_Plus, false, 0xBB},    {Qt::Key_AsciiTilde, false, 0xC0},
      {Qt::Key_QuoteLeft, false, 0xC0}, {Qt::Key_Tab, false, 0},      {Qt::Key_Shift, false, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyFromQt(c.qt, c.keypad), c.code) << std::hex << c.qt;
}

}  // namespace
}  // namespace quendrel::settings
