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


def start_game():
    global game
    try:  # what an earlier run wrote is not this one's state
        os.remove(os.path.join(data, "dev-state.json"))
    except OSError:
        pass
    out = open(os.path.join(work, "zuzez.log"), "a")
    game = subprocess.Popen([ZUZEZ, "--window", "1920x1080"], env=env, stdout=out, stderr=subprocess.STDOUT)


def stop_game():
    global game
    if game and game.poll() is None:
        game.terminate()
        game.wait(timeout=10)
    game = None


def state():
    try:
        with open(os.path.join(data, "dev-state.json")) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], env=env, check=True)


def click(x, y):
    xdotool("mousemove", x, y)
    time.sleep(0.05)
    xdotool("click", 1)


def drag(x0, y0, x1, y1, steps=12):
    xdotool("mousemove", x0, y0)
    xdotool("mousedown", 1)
    for i in range(1, steps + 1):
        xdotool("mousemove", int(x0 + (x1 - x0) * i / steps), int(y0 + (y1 - y0) * i / steps))
        time.sleep(0.02)
    xdotool("mouseup", 1)


def shot(name):
    path = os.path.join(OUT, name + ".png")
    subprocess.run([GRAB, path], env=env, check=True)
    log("screenshot", path)


def wait_for(predicate, seconds=20, what="a state"):
    end = time.time() + seconds
    while time.time() < end:
        s = state()
        if s and predicate(s):
            return s
        time.sleep(0.1)
    raise SystemExit("play: timed out waiting for " + what + "; last state: " + json.dumps(state())[:2000])


def button(s, *names, kind="buttons"):
    for b in s.get(kind, []):
        if b.get("name") in names or b.get("label") in names:
            return b
    return None


def press(names, seconds=10, what=None):
    s = wait_for(lambda s: button(s, *names) is not None, seconds, what or "a button " + "/".join(names))
    b = button(s, *names)
    click(b["x"], b["y"])
    time.sleep(0.4)


def changed(before, seconds=3.0):
    """Waits until the table's state differs from `before` (a move landed), for at most `seconds`."""
    end = time.time() + seconds
    while time.time() < end:
        s = state()
        if s.get("table") != before.get("table"):
            return s
        time.sleep(0.1)
    return state()


def screen_is(name):
    return lambda s: s.get("screen", "").endswith(name)


def press_pass(table):
    # Pass or take, when the rules let me and the button is on the screen.
    if table.get("canPass") and table.get("passButton"):
        b = table["passButton"]
        click(b["x"], b["y"])
        return True
    return False


def play_one_move(s):
    """One move of mine from the table's state, or none. True when something was done."""
    table = s.get("table") or {}
    hand = table.get("hand", [])
    slots = table.get("slots", [])
    choices = table.get("coverChoices", [])
    if choices:  # the dropped card could cover several attack cards: cover the first
        click(choices[0]["x"], choices[0]["y"])
        return True
    if not table.get("myTurn"):
        return False
    if table.get("defender"):
        for slot in slots:
            if slot.get("attack") and not slot.get("covered"):
                for card in hand:
                    if slot["id"] in card.get("cover", []):
                        drag(card["x"], card["y"], slot["x"], slot["y"])
                        return True
        return press_pass(table)
    attack = [c for c in hand if c.get("attack")]
    if attack and table.get("freeSlot"):
        target = table["freeSlot"]
        card = attack[0]
        drag(card["x"], card["y"], target["x"], target["y"])
        return True
    return press_pass(table)


passed = False
try:
    start_game()
    wait_for(screen_is("MenuCanvas"), 20, "the menu")
    time.sleep(1.0)
    shot("01-menu")

    press(["Singleplayer", "Игра с ботами"], what="the single-player button")
    wait_for(screen_is("SinglePlayerLobbyCanvas"), 10, "the single-player lobby")
    time.sleep(0.5)
    shot("02-lobby")
    s = state()
    three = button(s, "3", kind="toggles")  # three at the table: me and two bots
    if not three:
        raise SystemExit("play: no table-size toggle for three players in the lobby")
    click(three["x"], three["y"])
    time.sleep(0.3)
    press(["StartGame", "Начать игру"], what="the lobby's start button")
    wait_for(screen_is("GameplayCanvas"), 10, "the game screen")
    time.sleep(3.5)
    shot("03-game")
    # The bots think five times as fast.
    speed = button(state(), "SpeedItUpButton")
    if speed:
        click(speed["x"], speed["y"])

    moves = 0
    deadline = time.time() + 300
    shot_mid = False
    while time.time() < deadline:
        s = state()
        table = s.get("table") or {}
        if table.get("ended"):
            break
        for name in ("Defend", "Покрыть", "Отбить"):
            b = button(s, name)
            if b:
                click(b["x"], b["y"])
                break
        if play_one_move(s):
            moves += 1
            changed(s)
            time.sleep(0.3)
            if moves == 6 and not shot_mid:
                shot("04-game-mid")
                shot_mid = True
        else:
            time.sleep(0.2)
    else:
        raise SystemExit("play: the game did not end in five minutes; last state: " + json.dumps(state())[:3000])
    log("game ended after", moves, "moves of mine")
    time.sleep(2.5)
    shot("05-end")
    press(["BackMenu"], 20, "the end popup's leave button")
    wait_for(screen_is("MenuCanvas"), 15, "the menu after the game")
    time.sleep(1.0)
    shot("06-menu-interstitial")
    press(["Close"], 10, "the interstitial's close button")
    time.sleep(1.0)
    shot("07-menu-again")

    # A settings toggle survives a restart.
    before = state().get("settings")
    press(["Settings"], what="the settings button")
    time.sleep(1.5)
    shot("08-settings")
    s = wait_for(lambda s: button(s, "Звук", kind="toggles") is not None, 5, "the sound toggle")
    sound = button(s, "Звук", kind="toggles")
    click(sound["x"], sound["y"])
    time.sleep(0.5)
    after = wait_for(lambda s: s.get("settings") != before, 5, "the settings to change").get("settings")
    stop_game()
    start_game()
    wait_for(screen_is("MenuCanvas"), 20, "the menu after a restart")
    time.sleep(1.0)
    shot("09-menu-restarted")
    restarted = state().get("settings")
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
