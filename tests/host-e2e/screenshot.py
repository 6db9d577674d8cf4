"""Saves a PNG of the X screen (or of one window by id) with GDK: no extra packages needed.

usage: screenshot.py OUT.png [X_WINDOW_ID]
"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import Gdk, GdkX11  # noqa: E402


def main() -> int:
    Gdk.init([])
    display = Gdk.Display.get_default()
    if display is None:
        print("no display", file=sys.stderr)
        return 1
    if len(sys.argv) > 2:
        window = GdkX11.X11Window.foreign_new_for_display(display, int(sys.argv[2], 0))
    else:
        window = Gdk.get_default_root_window()
    width, height = window.get_width(), window.get_height()
    pixbuf = Gdk.pixbuf_get_from_window(window, 0, 0, width, height)
    if pixbuf is None:
        print("could not read the window", file=sys.stderr)
        return 1
    pixbuf.savev(sys.argv[1], "png", [], [])
    return 0


if __name__ == "__main__":
    sys.exit(main())
