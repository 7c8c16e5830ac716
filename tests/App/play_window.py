#!/usr/bin/env python3
"""Plays zuzez through its window as a new player would: from the menu to the single-player lobby, a game
against two bots played to the end by dragging cards and pressing the pass/take button, the end popup, back
to the menu (closing its interstitial); then the sound toggle, a restart, and the toggle still set. The game
writes what is on screen to dev-state.json in its data folder, which is all this driver reads (the developer
build's zuzez, or the tests' zuzez_played beside the Release build's). Screenshots go to the given folder.

usage: play_window.py ZUZEZ GRAB_SCREEN XVFB OUT_DIR [--bot-think MIN,MAX]

--bot-think stores the bots' think range (seconds; the developers' stored bot timing) before the first
start, so a run in CI takes a minute instead of several; without it the bots think as they do for a player.
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

from window_driver import Window, button, screen_is
from xvfb_display import start_display

ZUZEZ, GRAB, XVFB, OUT = sys.argv[1:5]
os.makedirs(OUT, exist_ok=True)
work = tempfile.mkdtemp(prefix="zuzez-play-")
data = os.path.join(work, "data")
os.makedirs(data)
if len(sys.argv) > 6 and sys.argv[5] == "--bot-think":
    think_min, think_max = (float(v) for v in sys.argv[6].split(","))
    db = sqlite3.connect(os.path.join(data, "settings.db"))
    db.execute("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")
    db.executemany("INSERT INTO settings VALUES (?, 1, ?)",  # kind 1: a float
                   [("_minThinkBotDelay", think_min), ("_maxThinkBotDelay", think_max)])
    db.commit()
    db.close()


started = time.time()


def log(*parts):
    print("play: %5.1f s:" % (time.time() - started), *parts, flush=True)


xvfb, display = start_display(XVFB)
env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", ZUZEZ_DATA_DIR=data,
           DBUS_SESSION_BUS_ADDRESS="disabled:", DBUS_SYSTEM_BUS_ADDRESS="disabled:")
game = None
window = Window(env, data)


def start_game():
    global game
    window.forget_state()
    out = open(os.path.join(work, "zuzez.log"), "a")
    game = subprocess.Popen([ZUZEZ, "--window", "1920x1080"], env=env, stdout=out, stderr=subprocess.STDOUT)


def stop_game():
    global game
    if game and game.poll() is None:
        game.terminate()
        game.wait(timeout=10)
    game = None


def shot(name):
    path = os.path.join(OUT, name + ".png")
    subprocess.run([GRAB, path], env=env, check=True)
    log("screenshot", path)


passed = False
try:
    start_game()
    window.wait_for(screen_is("MenuCanvas"), 20, "the menu")
    time.sleep(1.0)
    shot("01-menu")

    window.press(["Singleplayer", "Игра с ботами"], what="the single-player button")
    window.wait_for(screen_is("SinglePlayerLobbyCanvas"), 10, "the single-player lobby")
    time.sleep(0.5)
    shot("02-lobby")
    s = window.state()
    three = button(s, "3", kind="toggles")  # three at the table: me and two bots
    if not three:
        raise SystemExit("play: no table-size toggle for three players in the lobby")
    window.click(three["x"], three["y"])
    time.sleep(0.3)
    window.press(["StartGame", "Начать игру"], what="the lobby's start button")
    window.wait_for(screen_is("GameplayCanvas"), 10, "the game screen")
    time.sleep(3.5)
    shot("03-game")
    # The bots think five times as fast.
    speed = button(window.state(), "SpeedItUpButton")
    if speed:
        window.click(speed["x"], speed["y"])

    moves = 0
    deadline = time.time() + 300
    shot_mid = False
    while time.time() < deadline:
        s = window.state()
        table = s.get("table") or {}
        if table.get("ended"):
            break
        if window.play_turn(s):
            moves += 1
            window.changed(s)
            time.sleep(0.3)
            if moves == 6 and not shot_mid:
                shot("04-game-mid")
                shot_mid = True
        else:
            time.sleep(0.2)
    else:
        raise SystemExit("play: the game did not end in five minutes; last state: " + json.dumps(window.state())[:3000])
    log("game ended after", moves, "moves of mine")
    time.sleep(2.5)
    shot("05-end")
    window.press(["BackMenu"], 20, "the end popup's leave button")
    window.wait_for(screen_is("MenuCanvas"), 15, "the menu after the game")
    time.sleep(1.0)
    shot("06-menu-interstitial")
    window.press(["Close"], 10, "the interstitial's close button")
    time.sleep(1.0)
    shot("07-menu-again")

    # A settings toggle survives a restart.
    before = window.state().get("settings")
    window.press(["Settings"], what="the settings button")
    time.sleep(1.5)
    shot("08-settings")
    s = window.wait_for(lambda s: button(s, "Звук", kind="toggles") is not None, 5, "the sound toggle")
    sound = button(s, "Звук", kind="toggles")
    window.click(sound["x"], sound["y"])
    time.sleep(0.5)
    after = window.wait_for(lambda s: s.get("settings") != before, 5, "the settings to change").get("settings")
    stop_game()
    start_game()
    window.wait_for(screen_is("MenuCanvas"), 20, "the menu after a restart")
    time.sleep(1.0)
    shot("09-menu-restarted")
    restarted = window.state().get("settings")
    if restarted != after:
        raise SystemExit("play: the settings were %s before the restart and %s after it" % (after, restarted))
    log("settings kept across a restart:", after)
    log("played through")
    passed = True
finally:
    stop_game()
    xvfb.terminate()
    xvfb.wait(timeout=10)
    if passed:
        shutil.rmtree(work, ignore_errors=True)
    else:
        log("the game's log and data stay in", work)
