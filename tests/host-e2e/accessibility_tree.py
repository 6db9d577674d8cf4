"""Prints, as JSON, what assistive technology reads of the program's windows over AT-SPI: for
each application whose process is one of the given ids, its tree of objects, each with its role,
name, text, object attributes and whether it is showing. Run as its own process so that a hung accessibility bus costs
the test one call, not its whole run.

usage: accessibility_tree.py [PID ...]      (none: prints [] once the accessibility bus answers)
"""
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402 (after the version is fixed)

# A page's tree is a few hundred objects; far more means a loop the walk must not follow.
MAX_OBJECTS = 20000
MAX_DEPTH = 80


def text_of(node) -> str:
    try:
        text = node.get_text_iface()
        return text.get_text(0, text.get_character_count()) if text else ""
    except GLib.Error:
        return ""


def attributes_of(node) -> dict:
    try:
        return dict(node.get_attributes() or {})
    except GLib.Error:
        return {}


def showing(node) -> bool:
    """Whether the object is on screen: a widget kept in a hidden container is in the tree too."""
    try:
        return node.get_state_set().contains(Atspi.StateType.SHOWING)
    except GLib.Error:
        return False


def describe(node, depth: int, budget: list[int]) -> dict | None:
    if budget[0] <= 0 or depth > MAX_DEPTH:
        return None
    budget[0] -= 1
    try:
        entry = {"role": node.get_role_name(), "name": node.get_name() or "", "text": text_of(node),
                 "attributes": attributes_of(node), "showing": showing(node), "children": []}
        count = node.get_child_count()
    except GLib.Error as error:
        return {"role": "unreadable", "name": str(error), "text": "", "attributes": {}, "showing": False, "children": []}
    for index in range(count):
        try:
            child = node.get_child_at_index(index)
        except GLib.Error:
            continue
        if child is not None and (described := describe(child, depth + 1, budget)) is not None:
            entry["children"].append(described)
    return entry


def applications_of(pids: set[int]):
    """The applications on the accessibility bus whose process is one of `pids`."""
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        try:
            if application is None or application.get_process_id() not in pids:
                continue
        except GLib.Error:
            continue
        yield application


def main() -> int:
    pids = {int(arg) for arg in sys.argv[1:]}
    json.dump([describe(application, 0, [MAX_OBJECTS]) for application in applications_of(pids)], sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
