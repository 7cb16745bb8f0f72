# SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Shared parts of the benchmark scripts that run the real program: a private
Xvfb server, a scratch copy of the program folder with a fresh HOME, and the
CPU time a process has used."""
import contextlib
import os
import shutil
import signal
import subprocess
import tempfile


def start_xvfb(env=None):
    """Starts a private Xvfb (in env, or this process's environment); returns
    (server process, display name). Raises OSError or RuntimeError when no
    server can start."""
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-noreset", "-nolisten", "tcp"],
        pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def end_program(child):
    """Ends a started program as a quit signal does (it saves and closes),
    killing it only if it does not end within ten seconds."""
    child.send_signal(signal.SIGTERM)
    try:
        child.wait(10)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()


def ticks_used(pid):
    """utime + stime of a process, in clock ticks."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


@contextlib.contextmanager
def scratch_program(program, display_name, prefix):
    """A scratch copy of the program's folder (hard links) and a fresh HOME.

    Yields (path of the copied program, environment to run it in). A file the
    caller writes into the folder must be unlinked first, or it would change
    the original too."""
    scratch = tempfile.mkdtemp(prefix=prefix)
    try:
        folder = os.path.join(scratch, "program")
        shutil.copytree(os.path.dirname(program), folder, copy_function=os.link)
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        env = dict(os.environ, DISPLAY=display_name, HOME=home, XDG_CONFIG_HOME=home + "/.config",
                   XDG_DATA_HOME=home + "/.local/share", XDG_CACHE_HOME=home + "/.cache",
                   XDG_RUNTIME_DIR=scratch, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
        env.pop("QT_QPA_PLATFORM", None)
        yield os.path.join(folder, os.path.basename(program)), env
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
