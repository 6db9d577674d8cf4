"""Presses, over AT-SPI, the push button of that name in a dialog of the given processes' windows,
as assistive technology would: a native dialog's buttons are told apart by their names, not by
where the keyboard's focus starts. Run as its own process, like accessibility_tree.py.

usage: press_button.py NAME PID [PID ...]      (exit 0: pressed; 1: no such button)
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402 (after the version is fixed)

from accessibility_tree import applications_of  # noqa: E402 (after the version is fixed)

MAX_DEPTH = 20


def find_button(node, name: str, depth: int = 0):
    try:
        role = node.get_role_name()
        if role == "push button" and node.get_name() == name:
            return node
        # A page's own buttons are not the dialog's; its tree is also the large one.
        if role == "document web" or depth >= MAX_DEPTH:
            return None
        children = [node.get_child_at_index(index) for index in range(node.get_child_count())]
    except GLib.Error:
        return None
    for child in children:
        if child is not None and (found := find_button(child, name, depth + 1)) is not None:
            return found
    return None


def main() -> int:
    name, pids = sys.argv[1], {int(arg) for arg in sys.argv[2:]}
    for application in applications_of(pids):
        button = find_button(application, name)
        if button is not None:
            Atspi.Action.do_action(button, 0)
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
