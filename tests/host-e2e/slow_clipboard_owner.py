"""An X client that owns CLIPBOARD and answers every request for its text only after a delay,
as a busy application does. With a negative delay it never answers at all. With the delay "held" it
answers at once, except that the first request after a line "hold" on its standard input waits for
a line "answer" there (it prints "holding" once armed). With ANSWER_TYPE it
answers every request for text with TEXT's bytes marked as that type (image/png, say), as a
faulty or hostile owner may. With OFFERED_TYPES (types separated by ",") it offers only those
types, as an application that offers its text as MIME types only does.

usage: [OFFERED_TYPES=...] slow_clipboard_owner.py TEXT DELAY_SECONDS|held [ANSWER_TYPE]
Prints "owning" once it holds the clipboard and "asked" for every request; runs until it is killed.
"""
import os
import sys
import threading
import time

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402 (after the version pins)

TEXT = sys.argv[1]
HELD = sys.argv[2] == "held"
DELAY = 0.0 if HELD else float(sys.argv[2])
armed = threading.Event()
released = threading.Event()
ANSWER_TYPE = sys.argv[3] if len(sys.argv) > 3 else None
ALL_TEXT_TYPES = "UTF8_STRING,STRING,TEXT,text/plain;charset=utf-8,text/plain"
OFFERED_TYPES = os.environ.get("OFFERED_TYPES", ALL_TEXT_TYPES).split(",")


def take_commands():
    for line in sys.stdin:
        if line.strip() == "hold":
            armed.set()
            print("holding", flush=True)
        elif line.strip() == "answer":
            released.set()


def answer(_widget, selection, _info, _time):
    print("asked", flush=True)
    if armed.is_set():
        armed.clear()
        released.wait()
    if DELAY < 0:
        # Hold the request for good: the requestor sees neither data nor a refusal.
        while True:
            time.sleep(3600)
    time.sleep(DELAY)
    if ANSWER_TYPE:
        selection.set(Gdk.Atom.intern(ANSWER_TYPE, False), 8, TEXT.encode())
    else:
        selection.set_text(TEXT, -1)


def main():
    window = Gtk.Invisible()
    clipboard = Gdk.SELECTION_CLIPBOARD
    for name in OFFERED_TYPES:
        Gtk.selection_add_target(window, clipboard, Gdk.Atom.intern(name, False), 0)
    window.connect("selection-get", answer)
    if not Gtk.selection_owner_set(window, clipboard, Gdk.CURRENT_TIME):
        sys.exit("could not take the clipboard")
    if HELD:
        threading.Thread(target=take_commands, daemon=True).start()
    print("owning", flush=True)
    Gtk.main()


if __name__ == "__main__":
    main()
