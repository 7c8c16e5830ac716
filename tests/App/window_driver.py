"""Plays zuzez through its window from what its developer channel writes (dev-state.json in its data folder):
reading the state, clicking and dragging with xdotool, and the moves of a simple player. Shared by the play
driver and the window figures."""
import json
import os
import subprocess
import time


class Window:
    """`size`: the game window's size, centred on a screen of `screen` pixels (positions in the state are for a
    window of the reference resolution, 1920x1080)."""

    def __init__(self, env, data, size=(1920, 1080), screen=(1920, 1080)):
        self.env = env
        self.data = data
        self.scale = size[0] / 1920
        self.offset = ((screen[0] - size[0]) // 2, (screen[1] - size[1]) // 2)

    def at(self, x, y):
        return int(self.offset[0] + x * self.scale), int(self.offset[1] + y * self.scale)

    def state(self):
        try:
            with open(os.path.join(self.data, "dev-state.json")) as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def forget_state(self):
        """What an earlier run wrote is not this one's state."""
        try:
            os.remove(os.path.join(self.data, "dev-state.json"))
        except OSError:
            pass

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True)

    def click(self, x, y):
        x, y = self.at(x, y)
        self.xdotool("mousemove", x, y)
        time.sleep(0.05)
        self.xdotool("click", 1)

    def drag(self, x0, y0, x1, y1, steps=12):
        (x0, y0), (x1, y1) = self.at(x0, y0), self.at(x1, y1)
        self.xdotool("mousemove", x0, y0)
        self.xdotool("mousedown", 1)
        for i in range(1, steps + 1):
            self.xdotool("mousemove", int(x0 + (x1 - x0) * i / steps), int(y0 + (y1 - y0) * i / steps))
            time.sleep(0.02)
        self.xdotool("mouseup", 1)

    def wait_for(self, predicate, seconds=20, what="a state"):
        end = time.time() + seconds
        while time.time() < end:
            s = self.state()
            if s and predicate(s):
                return s
            time.sleep(0.1)
        raise SystemExit("timed out waiting for " + what + "; last state: " + json.dumps(self.state())[:2000])

    def press(self, names, seconds=10, what=None):
        s = self.wait_for(lambda s: button(s, *names) is not None, seconds, what or "a button " + "/".join(names))
        b = button(s, *names)
        self.click(b["x"], b["y"])
        time.sleep(0.4)

    def changed(self, before, seconds=3.0):
        """Waits until the table's state differs from `before` (a move landed), for at most `seconds`."""
        end = time.time() + seconds
        while time.time() < end:
            s = self.state()
            if s.get("table") != before.get("table"):
                return s
            time.sleep(0.1)
        return self.state()

    def press_pass(self, table):
        """Pass or take, when the rules let me and the button is on the screen."""
        if table.get("canPass") and table.get("passButton"):
            b = table["passButton"]
            self.click(b["x"], b["y"])
            return True
        return False

    def play_one_move(self, s):
        """One move of mine from the table's state, or none. True when something was done."""
        table = s.get("table") or {}
        hand = table.get("hand", [])
        slots = table.get("slots", [])
        choices = table.get("coverChoices", [])
        if choices:  # the dropped card could cover several attack cards: cover the first
            self.click(choices[0]["x"], choices[0]["y"])
            return True
        if not table.get("myTurn"):
            return False
        if table.get("defender"):
            for slot in slots:
                if slot.get("attack") and not slot.get("covered"):
                    for card in hand:
                        if slot["id"] in card.get("cover", []):
                            self.drag(card["x"], card["y"], slot["x"], slot["y"])
                            return True
            return self.press_pass(table)
        attack = [c for c in hand if c.get("attack")]
        if attack and table.get("freeSlot"):
            target = table["freeSlot"]
            card = attack[0]
            self.drag(card["x"], card["y"], target["x"], target["y"])
            return True
        return self.press_pass(table)

    def play_turn(self, s):
        """The defend prompt answered and one move of mine made; True when something was done."""
        for name in ("Defend", "Покрыть", "Отбить"):
            b = button(s, name)
            if b:
                self.click(b["x"], b["y"])
                break
        return self.play_one_move(s)


def button(s, *names, kind="buttons"):
    for b in s.get(kind, []):
        if b.get("name") in names or b.get("label") in names:
            return b
    return None


def screen_is(name):
    return lambda s: s.get("screen", "").endswith(name)
