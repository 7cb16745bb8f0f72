// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keys pressed on a real X server (a private Xvfb) under each of the five
// layouts: the codes and key-list names the game gets from Qt's key events
// and the server's keyboard mapping, with and without Shift.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "layout_cases.h"
#include "settings/key_names.h"
#include "settings/virtual_keys.h"

namespace quendrel::settings {
namespace {

struct Press {
  quint32 keycode;
  int code;
  QString name;
};

// A window that notes the code and name of each key pressed in it.
class KeyWindow : public QWindow {
 public:
  std::optional<Press> last;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int code = VirtualKeyOf(*event);
    if (code == vk::kNoKey) return;  // Shift itself
    last = Press{event->nativeScanCode(), code, KeyDisplayName(code)};
  }
};

bool RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

// The key pressed through the X test extension, then the events it gave.
std::optional<Press> PressKey(KeyWindow& window, const QString& key) {
  window.last.reset();
  if (!RunTool("xdotool", {"key", "--window", QString::number(window.winId()), key})) return std::nullopt;
  for (int n = 0; n < 200 && !window.last; ++n) {
    QGuiApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return window.last;
}

TEST(XKeyboard, KeysOfRealLayoutsGiveTheirCodesAndNames) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  KeyWindow window;
  window.resize(100, 100);
  window.show();
  window.requestActivate();
  ASSERT_TRUE(RunTool("xdotool", {"windowfocus", "--sync", QString::number(window.winId())}));
  QString loaded;
  for (const LayoutCase& c : kLayoutCases) {
    const QString layout = QString(c.layout) + ' ' + c.variant;
    SCOPED_TRACE(layout.toStdString() + " keycode " + std::to_string(c.keycode));
    if (layout != loaded) {
      QStringList arguments{"-layout", c.layout};
      if (*c.variant) arguments << "-variant" << c.variant;
      ASSERT_TRUE(RunTool("setxkbmap", arguments));
      loaded = layout;
      QGuiApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    for (const QString& key : {QString::number(c.keycode), "shift+" + QString::number(c.keycode)}) {
      const std::optional<Press> press = PressKey(window, key);
      ASSERT_TRUE(press.has_value()) << key.toStdString();
      EXPECT_EQ(press->keycode, c.keycode) << key.toStdString();
      EXPECT_EQ(press->code, c.code) << key.toStdString();
      EXPECT_EQ(press->name, QString::fromUtf8(c.name)) << key.toStdString();
    }
  }
  RunTool("setxkbmap", {"-layout", "us"});
}

}  // namespace
}  // namespace quendrel::settings

// A private Xvfb for the whole program; the tests are skipped when none
// can start.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QProcess xvfb;
  xvfb.setProcessChannelMode(QProcess::SeparateChannels);
  // The server ends with this program, however it ends.
  xvfb.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  xvfb.start("Xvfb", {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
  QByteArray display;
  while (xvfb.waitForReadyRead(10000)) {
    display += xvfb.readAllStandardOutput();
    if (display.endsWith('\n')) break;
  }
  display = display.trimmed();
  if (display.isEmpty()) {
    std::fprintf(stderr, "Xvfb did not start: skipped\n");
    return 77;
  }
  qputenv("DISPLAY", ":" + display);
  qputenv("QT_QPA_PLATFORM", "xcb");
  int result = 0;
  {
    QGuiApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  xvfb.terminate();
  if (!xvfb.waitForFinished(5000)) xvfb.kill();
  return result;
}
