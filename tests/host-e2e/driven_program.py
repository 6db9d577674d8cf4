"""Test cases of the program started by WebKitWebDriver in the host's automation test mode: a
throw-away HOME, the driver's session and, where the test needs it, the stand-in service. All of
them are gone after each test, also after a set-up that failed half-way (they end as cleanups,
after the test's own tearDown)."""
from __future__ import annotations

import os
import tempfile
import unittest
from pathlib import Path
from urllib.parse import quote

from harness import PATIENCE, UserHome, WebDriver, WebDriverError, join_accessibility_bus, origin, wait_for, wait_until
from signed_in import sign_in, signing_in_home
from stand_in import StandIn, dev_control


class DrivenProgramTest(unittest.TestCase):
    # The learner the HOME's test browser signs in as; None: a HOME without a test browser,
    # signed in, if at all, with a token the test stores in the page.
    email: str | None = None
    # Whether the program joins the accessibility bus, for a test that reads what AT-SPI serves.
    accessible: bool = False

    def setUp(self):
        self.home = self.new_home()
        self.addCleanup(lambda: self.home.cleanup())
        if self.accessible:
            join_accessibility_bus(self.home)
        self.driver: WebDriver | None = None
        self.addCleanup(self.end_driver)
        # What the program (and the driver) write to standard error, for a failure's message.
        handle, name = tempfile.mkstemp(prefix="quillo-e2e-stderr-")
        os.close(handle)
        self.program_log = Path(name)
        self.addCleanup(self.program_log.unlink, missing_ok=True)

    def new_home(self) -> UserHome:
        return signing_in_home(self.email) if self.email else UserHome(QUILLO_AUTOMATION_TEST_MODE="1")

    def start_program(self) -> str:
        """Starts the program and waits for its page; answers the app's origin."""
        self.driver = WebDriver(self.home, log=self.program_log)
        try:
            loaded = wait_for(self.driver, "#root")
        except WebDriverError as error:
            raise AssertionError(f"the page could not be read: {error}\nthe program wrote:\n{self.program_stderr()}") from error
        self.assertTrue(loaded, f"the page never loaded; the program wrote:\n{self.program_stderr()}")
        return origin(self.driver)

    def start_signed_in(self) -> None:
        """Starts the program and signs in through its own sign-in, with the test browser."""
        self.driver = WebDriver(self.home, log=self.program_log)
        sign_in(self.driver, self.home)

    def program_stderr(self) -> str:
        """What the program and the driver have written to standard error so far."""
        return self.program_log.read_text(errors="replace")

    def end_driver(self) -> None:
        """Ends the driver's session, and the program with it."""
        driver, self.driver = self.driver, None
        if driver:
            driver.close()

    def end_killed_program(self) -> None:
        """After the program was killed: waits until it is gone, then ends the driver's session."""
        self.assertTrue(wait_until(lambda: not self.home.processes(), PATIENCE), "the program outlived SIGKILL")
        self.end_driver()


class DrivenProgramWithStandInTest(DrivenProgramTest):
    # The stand-in's own settings (its environment), such as ACCESS_TOKEN_TTL.
    service_env: dict[str, str] = {}

    def setUp(self):
        self.service = StandIn(**self.service_env)
        self.addCleanup(self.service.stop)
        # Runs before the stop: a stand-in that ended on its own is the first thing to know.
        self.addCleanup(self.service_lived)
        super().setUp()

    def service_lived(self) -> None:
        printed = self.service.ended_early()
        if printed is not None:
            self.fail(f"the stand-in service ended during the test; it printed:\n{printed}")

    def add_fault(self, fault: dict) -> None:
        """Makes the stand-in answer the paths under fault["pathPrefix"] as `fault` says (the body
        of its POST /dev/faults) until lift_faults, or the end of the test."""
        dev_control("POST", "/dev/faults", fault)
        self.addCleanup(self.lift_faults, fault["pathPrefix"])

    def lift_faults(self, prefix: str) -> None:
        dev_control("DELETE", f"/dev/faults?pathPrefix={quote(prefix, safe='')}")
