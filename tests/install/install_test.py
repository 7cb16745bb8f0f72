#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game as a packager installs it and a player starts it.

  install_test.py manifest <build folder>
      Installs into a scratch prefix and checks what went where, in the
      layout the build was configured with (install_layout.json in the build
      folder): the executable, the data, the desktop entry and metainfo (both
      validated), the icons, the man page (checked by man, and naming the
      configured data folder) and, when asked for, the licence.
  install_test.py installed-game <build folder>
      Installs into a scratch prefix, makes it read-only and starts the
      installed game as a player would, on a private Xvfb: the splash comes
      first and alone, then the game window; F2 starts a game; the close box
      ends the program, whose settings land in the XDG folder and nowhere in
      the install. Exits with 77 (skipped) only when Xvfb cannot start.
  install_test.py abrupt-endings <build folder>
      The installed game on a private Xvfb, ended without its close: F5
      is in the settings file within a second, before SIGKILL; F5 pressed
      again just before the X server dies is on disk as the program ends
      by itself. Exits with 77 only when Xvfb cannot start.
"""
import json
import os
import re
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
from xsession import start_xvfb  # noqa: E402

SKIPPED = 77


def install(build, prefix):
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(build, "install_manifest.txt")) as f:
        return {os.path.relpath(line.strip(), prefix) for line in f if line.strip()}


def check(condition, message):
    if not condition:
        print("FAILED:", message)
        sys.exit(1)


class Layout:
    """Where this build installs what, as CMake was configured."""

    def __init__(self, build):
        with open(os.path.join(build, "install_layout.json")) as f:
            self.__dict__.update(json.load(f))
        self.program = os.path.join(self.bindir, "quendrel")
        self.desktop = os.path.join(self.sharedir, "applications", self.id + ".desktop")
        self.metainfo = os.path.join(self.sharedir, "metainfo", self.id + ".metainfo.xml")
        self.man = os.path.join(self.mandir, "man6", "quendrel.6")

    def data(self, name):
        return os.path.join(self.datadir, name)


def desktop_entry(path):
    with open(path) as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def manifest(build):
    layout = Layout(build)
    with tempfile.TemporaryDirectory() as prefix:
        files = install(build, prefix)
        expected = {
            layout.program,
            layout.desktop,
            layout.metainfo,
            layout.man,
        } | {layout.data(name) for name in ("index.htm", "music.ini", "skins/main/skin.ini", "lang/deutsch.lng",
                                            "music/click.wav", "music/track1.mid")
        } | {os.path.join(layout.sharedir, f"icons/hicolor/{n}x{n}/apps/{layout.id}.png")
             for n in (16, 32, 48, 64, 128, 256)}
        missing = sorted(expected - files)
        check(not missing, f"not installed: {missing}")
        check(any(f.endswith("/COPYING") for f in files) == layout.license_installed,
              "the licence text is installed against the build's setting")
        # Nothing of a player's: the build's program folder may hold some.
        for name in ("quendrel.ini", "quendrel.bs"):
            check(not any(f.endswith(name) for f in files), f"{name} was installed")
        with open(os.path.join(prefix, layout.data("music.ini"))) as f:
            check(f.readline().strip() == "[Path]", "the installed play list is not the shipped one")

        subprocess.run(["desktop-file-validate", os.path.join(prefix, layout.desktop)], check=True)
        entry = desktop_entry(os.path.join(prefix, layout.desktop))
        check(entry.get("Icon") == layout.id, "the desktop entry does not name the icon by the game's id")
        check(entry.get("StartupWMClass") == layout.name, "the desktop entry has no StartupWMClass")
        subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", os.path.join(prefix, layout.metainfo)],
                       check=True)
        with open(os.path.join(prefix, layout.metainfo)) as f:
            metainfo = f.read()
        check(f"<id>{layout.id}</id>" in metainfo and f'<release version="{layout.version}"' in metainfo,
              "the metainfo does not carry the game's id and version")

        # The man page: no warning from man, and the data folder the build has.
        man = subprocess.run(["man", "--warnings", "-l", "-Tutf8", os.path.join(prefix, layout.man)],
                             capture_output=True, text=True, env=dict(os.environ, MANWIDTH="80"))
        check(man.returncode == 0 and not man.stderr.strip(), f"man page warnings: {man.stderr.strip()}")
        text = re.sub(".\b", "", man.stdout)  # without the overstrikes of bold and underlined words
        check(layout.full_datadir.rstrip("/") + "/" in text, "the man page names another data folder")
        check("Quendrel " + layout.version in text, "the man page names another version")
    print("installed files and their checks: ok")



def xvfb_or_skip():
    try:
        return start_xvfb()
    except (OSError, RuntimeError):
        print("SKIPPED: Xvfb cannot start here")
        sys.exit(SKIPPED)


def make_read_only(top):
    for folder, folders, names in os.walk(top):
        for name in names + [""]:
            path = os.path.join(folder, name)
            mode = os.lstat(path).st_mode
            if not stat.S_ISLNK(mode):
                os.chmod(path, mode & ~(stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH))


def snapshot(top):
    return {os.path.join(folder, name) for folder, _, names in os.walk(top) for name in names}


def installed_game(build):
    from Xlib import X, XK, display as xdisplay, protocol
    from Xlib.ext import xtest

    layout = Layout(build)
    server, name = xvfb_or_skip()
    scratch = tempfile.mkdtemp(prefix="quendrel-installed-")
    game = None
    try:
        prefix = os.path.join(scratch, "prefix")
        install(build, prefix)
        make_read_only(prefix)
        installed = snapshot(prefix)
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        env = dict(os.environ, DISPLAY=name, HOME=home, XDG_CONFIG_HOME=home + "/config",
                   XDG_DATA_HOME=home + "/data", XDG_RUNTIME_DIR=scratch, SDL_AUDIODRIVER="dummy")
        env.pop("QT_QPA_PLATFORM", None)

        x = xdisplay.Display(name)
        root = x.screen().root
        root.change_attributes(event_mask=X.SubstructureNotifyMask)
        x.sync()
        game = subprocess.Popen([os.path.join(prefix, layout.program)], env=env)

        def next_mapped(seconds):
            """The next top-level window mapped within `seconds`, or None."""
            end = time.monotonic() + seconds
            while time.monotonic() < end:
                while x.pending_events():
                    event = x.next_event()
                    if event.type == X.MapNotify and event.event == root:
                        return event.window
                check(game.poll() is None, "the game ended by itself")
                time.sleep(0.02)
            return None

        first = next_mapped(20.0)
        check(first is not None, "no window at start")
        geometry = first.get_geometry()
        check((geometry.width, geometry.height) == (336, 265), "the first window is not the splash")
        # The splash stays alone for its three seconds; the game window follows.
        shown = time.monotonic()
        window = next_mapped(20.0)
        check(window is not None, "no game window after the splash")
        check(time.monotonic() - shown > 2.0, "a second window came while the splash was up")
        title = window.get_full_property(x.intern_atom("_NET_WM_NAME"), x.intern_atom("UTF8_STRING"))
        check(title is not None and title.value.decode().startswith(layout.name), "the game window has no title")
        # Task bars match the window to the desktop entry by its class.
        check(window.get_wm_class() is not None and window.get_wm_class()[1] == layout.name,
              f"the window's class {window.get_wm_class()} is not the desktop entry's StartupWMClass")

        # F2 starts a game: the board moves without any further key.
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        x.sync()

        def board():
            return window.get_image(0, 0, 380, 500, X.ZPixmap, 0xFFFFFFFF).data

        before = board()
        keycode = x.keysym_to_keycode(XK.string_to_keysym("F2"))
        xtest.fake_input(x, X.KeyPress, keycode)
        xtest.fake_input(x, X.KeyRelease, keycode)
        x.sync()
        end = time.monotonic() + 20.0
        while board() == before and time.monotonic() < end:
            time.sleep(0.05)
        check(board() != before, "F2 started no game")

        # The close box: the window manager's delete message.
        protocols = x.intern_atom("WM_PROTOCOLS")
        close = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [x.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(close)
        x.sync()
        check(game.wait(20) == 0, "the game did not end cleanly")
        x.close()

        check(os.path.isfile(home + "/config/quendrel/quendrel.ini"), "no settings in the XDG config folder")
        check(snapshot(prefix) == installed, "the game wrote into its install")
        print("installed game: splash, game window, F2, close box, settings in the XDG folder: ok")
    finally:
        if game is not None and game.poll() is None:
            game.kill()
        server.terminate()
        server.wait()
        subprocess.run(["chmod", "-R", "u+w", scratch])
        subprocess.run(["rm", "-rf", scratch])


def read_option(path, section, key):
    """The value of a key of an INI file, or None."""
    current = None
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if line.startswith("["):
                    current = line[1:line.find("]")].lower()
                elif "=" in line and current == section.lower():
                    name, value = line.split("=", 1)
                    if name.strip().lower() == key.lower():
                        return value.strip()
    except OSError:
        return None
    return None


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.02)
    return condition()


def abrupt_endings(build):
    from Xlib import X, XK, display as xdisplay
    from Xlib.ext import xtest

    layout = Layout(build)
    scratch = tempfile.mkdtemp(prefix="quendrel-abrupt-")
    server = None
    try:
        prefix = os.path.join(scratch, "prefix")
        install(build, prefix)
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        ini = home + "/config/quendrel/quendrel.ini"

        def start_game():
            """A fresh Xvfb and the game on it, its window shown: (server, display, game, window)."""
            server, name = xvfb_or_skip()
            x = xdisplay.Display(name)
            root = x.screen().root
            root.change_attributes(event_mask=X.SubstructureNotifyMask)
            x.sync()
            env = dict(os.environ, DISPLAY=name, HOME=home, XDG_CONFIG_HOME=home + "/config",
                       XDG_DATA_HOME=home + "/data", XDG_RUNTIME_DIR=scratch, SDL_AUDIODRIVER="dummy")
            env.pop("QT_QPA_PLATFORM", None)
            game = subprocess.Popen([os.path.join(prefix, layout.program)], env=env, stderr=subprocess.PIPE)
            mapped = []
            end = time.monotonic() + 8
            while len(mapped) < 2 and time.monotonic() < end:  # the splash, then the game window
                while x.pending_events():
                    event = x.next_event()
                    if event.type == X.MapNotify and event.event == root:
                        mapped.append(event.window)
                time.sleep(0.05)
            check(len(mapped) == 2, "the game window did not show")
            window = mapped[1]
            time.sleep(0.3)
            window.set_input_focus(X.RevertToParent, X.CurrentTime)
            x.sync()
            return server, x, game, window

        def press_f5(x):
            keycode = x.keysym_to_keycode(XK.string_to_keysym("F5"))
            xtest.fake_input(x, X.KeyPress, keycode)
            xtest.fake_input(x, X.KeyRelease, keycode)
            x.sync()

        # F5, then SIGKILL once the file holds it: no close has run.
        server, x, game, window = start_game()
        pressed = time.monotonic()
        press_f5(x)
        check(wait_for(lambda: read_option(ini, "Options", "Preview") == "1", 1.5),
              "F5 was not in the settings file within a second and a half")
        took = time.monotonic() - pressed
        game.kill()
        game.wait()
        check(read_option(ini, "Options", "Preview") == "1", "F5 was lost at SIGKILL")
        x.close()
        server.terminate()
        server.wait()
        print(f"F5 on disk {took:.2f} s after the key, kept through SIGKILL: ok")

        # F5, and the X server dies before the save delay is over.
        server, x, game, window = start_game()
        check(read_option(ini, "Options", "Preview") == "1", "the option did not come back at start")
        press_f5(x)
        time.sleep(0.1)  # the key reaches the game, the save delay has not ended
        server.kill()
        server.wait()
        server = None
        try:
            code = game.wait(10)
        except subprocess.TimeoutExpired:
            game.kill()
            check(False, "the game went on running after the X server died")
        errors = game.stderr.read().decode(errors="replace")
        check(read_option(ini, "Options", "Preview") == "0", "F5 was lost when the X server died")
        print(f"the X server died: the game ended with code {code}, F5 on disk: ok")
        if errors.strip():
            print("its last words:", errors.strip().splitlines()[-1])
    finally:
        if server is not None:
            server.terminate()
            server.wait()
        subprocess.run(["rm", "-rf", scratch])


if __name__ == "__main__":
    {"manifest": manifest, "installed-game": installed_game, "abrupt-endings": abrupt_endings}[sys.argv[1]](
        sys.argv[2])
