#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the game, read through AT-SPI.

  screen_reader_test.py <build folder>
      Starts a private Xvfb, a D-Bus session with the accessibility bus, and
      a copy of the program folder with a scratch home, then reads the
      game's accessible tree as a screen reader does: the well, the side
      panel's six buttons with their descriptions and press actions, the
      three numbers with their values, the preview; a press through AT-SPI
      starts a game and opens the options window, whose lists are named by
      their captions and whose buttons carry their mnemonics. Exits with 77
      (skipped) only when Xvfb, D-Bus or the accessibility bus cannot start.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
from xsession import start_xvfb  # noqa: E402

SKIPPED = 77


def check(condition, message):
    if not condition:
        print("FAILED:", message)
        sys.exit(1)


def skip(why):
    print("SKIPPED:", why)
    sys.exit(SKIPPED)



def wait_for(find, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    check(False, what)


class Tree:
    """Reading the game's accessible tree, as pyatspi gives it."""

    def __init__(self, pyatspi):
        self.pyatspi = pyatspi

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Quendrel":
                return app
        return None

    def all(self, top, role=None, name=None):
        """Every accessible below `top` (menus left out) of that role and name."""
        found = []
        stack = [top]
        while stack:
            acc = stack.pop()
            if acc is None:
                continue
            r = acc.getRoleName()
            if r in ("menu bar", "menu", "popup menu"):
                continue
            if (role is None or r == role) and (name is None or acc.name == name):
                found.append(acc)
            stack.extend(acc.getChildAtIndex(i) for i in reversed(range(acc.childCount)))
        return found

    def one(self, top, role, name):
        found = self.all(top, role, name)
        check(len(found) == 1, f"{len(found)} accessibles of role {role!r} named {name!r}, not one")
        return found[0]

    def frame(self, name_pattern):
        app = self.application()
        if app is None:
            return None
        for i in range(app.childCount):
            frame = app.getChildAtIndex(i)
            if frame is not None and re.fullmatch(name_pattern, frame.name or ""):
                return frame
        return None

    def labels_of(self, acc):
        """The names of the accessibles that label `acc`."""
        names = []
        for relation in acc.getRelationSet():
            if relation.getRelationType() == self.pyatspi.RELATION_LABELLED_BY:
                names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
        return names

    @staticmethod
    def actions(acc):
        action = acc.queryAction()
        return {action.getName(i): action.getKeyBinding(i) for i in range(action.nActions)}

    @staticmethod
    def press(acc):
        action = acc.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        check("Press" in names, f"{acc.name!r} has no press action: {names}")
        action.doAction(names.index("Press"))

    def focused(self, acc):
        return acc.getState().contains(self.pyatspi.STATE_FOCUSED)


def read_the_game(tree, game):
    frame = wait_for(lambda: tree.frame(r"Quendrel - .*"), 30, "no game window in the accessible tree")
    panel = wait_for(lambda: (tree.all(frame, "panel", "Side panel") or [None])[0], 10, "no side panel")

    # The six buttons, in the panel's reading order, each described and pressable.
    buttons = [panel.getChildAtIndex(i) for i in range(panel.childCount)]
    buttons = [b for b in buttons if b.getRoleName() == "push button"]
    check(sorted(b.name for b in buttons) == sorted(["About", "Help", "Sound", "Options", "Exit", "Play/Stop"]),
          f"the panel's buttons are {[b.name for b in buttons]}")
    frame_box = frame.queryComponent().getExtents(0)
    for b in buttons:
        check(b.description != "", f"the button {b.name!r} has no description")
        check("Press" in tree.actions(b), f"the button {b.name!r} cannot be pressed")
        box = b.queryComponent().getExtents(0)
        check(box.width > 0 and box.height > 0, f"the button {b.name!r} has no size")
        check(frame_box.x <= box.x and box.x + box.width <= frame_box.x + frame_box.width and
              frame_box.y <= box.y and box.y + box.height <= frame_box.y + frame_box.height,
              f"the button {b.name!r} lies outside the window: {box} in {frame_box}")
    play = next(b for b in buttons if b.name == "Play/Stop")
    check(play.description == "Starts a new game", f"the play button before a game: {play.description!r}")

    # The numbers as labelled values.
    for caption, value in (("Balls", 0), ("Level", 1), ("Score", 0)):
        label = tree.one(panel, "label", f"{caption} {value}")
        check(label.queryValue().currentValue == value, f"the value of {caption} is not {value}")
    preview = tree.all(panel, "image")
    check(len(preview) == 1 and preview[0].name.startswith("Next triple"),
          f"the preview reads {[p.name for p in preview]}")

    well = tree.one(frame, "image", "Well")
    check(re.fullmatch(r"Well: \d+ balls, level 1", well.description), f"the well reads {well.description!r}")

    # Pressed through AT-SPI, the play button starts a game.
    tree.press(play)
    wait_for(lambda: play.description == "Asks to stop the running game", 10,
             f"the press started no game: {play.description!r}")
    wait_for(lambda: re.fullmatch(r"Well: [1-9]\d* balls, level 1", well.description), 10,
             f"no balls in the well of the running game: {well.description!r}")

    # The options window: lists named by their captions, buttons with mnemonics.
    tree.press(next(b for b in buttons if b.name == "Options"))
    dialog = wait_for(lambda: tree.frame("Options"), 10, "no options window")
    # On this desktop a list is named by its entry and labelled by its caption.
    for caption in ("Start Level", "Piled Up Rows", "Colours", "Language"):
        labels = tree.all(dialog, "label", caption)
        check(len(labels) == 1, f"no caption {caption!r}")
        lists = [acc for acc in tree.all(dialog, "combo box") if caption in tree.labels_of(acc)]
        check(len(lists) == 1, f"{len(lists)} lists labelled {caption!r}")
    # The play list has no caption; it is named.
    check(len(tree.all(dialog, "list", "Music play list")) == 1,
          f"no play list named: lists are {[c.name for c in tree.all(dialog, 'list')]}")
    keys = tree.all(dialog, "tree")
    check([k.name for k in keys] == ["Choose the Action in the list and press a key you want."],
          f"the key list is named {[k.name for k in keys]}")
    for name, key in (("OK", "Alt+K"), ("Cancel", "Alt+E"), ("Apply", "Alt+A")):
        button = tree.one(dialog, "push button", name)
        check(key in tree.actions(button).get("Press", ""),
              f"the button {name!r} has the key {tree.actions(button)}")
    tree.press(tree.one(dialog, "push button", "Cancel"))
    wait_for(lambda: not dialog.getState().contains(tree.pyatspi.STATE_SHOWING), 10,
             "Cancel did not close the options window")
    print("screen reader: well, side panel, buttons, numbers, preview, options window: ok")


def main():
    build = sys.argv[1]
    scratch = tempfile.mkdtemp(prefix="quendrel-screen-reader-")
    started = []  # (process or pid) in the order started
    try:
        home = os.path.join(scratch, "home")
        runtime = os.path.join(scratch, "runtime")
        os.mkdir(home)
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=home + "/config",
                   XDG_DATA_HOME=home + "/data", XDG_CACHE_HOME=home + "/cache", SDL_AUDIODRIVER="dummy",
                   LANGUAGE="en", LC_ALL="C.UTF-8")
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        try:
            server, display = start_xvfb(env)
        except (OSError, RuntimeError):
            skip("Xvfb cannot start here")
        started.append(server)
        env["DISPLAY"] = display
        try:
            launched = subprocess.run(["dbus-launch", "--sh-syntax"], env=env, capture_output=True, text=True,
                                      timeout=20)
        except (OSError, subprocess.TimeoutExpired):
            skip("no D-Bus session here")
        variables = dict(re.findall(r"(\w+)='([^']*)'", launched.stdout))
        if "DBUS_SESSION_BUS_ADDRESS" not in variables:
            skip("no D-Bus session here")
        started.append(int(re.search(r"DBUS_SESSION_BUS_PID=(\d+)", launched.stdout).group(1)))
        env["DBUS_SESSION_BUS_ADDRESS"] = variables["DBUS_SESSION_BUS_ADDRESS"]
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if not os.access(launcher, os.X_OK):
            skip("no accessibility bus here")
        # Its own session: the bus and the registry it starts end with it.
        started.append(subprocess.Popen([launcher, "--launch-immediately"], env=env, start_new_session=True,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "HOME", "XDG_RUNTIME_DIR")})
        try:
            import pyatspi
        except ImportError:
            skip("no pyatspi here")

        program = os.path.join(scratch, "program")
        shutil.copytree(os.path.join(build, "quendrel"), program)
        game = subprocess.Popen([os.path.join(program, "quendrel")],
                                env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        started.append(game)
        read_the_game(Tree(pyatspi), game)
        check(game.poll() is None, "the game ended by itself")
    finally:
        for p in reversed(started):
            if isinstance(p, int):
                try:
                    os.kill(p, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                continue
            if p.poll() is None:
                if p.args[0].endswith("at-spi-bus-launcher"):
                    os.killpg(p.pid, signal.SIGTERM)
                else:
                    p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
