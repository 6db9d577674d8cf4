"""What assistive technology reads of the program, over AT-SPI on the test's own accessibility
bus: the program joins the bus when it starts after `join_accessibility_bus`, and
`accessibility_tree` reads its objects (in a process of its own, see accessibility_tree.py)."""
import json
import subprocess

from harness import HERE, PATIENCE, UserHome


def join_accessibility_bus(home: UserHome) -> str:
    """Lets the program of `home` onto the accessibility bus and starts the bus; call it before
    the program starts (a program that finds no bus stays off it). Answers what went wrong, or ""."""
    # The harness keeps the program off the accessibility bus.
    home.env.pop("NO_AT_BRIDGE", None)
    # The bus's launcher puts its socket in the runtime folder it starts with; without one,
    # under ~/.cache, where every other session of this user on the machine puts its own.
    subprocess.run(["dbus-update-activation-environment", f"XDG_RUNTIME_DIR={home.env['XDG_RUNTIME_DIR']}"],
                   check=True)
    applications, problem = accessibility_tree([])
    return "" if applications == [] and not problem else f"the accessibility bus does not answer: {problem}"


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
