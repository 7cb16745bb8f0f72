#!/usr/bin/python3
"""Start-up and idle costs of the game, measured against a bare Qt window.

Starts both programs several times, interleaved, each under one private Xvfb
server with a fresh HOME and a scratch copy of the program folder, and
prints the medians of:
  - time from exec to the first window mapped (the game's first is the splash),
  - private memory and peak RSS while idle in its window,
  - CPU used while idle (clock ticks over the idle period),
and the game's ratio to the floor. Needs python3-xlib and Xvfb.

  bench/startup.py [--runs 5] [--idle 10] [--build build]
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import tempfile
import time

from Xlib import X, display as xdisplay


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-noreset", "-nolisten", "tcp"],
        pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def ticks_used(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def memory_kib(pid):
    private = 0
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith(("Private_Clean:", "Private_Dirty:")):
                private += int(line.split()[1])
    with open(f"/proc/{pid}/status") as f:
        peak = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
    return private, peak


def measure(program, display_name, idle_seconds):
    """One start: returns (ms to first map, private KiB, peak KiB, idle ticks)."""
    scratch = tempfile.mkdtemp(prefix="quendrel-startup-")
    try:
        folder = os.path.join(scratch, "program")
        shutil.copytree(os.path.dirname(program), folder, copy_function=os.link)
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        env = dict(os.environ, DISPLAY=display_name, HOME=home, XDG_CONFIG_HOME=home + "/.config",
                   XDG_DATA_HOME=home + "/.local/share", XDG_CACHE_HOME=home + "/.cache",
                   XDG_RUNTIME_DIR=scratch, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
        env.pop("QT_QPA_PLATFORM", None)
        x = xdisplay.Display(display_name)
        x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        x.sync()
        began = time.monotonic()
        child = subprocess.Popen([os.path.join(folder, os.path.basename(program))], env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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
        child.send_signal(signal.SIGTERM)
        try:
            child.wait(10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
        return (mapped - began) * 1000, private, peak, idle
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idle CPU measured")
    parser.add_argument("--build", default="build")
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
                results[label].append(measure(program, name, args.idle))
    finally:
        server.terminate()
        server.wait()
    print(f"{args.runs} runs each, interleaved; idle CPU in clock ticks ({os.sysconf('SC_CLK_TCK')}/s) "
          f"over {args.idle:g} s")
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
