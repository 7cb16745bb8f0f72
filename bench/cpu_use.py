#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""CPU used by the game in its window: idle, paused, and playing at level 10.

Starts the real game several times under one private Xvfb server, each time
with a fresh HOME and a scratch copy of the program folder whose settings
file sets start level 10, no piled-up rows and the sounds as the program's
defaults give them (effects and music off; --effects switches effects on).
Each run presses Enter on the splash, waits for the game window and measures
the process's CPU time (utime + stime from /proc) over --seconds in each state:
  - idle:     the game window shown, no game running;
  - paused:   a game started (F2) and paused (F3);
  - level 10: a game running at level 10, nothing pressed.
A game at level 10 left alone fills the well in about a minute and then asks
for a name, so the level-10 figure is the sum over periods of at most
--period seconds, each in a freshly started game: start (F2), wait a moment,
measure, stop (F2 and Enter on the question). A period in which any window
appears (the game ended) ends the run with an error; shorten --period then.
Prints the medians over --runs runs of the ticks and of the share of a core.
Needs python3-xlib, Xvfb and xdotool.

  bench/cpu_use.py [--runs 3] [--seconds 10] [--period 10] [--build build]
"""
import argparse
import os
import statistics
import subprocess
import time

from Xlib import X, display as xdisplay

from xsession import end_program, scratch_program, start_xvfb, ticks_used

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
GAME_WINDOW_WIDTH = 639  # the game window's fixed client width; the splash is narrower
SETTLE_SECONDS = 1.0     # after a window shows or a game starts, before measuring


def write_settings(program, effects):
    path = os.path.join(os.path.dirname(program), "quendrel.ini")
    if os.path.exists(path):
        os.unlink(path)  # a hard link into the build folder: never write through it
    with open(path, "w", newline="\r\n") as f:
        f.write("[Options]\nLevel=10\nRows=0\n[Sound]\n"
                f"Effects={1 if effects else 0}\nMusic=0\n")


class Session:
    """The game under one X display: its windows as they map, and keys sent to them."""

    def __init__(self, display_name, env):
        self.env = env
        self.x = xdisplay.Display(display_name)
        self.x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()

    def close(self):
        self.x.close()

    def wait_map(self, timeout):
        """The next top-level window mapped, or None after timeout seconds."""
        until = time.monotonic() + timeout
        while time.monotonic() < until:
            if self.x.pending_events():
                event = self.x.next_event()
                if event.type == X.MapNotify and not event.override:
                    return event.window
            else:
                time.sleep(0.02)
        return None

    def drain_maps(self):
        """How many top-level windows were mapped since last asked."""
        count = 0
        while self.x.pending_events():
            event = self.x.next_event()
            count += event.type == X.MapNotify and not event.override
        return count

    def keys(self, window, *names):
        # No window manager runs: give the window the focus, then type.
        subprocess.run(["xdotool", "windowfocus", str(window.id)], env=self.env, check=True)
        subprocess.run(["xdotool", "key", "--delay", "50", *names], env=self.env, check=True)

    def wait_game_window(self, timeout=15):
        until = time.monotonic() + timeout
        while True:
            window = self.wait_map(until - time.monotonic())
            if window is None:
                raise RuntimeError("the game window did not show")
            width = window.get_geometry().width
            if width == GAME_WINDOW_WIDTH:
                return window
            self.keys(window, "Return")  # the splash: OK


def cpu_over(pid, seconds):
    before = ticks_used(pid)
    time.sleep(seconds)
    return ticks_used(pid) - before


def measure(program, display_name, seconds, period, effects):
    """One start: ticks used (idle, paused, level 10) and the seconds of each."""
    with scratch_program(program, display_name, "quendrel-cpu-") as (path, env):
        write_settings(path, effects)
        session = Session(display_name, env)
        child = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = session.wait_game_window()
            time.sleep(SETTLE_SECONDS)
            idle = cpu_over(child.pid, seconds)

            session.keys(window, "F2", "F3")
            time.sleep(SETTLE_SECONDS)
            paused = cpu_over(child.pid, seconds)
            # A paused game ignores F2: resume, then stop it.
            session.keys(window, "F3", "F2")
            session.keys(session.wait_map(5) or window, "Return")

            playing, left = 0, seconds
            while left > 0:
                session.drain_maps()
                session.keys(window, "F2")
                time.sleep(0.5)
                playing += cpu_over(child.pid, min(period, left))
                left -= period
                if session.drain_maps():
                    raise RuntimeError("a window showed while playing: the game ended; try a shorter --period")
                session.keys(window, "F2")
                question = session.wait_map(5)
                if question is None:
                    raise RuntimeError("no stop question")
                session.keys(question, "Return")
            return idle, paused, playing
        finally:
            session.close()
            end_program(child)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10.0, help="seconds measured in each state")
    parser.add_argument("--period", type=float, default=10.0,
                        help="longest stretch of one game at level 10, in seconds")
    parser.add_argument("--effects", action="store_true", help="switch sound effects on")
    parser.add_argument("--build", default="build")
    args = parser.parse_args()
    program = os.path.join(args.build, "quendrel", "quendrel")
    server, name = start_xvfb()
    rows = []
    try:
        for _ in range(args.runs):
            rows.append(measure(program, name, args.seconds, args.period, args.effects))
    finally:
        server.terminate()
        server.wait()
    print(f"{args.runs} runs, {args.seconds:g} s in each state; CPU in clock ticks ({CLOCK_TICKS}/s), medians")
    print(f"{'state':<10} {'ticks':>6} {'% of a core':>12} {'runs from..to':>14}")
    for state, column in zip(("idle", "paused", "level 10"), zip(*rows)):
        ticks = statistics.median(column)
        spread = f"{min(column)}..{max(column)}"
        print(f"{state:<10} {ticks:>6.0f} {100 * ticks / CLOCK_TICKS / args.seconds:>11.1f}% {spread:>14}")


if __name__ == "__main__":
    main()
