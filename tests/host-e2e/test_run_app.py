"""The run command's script (scripts/run-app.sh, what `make run` starts): ending the app ends the
stand-in service it started, every process of it, and frees the service's port."""
from __future__ import annotations

import os
import signal
import socket
import subprocess
import unittest
from pathlib import Path

from harness import PATIENCE, ROOT, UserHome, visible_windows, wait_until
from stand_in import service_answers

SERVICE_ADDRESS = ("127.0.0.1", 8787)


def environments() -> dict[int, list[bytes]]:
    """The environment of every other process that can be read."""
    found = {}
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit() and int(entry.name) != os.getpid():
            try:
                found[int(entry.name)] = (entry / "environ").read_bytes().split(b"\0")
            except OSError:
                continue
    return found


def started_with(home: UserHome) -> list[int]:
    """Every process whose environment has this HOME: the script and all it started."""
    marker = f"HOME={home.path}".encode()
    return [pid for pid, variables in environments().items() if marker in variables]


def stand_in_of(home: UserHome) -> list[int]:
    """The stand-in's processes: the script gives them a data folder inside this HOME."""
    prefix = f"STAND_IN_DATA_DIR={home.path}/".encode()
    return [pid for pid, variables in environments().items()
            if any(variable.startswith(prefix) for variable in variables)]


def port_free() -> bool:
    with socket.socket() as probe:
        return probe.connect_ex(SERVICE_ADDRESS) != 0


class RunAppTest(unittest.TestCase):
    def setUp(self):
        self.home = UserHome()
        self.addCleanup(self.home.cleanup)
        self.addCleanup(self.kill_leftovers)
        self.output = self.home.path / "run-app.log"
        with self.output.open("wb") as output:
            self.script = subprocess.Popen(
                [str(ROOT / "scripts" / "run-app.sh")], env=self.home.env, stdin=subprocess.DEVNULL,
                stdout=output, stderr=subprocess.STDOUT, start_new_session=True,
            )

    def kill_leftovers(self):
        for pid in started_with(self.home):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def test_ending_the_app_ends_every_process_of_the_stand_in_and_frees_its_port(self):
        self.assertTrue(wait_until(lambda: service_answers() or self.script.poll() is not None),
                        self.output.read_text(errors="replace"))
        self.assertIsNone(self.script.poll(), self.output.read_text(errors="replace"))
        # The app's own window: the display may also show windows of programs this test did not start.
        shown = wait_until(lambda: [window for pid in self.home.processes() for window in visible_windows(pid=pid)]
                           or self.script.poll() is not None)
        self.assertIsInstance(shown, list, f"the main window did not appear; the script ended with {self.script.poll()}:\n"
                              + self.output.read_text(errors="replace"))
        # A client still connected, with a request under way, as the app's own streams may be.
        client = socket.create_connection(SERVICE_ADDRESS)
        self.addCleanup(client.close)
        client.sendall(b"GET /v1/ HTTP/1.1\r\nHost: 127.0.0.1\r\n")

        app = self.home.processes()
        self.assertEqual(len(app), 1)
        os.kill(app[0], signal.SIGTERM)
        self.script.wait(PATIENCE)

        # The script ends once the stand-in has: by then none of it is left and its port is free.
        output = self.output.read_text(errors="replace")
        self.assertNotIn("did not end when asked", output)
        self.assertEqual(stand_in_of(self.home), [], output)
        self.assertTrue(port_free())
        # The app's own helpers (its web processes) end on their own once the app has gone.
        self.assertTrue(wait_until(lambda: not started_with(self.home)), started_with(self.home))


if __name__ == "__main__":
    unittest.main()
