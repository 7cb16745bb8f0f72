#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up and idle costs of the game, measured against a bare Qt window.

Starts the programs many times, interleaved, each under one private Xvfb
server with a fresh HOME and a scratch copy of the program folder, at each
scale asked for, and prints the medians of:
  - first window: time from exec to the first window mapped (the game's is
    the splash; the bare window's is its only one);
  - game window, OK at once: time from exec to the game window mapped when
    "OK" is clicked on the splash the moment it maps;
  - game window after OK: time from the click on "OK" to the game window
    mapped, once start-up has finished (the click comes a second after the
    splash maps);
  - private memory (see memory_kib) and peak RSS while idle in the game
    window (the bare window: in its window);
  - CPU used while idle (clock ticks over the idle period);
and the game's ratios to the floor. Needs python3-xlib and Xvfb.

  bench/startup.py [--runs 10] [--idle 3] [--build build] [--scales 1,2]

--scales runs every program with QT_SCALE_FACTOR set to each, as on a screen
of that many device pixels per logical pixel. The machine's load average is
printed before and after: other work on it makes every figure noisier, which
many runs and their medians make up for.
"""
import argparse
import os
import statistics
import subprocess
import time

from Xlib import X, display as xdisplay
from Xlib.ext import xtest

from xsession import end_program, scratch_program, start_xvfb, ticks_used

# Where "OK" lies on the splash, in its logical pixels, and the splash's size.
SPLASH_SIZE = (336, 265)
OK_CENTRE = (280, 238)
# How long after the splash maps the later click comes: start-up is over by then.
LATE_CLICK_S = 1.0
# How long a run waits for a window before it gives up.
WINDOW_TIMEOUT_S = 20.0


def memory_kib(pid):
    """(private KiB, peak RSS KiB) of a process.

    Private memory is what the process alone holds and the system cannot
    take back without swapping: the pages it wrote that no other process
    maps (Private_Dirty). Clean pages mapped from files (the program, its
    libraries, its fonts) are left out: the kernel may drop them at any time
    and read them again, and how many of them are mapped at a moment
    depends on how the page cache happens to hold the files (recent kernels
    keep them in large folios and map a folio whole), which changes from
    run to run by a MiB and more. Peak RSS counts them all."""
    private = 0
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            if line.startswith("Private_Dirty:"):
                private += int(line.split()[1])
    with open(f"/proc/{pid}/status") as f:
        peak = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
    return private, peak


def next_map(x, root, child):
    """The next top-level window mapped: (window, monotonic time of the event's arrival)."""
    end = time.monotonic() + WINDOW_TIMEOUT_S
    while time.monotonic() < end:
        while x.pending_events():
            event = x.next_event()
            if event.type == X.MapNotify and event.event == root:
                return event.window, time.monotonic()
        if child.poll() is not None:
            raise RuntimeError(f"the program ended with {child.returncode} before its window mapped")
        time.sleep(0.0002)
    raise RuntimeError("no window mapped in time")


def click_ok(x, root, splash):
    """Clicks the splash's "OK" through the XTEST extension."""
    geometry = splash.get_geometry()
    origin = splash.translate_coords(root, 0, 0)
    cx = -origin.x + geometry.width * OK_CENTRE[0] // SPLASH_SIZE[0]
    cy = -origin.y + geometry.height * OK_CENTRE[1] // SPLASH_SIZE[1]
    xtest.fake_input(x, X.MotionNotify, x=cx, y=cy)
    xtest.fake_input(x, X.ButtonPress, 1)
    xtest.fake_input(x, X.ButtonRelease, 1)
    # Off the game window's place: a pointer over its side panel would light
    # a button and sound, which loads the sound libraries.
    xtest.fake_input(x, X.MotionNotify, x=0, y=0)
    x.sync()


def measure(program, display_name, idle_seconds, scale, click):
    """One start. click: None (the bare window), "at once" or "later".

    Returns a dict of what this kind of run measures."""
    with scratch_program(program, display_name, "quendrel-startup-") as (path, env):
        env["QT_SCALE_FACTOR"] = str(scale)
        x = xdisplay.Display(display_name)
        root = x.screen().root
        root.change_attributes(event_mask=X.SubstructureNotifyMask)
        x.sync()
        began = time.monotonic()
        child = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        result = {}
        try:
            first, mapped = next_map(x, root, child)
            result["first"] = (mapped - began) * 1000
            if click == "at once":
                click_ok(x, root, first)
                _, game = next_map(x, root, child)
                result["at once"] = (game - began) * 1000
            elif click == "later":
                time.sleep(LATE_CLICK_S)
                clicked = time.monotonic()
                click_ok(x, root, first)
                _, game = next_map(x, root, child)
                result["after OK"] = (game - clicked) * 1000
            x.close()
            if click != "at once":
                time.sleep(1)  # let what follows the window settle
                before = ticks_used(child.pid)
                time.sleep(idle_seconds)
                result["idle"] = ticks_used(child.pid) - before
                result["private"], result["peak"] = memory_kib(child.pid)
        finally:
            end_program(child)
        return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--idle", type=float, default=3.0, help="seconds of idle CPU measured")
    parser.add_argument("--build", default="build")
    parser.add_argument("--scales", default="1,2", help="QT_SCALE_FACTOR values, e.g. 1,2 or 1.5")
    args = parser.parse_args()
    bare = os.path.join(args.build, "bench", "bare_window")
    game = os.path.join(args.build, "quendrel", "quendrel")
    kinds = [("bare", bare, None), ("game, OK at once", game, "at once"), ("game, OK later", game, "later")]
    # A program just built lies in the page cache as written, not yet on
    # disk: its pages would count as dirty, so private, until written back.
    os.sync()
    load_before = os.getloadavg()
    server, name = start_xvfb()
    results = {}
    try:
        for _ in range(args.runs):
            for scale in args.scales.split(","):
                for label, program, click in kinds:
                    results.setdefault((scale, label), []).append(
                        measure(program, name, args.idle, scale, click))
    finally:
        server.terminate()
        server.wait()
    load_after = os.getloadavg()

    def median(scale, label, key):
        return statistics.median(r[key] for r in results[(scale, label)])

    print(f"{args.runs} runs of each, interleaved; {os.cpu_count()} processors; load average "
          f"{load_before[0]:.1f} before, {load_after[0]:.1f} after; idle CPU in clock ticks "
          f"({os.sysconf('SC_CLK_TCK')}/s) over {args.idle:g} s; medians")
    print(f"{'scale':>5} {'program':<12} {'first window':>13} {'OK at once':>11} {'after OK':>9} "
          f"{'private':>10} {'peak RSS':>10} {'idle CPU':>9}")
    for scale in args.scales.split(","):
        floor_first = median(scale, "bare", "first")
        floor_private = median(scale, "bare", "private")
        floor_peak = median(scale, "bare", "peak")
        print(f"{scale:>5} {'bare window':<12} {floor_first:>10.1f} ms {'':>11} {'':>9} "
              f"{floor_private / 1024:>6.1f} MiB {floor_peak / 1024:>6.1f} MiB "
              f"{median(scale, 'bare', 'idle'):>9.0f}")
        first = statistics.median([r["first"] for label in ("game, OK at once", "game, OK later")
                                   for r in results[(scale, label)]])
        at_once = median(scale, "game, OK at once", "at once")
        after_ok = median(scale, "game, OK later", "after OK")
        private = median(scale, "game, OK later", "private")
        peak = median(scale, "game, OK later", "peak")
        print(f"{scale:>5} {'Quendrel':<12} {first:>10.1f} ms {at_once:>8.1f} ms {after_ok:>6.1f} ms "
              f"{private / 1024:>6.1f} MiB {peak / 1024:>6.1f} MiB "
              f"{median(scale, 'game, OK later', 'idle'):>9.0f}")
        print(f"{scale:>5} ratio to the floor: first window {first / floor_first:.2f}x, "
              f"peak RSS {peak / floor_peak:.2f}x")


if __name__ == "__main__":
    main()
