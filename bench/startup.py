#!/usr/bin/python3
"""Start-up and idle costs of the game, measured against a bare Qt window.

Starts both programs several times, interleaved, each under one private Xvfb
server with a fresh HOME and a scratch copy of the program folder, and
prints the medians of:
  - time from exec to the first window mapped (the game's first is the splash),
  - private memory and peak RSS while idle in its window,
  - CPU used while idle (clock ticks over the idle period),
and the game's ratio to the floor. Needs python3-xlib and Xvfb.

  bench/startup.py [--runs 5] [--idle 10] [--build build] [--scale 2]

--scale runs both programs with QT_SCALE_FACTOR set, as on a screen of that
many device pixels per logical pixel.
"""
import argparse
import os
import statistics
import subprocess
import time

from Xlib import X, display as xdisplay

from xsession import end_program, scratch_program, start_xvfb, ticks_used


def memory_kib(pid):
    private = 0
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith(("Private_Clean:", "Private_Dirty:")):
                private += int(line.split()[1])
    with open(f"/proc/{pid}/status") as f:
        peak = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
    return private, peak


def measure(program, display_name, idle_seconds, scale):
    """One start: returns (ms to first map, private KiB, peak KiB, idle ticks)."""
    with scratch_program(program, display_name, "quendrel-startup-") as (path, env):
        if scale:
            env["QT_SCALE_FACTOR"] = scale
        x = xdisplay.Display(display_name)
        x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        x.sync()
        began = time.monotonic()
        child = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while True:
            event = x.next_event()
            if event.type == X.MapNotify:
                mapped = time.monotonic()
                break
        x.close()
        time.sleep(2)  # let start-up work that follows the first window settle
        before = ticks_used(child.pid)
        time.sleep(idle_seconds)
        idle = ticks_used(child.pid) - before
        private, peak = memory_kib(child.pid)
        end_program(child)
        return (mapped - began) * 1000, private, peak, idle


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idle CPU measured")
    parser.add_argument("--build", default="build")
    parser.add_argument("--scale", help="QT_SCALE_FACTOR for both programs, e.g. 2 or 1.5")
    args = parser.parse_args()
    programs = {
        "bare Qt window": os.path.join(args.build, "bench", "bare_window"),
        "Quendrel": os.path.join(args.build, "quendrel", "quendrel"),
    }
    server, name = start_xvfb()
    results = {label: [] for label in programs}
    try:
        for _ in range(args.runs):
            for label, program in programs.items():
                results[label].append(measure(program, name, args.idle, args.scale))
    finally:
        server.terminate()
        server.wait()
    print(f"{args.runs} runs each, interleaved; idle CPU in clock ticks ({os.sysconf('SC_CLK_TCK')}/s) "
          f"over {args.idle:g} s; scale {args.scale or 'as the environment says'}")
    print(f"{'program':<16} {'first window':>13} {'private':>10} {'peak RSS':>10} {'idle CPU':>9}")
    medians = {}
    for label, rows in results.items():
        m = [statistics.median(column) for column in zip(*rows)]
        medians[label] = m
        print(f"{label:<16} {m[0]:>10.0f} ms {m[1] / 1024:>6.1f} MiB {m[2] / 1024:>6.1f} MiB {m[3]:>9.0f}")
    floor, game = medians["bare Qt window"], medians["Quendrel"]
    print(f"ratio to the floor: first window {game[0] / floor[0]:.2f}x, peak RSS {game[2] / floor[2]:.2f}x")


if __name__ == "__main__":
    main()
