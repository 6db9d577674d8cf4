"""What a screen reader reads of the program: its accessibility tree over AT-SPI, read by
accessibility_tree.py in a process of its own."""
from __future__ import annotations

import json
import subprocess

from harness import HERE, PATIENCE


def accessibility_tree(pids: list[int]) -> tuple[list[dict], str]:
    """The program's applications as AT-SPI serves them, and what the reader said when it failed."""
    try:
        read = subprocess.run(["/usr/bin/python3", str(HERE / "accessibility_tree.py"), *map(str, pids)],
                              capture_output=True, text=True, timeout=PATIENCE, check=False)
    except subprocess.TimeoutExpired:
        return [], "the accessibility bus did not answer"
    try:
        return (json.loads(read.stdout), "") if read.returncode == 0 else ([], read.stderr[-2000:])
    except json.JSONDecodeError:
        return [], read.stdout[-2000:]


def walk(node: dict):
    yield node
    for child in node["children"]:
        yield from walk(child)


def documents(applications: list[dict]) -> list[str]:
    """The text of each web page in the trees (what a screen reader reads of it), one string each."""
    pages = []

    def visit(node):
        if node["role"] == "document web":
            pages.append(" ".join(entry["text"] or entry["name"] for entry in walk(node)))
            return
        for child in node["children"]:
            visit(child)

    for application in applications:
        visit(application)
    return pages
