#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game window under a real window manager (openbox on a private Xvfb):
F11 makes it full screen and back, the window manager's maximise scales the
board and the panel, centred on grey, and the place the window had before
it was maximised is what the settings file remembers; the next start opens
maximised again. Exits with 77 (skipped) when Xvfb or openbox is missing."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
from xsession import end_program, scratch_program, start_xvfb  # noqa: E402

SKIPPED = 77
GREY = (192, 192, 192)


def fail(message):
    print("FAILED:", message)
    sys.exit(1)


def main(build):
    import Xlib.error
    from Xlib import X, XK, display as xdisplay, protocol
    from Xlib.ext import xtest

    if not shutil.which("Xvfb") or not shutil.which("openbox"):
        print("SKIPPED: needs Xvfb and openbox")
        sys.exit(SKIPPED)
    server, name = start_xvfb()
    wm = game = None
    try:
        with scratch_program(os.path.join(build, "quendrel", "quendrel"), name, "quendrel-wm-") as (program, env):
            wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            x = xdisplay.Display(name)
            root = x.screen().root
            screen = root.get_geometry()
            # openbox is up once it owns the window manager selection.
            selection = x.intern_atom("WM_S0")
            end = time.monotonic() + 10
            while x.get_selection_owner(selection) == X.NONE and time.monotonic() < end:
                time.sleep(0.05)
            atom = x.intern_atom

            def game_window():
                """The game's top-level window once mapped (the splash has no title)."""
                end = time.monotonic() + 20
                while time.monotonic() < end:
                    found = []

                    def walk(window):
                        # A window may go (the splash) while the tree is read.
                        try:
                            name = window.get_wm_name()
                            if name and name.startswith("Quendrel - ") and \
                                    window.get_attributes().map_state == X.IsViewable:
                                found.append(window)
                            children = window.query_tree().children
                        except (Xlib.error.BadWindow, Xlib.error.BadDrawable):
                            return
                        for child in children:
                            walk(child)
                    walk(root)
                    if found:
                        return found[0]
                    time.sleep(0.1)
                fail("no game window")

            def state(window):
                value = window.get_full_property(atom("_NET_WM_STATE"), X.AnyPropertyType)
                return set(value.value) if value else set()

            def on_screen(window):
                g = window.get_geometry()
                at = window.translate_coords(root, 0, 0)
                return -at.x, -at.y, g.width, g.height

            def wait_for(condition, what):
                end = time.monotonic() + 10
                while not condition() and time.monotonic() < end:
                    time.sleep(0.05)
                if not condition():
                    fail(what)
                time.sleep(0.5)  # the game paints at its new size

            def press(key):
                code = x.keysym_to_keycode(XK.string_to_keysym(key))
                xtest.fake_input(x, X.KeyPress, code)
                xtest.fake_input(x, X.KeyRelease, code)
                x.sync()

            def pixel(px, py):
                data = root.get_image(px, py, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
                return data[2], data[1], data[0]

            def start():
                process = subprocess.Popen([program], env=env)
                window = game_window()
                window.set_input_focus(X.RevertToParent, X.CurrentTime)
                x.sync()
                return process, window

            game, window = start()
            left, top, width, height = on_screen(window)
            if width != 639:
                fail(f"the game window opens {width} wide, not 639")
            if abs(left + width // 2 - screen.width // 2) > 2:
                fail(f"the game window is not centred: {left},{top} {width}x{height}")
            normal = (left, top, width, height)
            # The settings file holds the frame's corner and the size without the frame.
            extents = window.get_full_property(atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType).value
            remembered = (left - extents[0], top - extents[2], width, height)

            press("F11")
            full = atom("_NET_WM_STATE_FULLSCREEN")
            wait_for(lambda: full in state(window) and on_screen(window)[2:] == (screen.width, screen.height),
                     "F11 did not make the window full screen")
            press("F11")
            wait_for(lambda: full not in state(window) and on_screen(window) == normal,
                     f"F11 again did not bring the window back to {normal}: {on_screen(window)}")

            # The window manager's maximise: the client is scaled up, centred on grey.
            vertical, horizontal = atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ")
            maximise = protocol.event.ClientMessage(window=window, client_type=atom("_NET_WM_STATE"),
                                                    data=(32, [1, vertical, horizontal, 1, 0]))
            root.send_event(maximise, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            x.sync()
            wait_for(lambda: vertical in state(window) and on_screen(window)[2] == screen.width,
                     "the window manager's maximise did not maximise the window")
            left, top, width, height = on_screen(window)
            if pixel(left + 5, top + height // 2) != GREY or pixel(left + width - 5, top + height // 2) != GREY:
                fail("no grey either side of the scaled client")
            if pixel(left + width // 2, top + height // 2) == GREY:
                fail("the middle of the maximised window shows no picture")

            # Full screen over the maximised window and back: it stays maximised.
            press("F11")
            wait_for(lambda: full in state(window), "F11 did not make the maximised window full screen")
            press("F11")
            wait_for(lambda: full not in state(window) and vertical in state(window),
                     "F11 again did not bring the maximised window back")

            end_program(game)
            game = None
            with open(os.path.join(os.path.dirname(program), "quendrel.ini"), encoding="utf-8") as f:
                text = f.read()
            expected = "[Window]\nLeft=%d\nTop=%d\nWidth=%d\nHeight=%d\nState=1\n" % remembered
            if expected not in text:
                fail(f"the settings file does not remember the normal place {remembered}:\n{text}")

            game, window = start()
            wait_for(lambda: vertical in state(window), "the next start did not open maximised")
            end_program(game)
            game = None
            x.close()
        print("F11, full screen and back, maximise on grey, the place remembered: ok")
    finally:
        if game is not None and game.poll() is None:
            game.kill()
        if wm is not None:
            wm.terminate()
            wm.wait()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main(sys.argv[1])
