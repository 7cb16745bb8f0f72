#!/usr/bin/python3
"""The game as a packager installs it and a player starts it.

  install_test.py manifest <build folder>
      Installs into a scratch prefix and checks what went where: the
      executable, the data, the desktop entry and metainfo (both validated),
      the icons, the man page and the licence.
  install_test.py installed-game <build folder>
      Installs into a scratch prefix, makes it read-only and starts the
      installed game as a player would, on a private Xvfb: the splash comes
      first and alone, then the game window; F2 starts a game; the close box
      ends the program, whose settings land in the XDG folder and nowhere in
      the install. Exits with 77 (skipped) only when Xvfb cannot start.
"""
import os
import stat
import subprocess
import sys
import tempfile
import time

SKIPPED = 77


def install(build, prefix):
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(build, "install_manifest.txt")) as f:
        return {os.path.relpath(line.strip(), prefix) for line in f if line.strip()}


def check(condition, message):
    if not condition:
        print("FAILED:", message)
        sys.exit(1)


def manifest(build):
    with tempfile.TemporaryDirectory() as prefix:
        files = install(build, prefix)
        expected = {
            "bin/quendrel",
            "share/quendrel/index.htm",
            "share/quendrel/music.ini",
            "share/quendrel/skins/main/skin.ini",
            "share/quendrel/lang/deutsch.lng",
            "share/quendrel/music/click.wav",
            "share/quendrel/music/track1.mid",
            "share/applications/org.example.quendrel.desktop",
            "share/metainfo/org.example.quendrel.metainfo.xml",
            "share/man/man6/quendrel.6",
            "share/doc/quendrel/COPYING",
        } | {f"share/icons/hicolor/{n}x{n}/apps/quendrel.png" for n in (16, 32, 48, 64, 128, 256)}
        missing = sorted(expected - files)
        check(not missing, f"not installed: {missing}")
        # Nothing of a player's: the build's program folder may hold some.
        for name in ("quendrel.ini", "quendrel.bs"):
            check(not any(f.endswith(name) for f in files), f"{name} was installed")
        with open(os.path.join(prefix, "share/quendrel/music.ini")) as f:
            check(f.readline().strip() == "[Path]", "the installed play list is not the shipped one")
        subprocess.run(["desktop-file-validate", os.path.join(prefix, "share/applications/org.example.quendrel.desktop")],
                       check=True)
        subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic",
                        os.path.join(prefix, "share/metainfo/org.example.quendrel.metainfo.xml")], check=True)
    print("installed files and their checks: ok")


def start_xvfb():
    read, write = os.pipe()
    try:
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-noreset",
                                   "-nolisten", "tcp"], pass_fds=[write], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
    except OSError:
        return None, None
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            return None, None
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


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

    server, name = start_xvfb()
    if server is None:
        print("SKIPPED: Xvfb cannot start here")
        sys.exit(SKIPPED)
    scratch = tempfile.mkdtemp(prefix="quendrel-installed-")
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
        game = subprocess.Popen([os.path.join(prefix, "bin/quendrel")], env=env)

        def mapped_windows(seconds):
            """The top-level windows mapped within `seconds`, in order."""
            windows = []
            end = time.monotonic() + seconds
            while time.monotonic() < end:
                while x.pending_events():
                    event = x.next_event()
                    if event.type == X.MapNotify and event.event == root:
                        windows.append(event.window)
                time.sleep(0.05)
            return windows

        first = mapped_windows(2.0)
        check(len(first) == 1, f"{len(first)} windows at start, not the splash alone")
        geometry = first[0].get_geometry()
        check((geometry.width, geometry.height) == (336, 265), "the first window is not the splash")
        later = mapped_windows(4.0)
        check(len(later) == 1, f"{len(later)} windows after the splash, not the game window alone")
        window = later[0]
        title = window.get_full_property(x.intern_atom("_NET_WM_NAME"), x.intern_atom("UTF8_STRING"))
        check(title is not None and title.value.decode().startswith("Quendrel"), "the game window has no title")

        # F2 starts a game: the board moves without any further key.
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        x.sync()
        before = window.get_image(0, 0, 380, 500, X.ZPixmap, 0xFFFFFFFF).data
        keycode = x.keysym_to_keycode(XK.string_to_keysym("F2"))
        xtest.fake_input(x, X.KeyPress, keycode)
        xtest.fake_input(x, X.KeyRelease, keycode)
        x.sync()
        time.sleep(1.5)
        after = window.get_image(0, 0, 380, 500, X.ZPixmap, 0xFFFFFFFF).data
        check(before != after, "F2 started no game")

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
        server.terminate()
        server.wait()
        subprocess.run(["chmod", "-R", "u+w", scratch])
        subprocess.run(["rm", "-rf", scratch])


if __name__ == "__main__":
    {"manifest": manifest, "installed-game": installed_game}[sys.argv[1]](sys.argv[2])
