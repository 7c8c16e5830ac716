#!/usr/bin/env python3
"""The window's own figures, measured on the real game under Xvfb (no GPU: the software path):

  exec to first frame   from just before exec to the game's "First frame after" line on stderr
  resident memory       VmRSS at the menu (after it settles) and in a four-player game against bots
  idle CPU              user + system time of the whole process (all threads) over N seconds at the menu

usage: bench/App/window_figures.py [ZUZEZ] [--idle SECONDS] [--runs N] [--no-game]
       ZUZEZ defaults to build/App/zuzez; needs Xvfb and xdotool. Each run starts its own display and data
       folder; the start time is the median of the runs.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "App"))
from xvfb_display import start_display  # noqa: E402

args = sys.argv[1:]
zuzez = "build/App/zuzez"
idle_seconds, runs, game = 20.0, 3, True
i = 0
while i < len(args):
    if args[i] == "--idle":
        idle_seconds = float(args[i + 1])
        i += 1
    elif args[i] == "--runs":
        runs = int(args[i + 1])
        i += 1
    elif args[i] == "--no-game":
        game = False
    else:
        zuzez = args[i]
    i += 1

TICK = os.sysconf("SC_CLK_TCK")
# Where the menu's and the lobby's buttons are on the 1920x1080 screen with the 1280x720 window centred.
BOTS_BUTTON, FOUR_PLAYERS, START = (745, 558), (1133, 439), (959, 677)


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime of all threads


def click(display, point):
    subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1"],
                   env=dict(os.environ, DISPLAY=display), check=True)


def one_run(measure_rest):
    xvfb, display = start_display()
    data = tempfile.mkdtemp(prefix="zuzez-figures-")
    env = dict(os.environ, DISPLAY=display, ZUZEZ_DATA_DIR=data)
    first = threading.Event()
    result = {}
    started = time.monotonic()
    proc = subprocess.Popen([zuzez], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def read():
        for raw in proc.stderr:
            if not first.is_set() and b"First frame after" in raw:
                result["first"] = (time.monotonic() - started) * 1000
                result["inside"] = raw.decode(errors="replace").strip()
                first.set()

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    try:
        if not first.wait(30):
            raise SystemExit("no first frame within 30 s")
        if measure_rest:
            time.sleep(5)  # the menu settles: the daily-reward offer comes at 4 s
            result["menu_rss"] = rss_mb(proc.pid)
            before = cpu_ticks(proc.pid)
            time.sleep(idle_seconds)
            result["idle_cpu"] = (cpu_ticks(proc.pid) - before) / TICK / idle_seconds * 100
            result["menu_rss_after_idle"] = rss_mb(proc.pid)
            if game:
                click(display, BOTS_BUTTON)
                time.sleep(1.5)
                click(display, FOUR_PLAYERS)
                time.sleep(0.5)
                click(display, START)
                time.sleep(8)
                result["game_rss"] = rss_mb(proc.pid)
                before = cpu_ticks(proc.pid)
                time.sleep(10)
                result["game_cpu"] = (cpu_ticks(proc.pid) - before) / TICK / 10 * 100
                result["game_rss_peak"] = max(result["game_rss"], rss_mb(proc.pid))
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
        xvfb.terminate()
        xvfb.wait()
    return result


starts = []
rest = {}
for n in range(runs):
    r = one_run(measure_rest=(n == runs - 1))
    starts.append(r["first"])
    print(f"run {n + 1}: exec to first frame {r['first']:.0f} ms ({r['inside']})", flush=True)
    rest = r if n == runs - 1 else rest

with open("/proc/loadavg") as f:
    load = f.read().split()[0]
print(f"load average {load}")
print(f"exec to first frame, median of {runs}: {statistics.median(starts):.0f} ms (target < 300)")
print(f"resident memory at the menu: {rest['menu_rss']:.1f} MB, after the idle time {rest['menu_rss_after_idle']:.1f} MB"
      " (target < 80)")
print(f"idle CPU at the menu over {idle_seconds:.0f} s: {rest['idle_cpu']:.2f}% of one core (target < 3)")
if game:
    print(f"resident memory in a four-player game: {rest['game_rss']:.1f} MB, {rest['game_rss_peak']:.1f} MB 10 s later"
          " (target < 80)")
    print(f"CPU in that game while the bots play: {rest['game_cpu']:.1f}% of one core")
