"""What a newcomer sees of the set-up's steps (scripts/step.sh): a line when a step starts, one
with its time when it ends, a line now and then while a long one runs (with how far a build has
got), and nothing else: the output goes to the step's log, whose end is shown when it fails. And
npm, wherever the set-up runs it, says nothing of newer npm releases."""

import os
import queue
import shutil
import subprocess
import tempfile
import threading
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
STEP = REPO / "scripts/step.sh"
# How long a line that is bound to come may take on a busy machine: running out of it means it never comes.
PATIENCE = 120


class Lines:
    """A running step's output, line by line, each waited for at most PATIENCE seconds."""

    def __init__(self, step: subprocess.Popen):
        self.lines: queue.Queue[str] = queue.Queue()
        threading.Thread(target=lambda: [self.lines.put(line) for line in step.stdout], daemon=True).start()

    def next(self) -> str:
        try:
            return self.lines.get(timeout=PATIENCE)
        except queue.Empty:
            raise AssertionError(f"no line within {PATIENCE} s") from None


class Step(unittest.TestCase):
    def setUp(self) -> None:
        self.scratch = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.scratch)

    def start(self, label: str, script: str, every: int = 30) -> subprocess.Popen:
        env = dict(os.environ, STEP_PROGRESS_SECONDS=str(every))
        return subprocess.Popen(["bash", str(STEP), label, "bash", "-c", script], cwd=self.scratch, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_a_step_between_its_start_and_end_lines_with_its_output_in_its_log(self) -> None:
        step = self.start("host configure", "echo configuring; echo warned >&2")
        out, err = step.communicate(timeout=PATIENCE)
        self.assertEqual(step.returncode, 0, err)
        lines = out.splitlines()
        self.assertEqual(lines[0], "==> host configure…")
        self.assertRegex(lines[-1], r"^==> host configure: done in \d+ s$")
        self.assertEqual(len(lines), 2, out)
        self.assertEqual(err, "")
        self.assertEqual((self.scratch / "build/logs/host-configure.log").read_text(), "configuring\nwarned\n")

    def test_a_failing_step_names_its_log_and_shows_its_end(self) -> None:
        step = self.start("client bundle", "seq 1 100; exit 3")
        out, err = step.communicate(timeout=PATIENCE)
        self.assertEqual(step.returncode, 3)
        self.assertEqual(out, "==> client bundle…\n")
        lines = err.splitlines()
        self.assertRegex(lines[0], r"^==> client bundle: FAILED after \d+ s \(exit status 3\); "
                                   r"its whole output: build/logs/client-bundle\.log$")
        self.assertEqual(lines[2:], [str(n) for n in range(61, 101)])

    def test_a_long_build_says_how_far_it_has_got_until_it_ends(self) -> None:
        # The build goes on once the test has seen its percentage, so the step runs for as long
        # as the test needs, however busy the machine; percentages come out of order under -j.
        go_on = self.scratch / "go-on"
        step = self.start("host build: the program",
                          f'echo "[  3%] Building a"; echo "[ 42%] Building b"; echo "[ 17%] Building c";'
                          f' while [[ ! -e {go_on} ]]; do sleep 0.1; done', every=1)
        self.addCleanup(step.kill)
        lines = Lines(step)
        self.assertEqual(lines.next(), "==> host build: the program…\n")
        # Before the build's first lines reach the log, a line can only tell the time.
        progress = r"^==> host build: the program… (\d+ %, )?\d+ s so far$"
        while "%" not in (line := lines.next()):
            self.assertRegex(line, progress)
        self.assertRegex(line, r"^==> host build: the program… 42 %, \d+ s so far\n$")
        go_on.touch()
        self.assertEqual(step.wait(PATIENCE), 0)
        while not (line := lines.next()).startswith("==> host build: the program:"):
            self.assertRegex(line, r"^==> host build: the program… 42 %, \d+ s so far$")
        self.assertRegex(line, r"^==> host build: the program: done in \d+ s$")

    def test_a_long_step_without_a_percentage_says_how_long_it_has_run(self) -> None:
        go_on = self.scratch / "go-on"
        step = self.start("client type check", f"while [[ ! -e {go_on} ]]; do sleep 0.1; done", every=1)
        self.addCleanup(step.kill)
        lines = Lines(step)
        lines.next()
        self.assertRegex(lines.next(), r"^==> client type check… \d+ s so far\n$")
        go_on.touch()
        self.assertEqual(step.wait(PATIENCE), 0)


class NpmUpdateNotice(unittest.TestCase):
    """What every npm that make's steps and the scripts sourcing use-node.sh run finds in its
    environment: the update notifier off (ensure-node.sh's own npm is in test_ensure_node.py)."""

    def test_every_npm_the_set_up_runs_has_it_off(self) -> None:
        scratch = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, scratch)
        show = scratch / "show.mk"
        show.write_text("show-npm-setting:\n\techo \"$${NPM_CONFIG_UPDATE_NOTIFIER:-on}\"\n")
        env = {k: v for k, v in os.environ.items() if k.lower() != "npm_config_update_notifier"}
        runs = {
            "a make step": ["make", "-s", "-C", str(REPO), "-f", "Makefile", "-f", str(show), "show-npm-setting"],
            "a script": ["bash", "-c", f'source "{REPO}/scripts/use-node.sh"; echo "${{NPM_CONFIG_UPDATE_NOTIFIER:-on}}"'],
        }
        for name, command in runs.items():
            with self.subTest(name):
                result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=PATIENCE)
                self.assertEqual(result.stdout.strip(), "false", result.stderr)


if __name__ == "__main__":
    unittest.main()
