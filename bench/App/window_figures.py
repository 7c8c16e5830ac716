#!/usr/bin/env python3
"""The window's own figures, measured on the real game under Xvfb (no GPU: the software path):

  exec to first frame   from just before exec to the game's "First frame after" line on stderr, and the CPU
                        time the game had used by then (all threads), which a loaded machine does not stretch
  resident memory       VmRSS at the menu (after it settles) and in a four-player game against bots
  idle CPU              user + system time of the whole process (all threads) over N seconds at the menu
  frames                at each window size, the main thread's CPU time of every frame (taken by a library
                        preloaded into the game, frame_clock.so) at the idle menu, at the table waiting for my
                        move, and in a four-player game that the driver plays with real moves; frames in which
                        the developer channel wrote its state for the driver are left out of the frame figures

usage: bench/App/window_figures.py [BUILD] [--runs N] [--idle S] [--wait S] [--play S] [--sizes WxH,...]
       BUILD is the Release build folder (default build): its App/zuzez for the start, App/zuzez_played (the
       game with the developer channel) for the table, bench/App/frame_clock.so. Needs Xvfb and xdotool.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "App"))
from xvfb_display import start_display  # noqa: E402
from window_driver import Window, button, screen_is  # noqa: E402

args = sys.argv[1:]
build = "build"
idle_seconds, wait_seconds, play_seconds, runs = 20.0, 15.0, 60.0, 3
sizes = ["1920x1080", "1280x720"]
i = 0
while i < len(args):
    if args[i] in ("--idle", "--wait", "--play", "--runs", "--sizes"):
        value = args[i + 1]
        i += 1
        if args[i - 1] == "--idle":
            idle_seconds = float(value)
        elif args[i - 1] == "--wait":
            wait_seconds = float(value)
        elif args[i - 1] == "--play":
            play_seconds = float(value)
        elif args[i - 1] == "--runs":
            runs = int(value)
        else:
            sizes = value.split(",")
    else:
        build = args[i]
    i += 1
zuzez = os.path.join(build, "App", "zuzez")
played = os.path.join(build, "App", "zuzez_played")
clock_library = os.path.abspath(os.path.join(build, "bench", "App", "frame_clock.so"))

TICK = os.sysconf("SC_CLK_TCK")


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


def load_average():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def first_frame_run():
    """Exec to first frame of the plain game, and its menu's memory and idle CPU."""
    xvfb, display = start_display()
    env = dict(os.environ, DISPLAY=display, ZUZEZ_DATA_DIR=tempfile.mkdtemp(prefix="zuzez-figures-"),
               SDL_AUDIODRIVER="dummy")
    first = threading.Event()
    result = {}
    started = time.monotonic()
    proc = subprocess.Popen([zuzez], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def read():
        for raw in proc.stderr:
            if not first.is_set() and b"First frame after" in raw:
                result["first"] = (time.monotonic() - started) * 1000
                result["first_cpu"] = cpu_ticks(proc.pid) * 1000 / TICK  # what load does not stretch
                result["inside"] = raw.decode(errors="replace").strip()
                first.set()

    threading.Thread(target=read, daemon=True).start()
    try:
        if not first.wait(30):
            raise SystemExit("no first frame within 30 s")
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
        xvfb.terminate()
        xvfb.wait()
    return result


class Phase:
    """Wall-clock spans of one kind of play, with the process CPU spent in them."""

    def __init__(self, name, size):
        self.name, self.size = name, size
        self.spans, self.ticks, self.rss, self.load = [], 0, 0.0, ""
        self.began = None

    def begin(self, pid):
        self.began = (time.monotonic(), cpu_ticks(pid))

    def end(self, pid):
        t0, c0 = self.began
        self.spans.append((t0, time.monotonic()))
        self.ticks += cpu_ticks(pid) - c0
        self.rss = max(self.rss, rss_mb(pid))
        self.load = load_average()
        self.began = None


def frames_in(path, spans):
    """(cpu_ms, channel) of every frame that ended inside one of the spans."""
    out = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) != 3:
                continue
            t = float(parts[0])
            if any(a <= t < b for a, b in spans):
                out.append((float(parts[1]) / 1000, parts[2] == "1"))
    return out


def percentile(sorted_values, p):
    if not sorted_values:
        return 0.0
    k = min(len(sorted_values) - 1, max(0, int(round(p / 100 * len(sorted_values) + 0.5)) - 1))
    return sorted_values[k]


def start_game(window, players="4"):
    window.press(["Singleplayer", "Игра с ботами"], 20, "the single-player button")
    window.wait_for(screen_is("SinglePlayerLobbyCanvas"), 10, "the single-player lobby")
    time.sleep(0.5)
    toggle = button(window.state(), players, kind="toggles")
    if not toggle:
        raise SystemExit("no table-size toggle for " + players + " players in the lobby")
    window.click(toggle["x"], toggle["y"])
    time.sleep(0.3)
    window.press(["StartGame", "Начать игру"], what="the lobby's start button")
    window.wait_for(screen_is("GameplayCanvas"), 10, "the game screen")


def back_to_menu(window):
    window.press(["BackMenu"], 20, "the end popup's leave button")
    window.wait_for(screen_is("MenuCanvas"), 15, "the menu after the game")
    time.sleep(1.0)
    s = window.state()
    if button(s, "Close"):
        window.press(["Close"], 10, "the interstitial's close button")
        time.sleep(1.0)


def size_run(size):
    xvfb, display = start_display()
    data = tempfile.mkdtemp(prefix="zuzez-figures-")
    frames = os.path.join(data, "frames.txt")
    env = dict(os.environ, DISPLAY=display, ZUZEZ_DATA_DIR=data, SDL_AUDIODRIVER="dummy",
               DBUS_SESSION_BUS_ADDRESS="disabled:", DBUS_SYSTEM_BUS_ADDRESS="disabled:",
               LD_PRELOAD=clock_library, ZUZEZ_FRAME_CLOCK=frames)
    window = Window(env, data, tuple(int(v) for v in size.split("x")))
    window.forget_state()
    proc = subprocess.Popen([played, "--window", size], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    idle, waiting, playing = Phase("idle menu", size), Phase("waiting for my move", size), Phase("playing", size)
    notes = []
    try:
        window.wait_for(screen_is("MenuCanvas"), 30, "the menu")
        time.sleep(5)  # the menu settles: the daily-reward offer comes at 4 s
        idle.begin(proc.pid)
        time.sleep(idle_seconds)
        idle.end(proc.pid)

        start_game(window)
        my_turn = lambda s: (s.get("table") or {}).get("myTurn") and not (s.get("table") or {}).get("coverChoices")
        window.wait_for(my_turn, 60, "my first turn")
        time.sleep(1.0)
        waiting.begin(proc.pid)
        time.sleep(wait_seconds)
        waiting.end(proc.pid)
        if not my_turn(window.state()):
            notes.append("the table stopped waiting for me during the waiting phase")

        moves, games, played_for = 0, 1, 0.0
        while played_for < play_seconds:
            playing.begin(proc.pid)
            span_start = time.monotonic()
            ended = False
            while time.monotonic() - span_start < play_seconds - played_for:
                s = window.state()
                if (s.get("table") or {}).get("ended"):
                    ended = True
                    break
                if window.play_turn(s):
                    moves += 1
                    window.changed(s)
                    time.sleep(0.3)
                else:
                    time.sleep(0.2)
            playing.end(proc.pid)
            played_for += time.monotonic() - span_start
            if ended:  # the next game, off the clock
                time.sleep(2.5)
                back_to_menu(window)
                start_game(window)
                games += 1
        notes.append(f"{moves} moves of mine in {games} game(s)")
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
        xvfb.terminate()
        xvfb.wait()
    rows = []
    for phase in (idle, waiting, playing):
        all_frames = frames_in(frames, phase.spans)
        own = sorted(ms for ms, channel in all_frames if not channel)
        channel = [ms for ms, c in all_frames if c]
        wall = sum(b - a for a, b in phase.spans)
        mean = statistics.fmean(own) if own else 0.0
        # The main loop's share of a core, the channel's frames counted as ordinary ones.
        loop = (sum(own) + len(channel) * mean) / 1000 / wall * 100 if wall else 0.0
        rows.append({"phase": phase.name, "size": size, "frames": len(own), "mean": mean,
                     "p95": percentile(own, 95), "p99": percentile(own, 99), "max": own[-1] if own else 0.0,
                     "over16": sum(1 for ms in own if ms > 16), "loop": loop,
                     "process": phase.ticks / TICK / wall * 100 if wall else 0.0, "rss": phase.rss,
                     "load": phase.load, "seconds": wall, "channel": len(channel)})
    return rows, notes


starts, cpus = [], []
for n in range(runs):
    r = first_frame_run()
    starts.append(r["first"])
    cpus.append(r["first_cpu"])
    print(f"run {n + 1}: exec to first frame {r['first']:.0f} ms ({r['inside']}), {r['first_cpu']:.0f} ms of CPU",
          flush=True)
print(f"exec to first frame, median of {runs}: {statistics.median(starts):.0f} ms (target < 300), "
      f"{statistics.median(cpus):.0f} ms of CPU; load average {load_average()}", flush=True)

rows, notes = [], []
for size in sizes:
    r, n = size_run(size)
    rows += r
    notes += [f"{size}: {note}" for note in n]
    print(f"{size} measured", flush=True)

print()
print("| phase | window | s | frames | mean ms | p95 ms | p99 ms | max ms | >16 ms | loop % core | process % core"
      " | RSS MB | load |")
print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
for r in rows:
    print(f"| {r['phase']} | {r['size']} | {r['seconds']:.0f} | {r['frames']} | {r['mean']:.2f} | {r['p95']:.2f} |"
          f" {r['p99']:.2f} | {r['max']:.2f} | {r['over16']} | {r['loop']:.2f} | {r['process']:.2f} |"
          f" {r['rss']:.1f} | {r['load']} |")
print()
print("Frame figures: the main thread's CPU time per frame; frames in which the developer channel wrote its state"
      " are left out (loop % counts them as ordinary frames; process % is every thread, the channel included).")
for note in notes:
    print(note)
