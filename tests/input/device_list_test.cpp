// SPDX-FileCopyrightText: 2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/device_list.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel::input {
namespace {

// Blocks as the kernel writes them (64-bit words), from real devices.
constexpr const char* kKeyboard =
    "I: Bus=0011 Vendor=0001 Product=0001 Version=ab41\n"
    "N: Name=\"AT Translated Set 2 keyboard\"\n"
    "H: Handlers=sysrq kbd event0 leds\n"
    "B: EV=120013\n"
    "B: KEY=402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe\n";
constexpr const char* kMouse =
    "N: Name=\"ImExPS/2 Generic Explorer Mouse\"\n"
    "H: Handlers=mouse0 event2\n"
    "B: KEY=1f0000 0 0 0 0\n";
constexpr const char* kTouchPad =  // BTN_LEFT, BTN_TOOL_FINGER, BTN_TOUCH...
    "N: Name=\"SynPS/2 Synaptics TouchPad\"\n"
    "H: Handlers=mouse1 event6\n"
    "B: KEY=e520 30000 0 0 0 0\n";
constexpr const char* kGamepadWithoutJoydev =  // BTN_SOUTH ... BTN_THUMBR
    "N: Name=\"Microsoft X-Box 360 pad\"\n"
    "H: Handlers=event20\n"
    "B: KEY=7cdb000000000000 0 0 0 0\n";
constexpr const char* kJoystickHandler =
    "N: Name=\"Some stick\"\n"
    "H: Handlers=event21 js0\n"
    "B: KEY=0\n";
constexpr const char* kJoystickTrigger =  // BTN_TRIGGER alone, the lowest joystick button
    "N: Name=\"Flight stick\"\n"
    "H: Handlers=event22\n"
    "B: KEY=100000000 0 0 0 0\n";
constexpr const char* kLookAlikes =  // "js" not followed by a number; no key bits at 0x120
    "H: Handlers=jsx event5 kbd\n"
    "B: KEY=ffffffff 0 0 0 0\n";

TEST(DeviceList, FindsJoysticksAndGamepadsOnly) {
  const struct {
    QByteArray list;
    bool controller;
  } cases[] = {
      {"", false},
      {QByteArray(kKeyboard) + "\n" + kMouse + "\n" + kTouchPad, false},
      {kLookAlikes, false},
      {"B: KEY=zz 0 0 0 0\nH: Handlers=js\n", false},
      {QByteArray(kKeyboard) + "\n" + kGamepadWithoutJoydev, true},
      {kJoystickHandler, true},
      {kJoystickTrigger, true},
      {QByteArray(kMouse) + "\n" + kJoystickHandler + "\n" + kKeyboard, true},
  };
  for (const auto& c : cases) EXPECT_EQ(ListsController(c.list), c.controller) << c.list.constData();
}

TEST(DeviceList, ReadsAListWhateverItsStatedSize) {
  QTemporaryDir dir;
  QFile file(dir.filePath("devices"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(kJoystickHandler);
  file.close();
  EXPECT_EQ(ReadDeviceList(file.fileName()), QByteArray(kJoystickHandler));
  EXPECT_FALSE(ReadDeviceList(dir.filePath("missing")).has_value());
  // The kernel's own list, which states a size of 0, reads whole.
  if (QFile::exists(kInputDeviceList)) {
    QFile kernel(kInputDeviceList);
    ASSERT_TRUE(kernel.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadDeviceList(kInputDeviceList), kernel.readAll());
  }
}

// A list that cannot be read leaves the question to SDL; one without a
// controller does not.
TEST(DeviceList, AnUnreadableListMayHoldAController) {
  QTemporaryDir dir;
  EXPECT_TRUE(MayHaveController(dir.filePath("missing")));
  QFile file(dir.filePath("devices"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(kKeyboard);
  file.close();
  EXPECT_FALSE(MayHaveController(file.fileName()));
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write(QByteArray("\n") + kJoystickHandler);
  file.close();
  EXPECT_TRUE(MayHaveController(file.fileName()));
}

}  // namespace
}  // namespace quendrel::input
