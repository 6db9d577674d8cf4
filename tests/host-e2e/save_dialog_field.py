"""Reads, and with --fill gives a text to, the name field of the save dialog that the program
shows, over AT-SPI: the dialog is the program's shown top-level object in the role of a file
chooser or a dialog (a window of the dialog type), and its name field is the text field that its
"Name" label labels. Prints the field's text as JSON, or null while no such dialog shows (or while
it is still being built). Run as its own process, so that a hung accessibility bus costs the test
one call, not its whole run.

usage: save_dialog_field.py [--fill TEXT] PID ...
"""
import argparse
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402 (after the version is fixed)

DIALOG_ROLES = {Atspi.Role.FILE_CHOOSER, Atspi.Role.DIALOG}
NAME_LABEL = "Name"
MAX_OBJECTS = 5000


def showing(node) -> bool:
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def children(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield child


def descendants(node, budget: list[int]):
    for child in children(node):
        if budget[0] <= 0:
            return
        budget[0] -= 1
        yield child
        yield from descendants(child, budget)


def labelled_name(node) -> bool:
    """Whether a label reading "Name" (the dialog's "Name:") labels this text field."""
    for relation in node.get_relation_set():
        if relation.get_relation_type() != Atspi.RelationType.LABELLED_BY:
            continue
        for index in range(relation.get_n_targets()):
            label = relation.get_target(index)
            if label is not None and (label.get_name() or "").strip().rstrip(":") == NAME_LABEL:
                return True
    return False


def save_dialogs(pids: set[int]) -> list:
    desktop = Atspi.get_desktop(0)
    found = []
    for application in children(desktop):
        try:
            if application.get_process_id() not in pids:
                continue
            for top in children(application):
                if (top.get_role() in DIALOG_ROLES and (top.get_attributes() or {}).get("window-type") == "dialog"
                        and showing(top)):
                    found.append(top)
        except GLib.Error:
            continue
    return found


def name_fields(dialog) -> list:
    return [node for node in descendants(dialog, [MAX_OBJECTS])
            if node.get_role() == Atspi.Role.TEXT and showing(node) and labelled_name(node)]


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--fill")
    parser.add_argument("pids", nargs="+", type=int)
    args = parser.parse_args()
    try:
        dialogs = save_dialogs(set(args.pids))
        fields = [field for dialog in dialogs for field in name_fields(dialog)]
    except GLib.Error:
        # An object went away under the walk: the dialog is still being built (its folder list
        # fills in). Not there yet, as far as a caller that reads again is concerned.
        dialogs = []
    if not dialogs:
        json.dump(None, sys.stdout)
        return 0
    if len(dialogs) != 1 or len(fields) != 1:
        print(f"{len(dialogs)} save dialogs with {len(fields)} name fields shown, not one", file=sys.stderr)
        return 1
    field = fields[0]
    if args.fill is not None:
        # One change, as a paste makes it: typed key by key, each part of a path would get the
        # field's completions, which on a busy machine can come late and take the Return.
        if not Atspi.EditableText.set_text_contents(field, args.fill):
            print("the name field took no text", file=sys.stderr)
            return 1
        # The keys that answer the dialog (Return) go to the field, as after the learner typed.
        Atspi.Component.grab_focus(field)
    json.dump(Atspi.Text.get_text(field, 0, Atspi.Text.get_character_count(field)), sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
