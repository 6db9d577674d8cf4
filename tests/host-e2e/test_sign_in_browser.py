"""Opening the sign-in page where the desktop's default web browser cannot open it: none is
registered (a plain window manager), its program is missing, or it fails, at once or many seconds
later (Debian's Chromium refuses to run as root, through a slow dispatcher on a busy machine). The
program falls back to xdg-open, then to the commands of $BROWSER; when none of them can open it,
the sign-in screen says so and shows the address, which signs the learner in once it is opened in
a browser by hand. While a launcher still runs, the card says that the browser was asked and keeps
the address at hand, and a second press starts no second launcher.

The learner's system has no desktop entry for http(s) at all here, only the one a test
registers in its HOME, and PATH holds only what each test puts there, so which opener served
is known.
"""
import os
import shutil
import subprocess
import sys
import time
import unittest
from pathlib import Path

from harness import BINARY, HERE, PATIENCE, PRESENT, UserHome, WebDriver, end, page_state, wait_for, wait_until
from signed_in import CLICK_ENABLED, PASSWORD, register_test_browser
from stand_in import StandIn

NO_BROWSER = "No web browser could be opened. Copy this address into a web browser to continue."
FAKE_BROWSER = HERE / "fake_system_browser.py"
ADDRESS = "const el = document.querySelector('[data-testid=\"sign-in-address\"]'); return el ? el.value : null;"
ERROR_TEXT = "const el = document.querySelector('[data-testid=\"sign-in-error\"]'); return el ? el.textContent : null;"
COPY_ADDRESS = "const el = document.querySelector('[data-testid=\"sign-in-copy-address\"]'); return el ? el.textContent : null;"
ASKED = "Your web browser was asked to open this page: continue there. If none opened, copy this address into a web browser."
ASKED_TEXT = "const el = document.querySelector('[data-testid=\"sign-in-browser-asked\"]'); return el ? el.textContent : null;"
# Longer than any first seconds a launcher could be judged by.
LATE = 7


def clipboard_text() -> str:
    read = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=PATIENCE, check=False)
    return read.stdout.decode("utf-8", "replace")


def system_data_without_applications(root: Path) -> Path:
    """The system's data folders as they are, but for their desktop entries."""
    share = root / "share"
    share.mkdir()
    for entry in Path("/usr/share").iterdir():
        if entry.name != "applications":
            (share / entry.name).symlink_to(entry)
    return share


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class SignInWithoutADefaultBrowser(unittest.TestCase):
    def setUp(self):
        self.service = StandIn()
        self.addCleanup(self.service.stop)
        self.home = UserHome(
            QUILLO_AUTOMATION_TEST_MODE="1",
            QUILLO_BINARY=str(BINARY),
            QUILLO_TEST_LOGIN_EMAIL="ada@quillo.test",
            QUILLO_TEST_LOGIN_PASSWORD=PASSWORD,
        )
        self.addCleanup(self.home.cleanup)
        self.bin = self.home.path / "bin"
        self.bin.mkdir()
        (self.bin / "WebKitWebDriver").symlink_to(shutil.which("WebKitWebDriver"))
        self.home.env["PATH"] = str(self.bin)
        self.home.env["XDG_DATA_DIRS"] = str(system_data_without_applications(self.home.path))
        self.home.env.pop("BROWSER", None)
        self.log = self.home.path / "opened.log"

    def fake_xdg_open(self, body: str) -> None:
        script = self.bin / "xdg-open"
        script.write_text(f'#!/bin/sh\necho "xdg-open $1" >> "{self.log}"\n{body}\n')
        script.chmod(0o755)

    def register_failing_default_browser(self) -> None:
        """A default browser that ends at once with an error, as Chromium run as root does."""
        script = self.home.path / "refusing-browser"
        script.write_text(f'#!/bin/sh\necho "default $1" >> "{self.log}"\n'
                          'echo "Running as root without --no-sandbox is not supported." >&2\nexit 1\n')
        script.chmod(0o755)
        register_test_browser(self.home, str(script))

    def register_default_browser_that_waits(self) -> Path:
        """A default browser that runs until the test creates the file it answers, then exits
        with an error; answers that file."""
        told = self.home.path / "fail-now"
        script = self.home.path / "waiting-browser"
        script.write_text(f'#!/bin/sh\necho "default $1" >> "{self.log}"\n'
                          f'while [ ! -e "{told}" ]; do sleep 0.1; done\nexit 1\n')
        script.chmod(0o755)
        register_test_browser(self.home, str(script))
        self.addCleanup(lambda: told.touch())
        return told

    def tried(self) -> list[str]:
        return [line.split()[0] for line in self.log.read_text().splitlines()] if self.log.exists() else []

    def click(self, driver: WebDriver, selector: str) -> None:
        """A real click: a page may write the clipboard only when the learner acts."""
        element = driver.command("POST", "/element", {"using": "css selector", "value": selector})
        driver.command("POST", f"/element/{next(iter(element.values()))}/click", {})

    def assert_browser_asked(self, driver: WebDriver) -> str:
        """The card says the address went to the browser and offers it to copy; answers it."""
        self.assertTrue(wait_until(lambda: ASKED in (driver.run(ASKED_TEXT) or ""), PATIENCE), page_state(driver))
        self.assertEqual(driver.run(COPY_ADDRESS), "Copy address")
        address = driver.run(ADDRESS)
        self.assertTrue(address.startswith("http://127.0.0.1:8787/realms/quillo/protocol/openid-connect/auth?"), address)
        return address

    def assert_no_browser_screen(self, driver: WebDriver) -> None:
        self.assertTrue(wait_until(lambda: NO_BROWSER in (driver.run(ERROR_TEXT) or ""), PATIENCE), page_state(driver))
        self.assertEqual(driver.run(COPY_ADDRESS), "Copy address")
        address = driver.run(ADDRESS)
        self.assertTrue(address.startswith("http://127.0.0.1:8787/realms/quillo/protocol/openid-connect/auth?"), address)
        self.assertTrue(driver.run(PRESENT, '[data-testid="sign-in-main"]:not([disabled])'))
        # A click puts the address on the clipboard, for a browser opened by hand.
        self.click(driver, '[data-testid="sign-in-copy-address"]')
        self.assertTrue(wait_until(lambda: clipboard_text() == address), f"the clipboard holds {clipboard_text()!r}")

    def press_sign_in(self) -> WebDriver:
        driver = WebDriver(self.home)
        self.addCleanup(driver.close)
        self.assertTrue(wait_for(driver, '[data-testid="login-screen"]'), page_state(driver))
        wait_until(lambda: not driver.run(PRESENT, '[data-testid="splash"]'), interval=0.2)
        self.assertTrue(wait_until(lambda: driver.run(CLICK_ENABLED, '[data-testid="sign-in-main"]'), interval=0.2),
                        "the sign-in button never became usable")
        return driver

    def assert_signed_in(self, driver: WebDriver) -> None:
        log = self.home.path / "fake-browser.log"
        self.assertTrue(wait_for(driver, '[data-testid="protected-shell"]'),
                        f"{page_state(driver)}; browser log: {log.read_text() if log.exists() else 'none'}")

    def test_xdg_open_opens_the_page_when_gio_knows_no_browser(self):
        self.fake_xdg_open(f'exec {sys.executable} "{FAKE_BROWSER}" "$1"')
        self.assert_signed_in(self.press_sign_in())
        self.assertIn("xdg-open http://127.0.0.1:8787/realms/quillo/", self.log.read_text())

    def test_the_browser_variable_opens_the_page_when_xdg_open_cannot(self):
        self.fake_xdg_open("exit 3")
        # A command that fails is passed over for the next one.
        self.home.env["BROWSER"] = f"/bin/false:{sys.executable} {FAKE_BROWSER} %s"
        self.assert_signed_in(self.press_sign_in())
        self.assertIn("xdg-open", self.log.read_text())

    def test_a_default_browser_that_fails_at_once_passes_the_address_on_to_xdg_open(self):
        self.register_failing_default_browser()
        self.fake_xdg_open(f'exec {sys.executable} "{FAKE_BROWSER}" "$1"')
        self.assert_signed_in(self.press_sign_in())
        tried = [line.split()[0] for line in self.log.read_text().splitlines()]
        self.assertEqual(tried, ["default", "xdg-open"])

    def test_a_default_browser_that_fails_at_once_with_nothing_after_it_gets_the_no_browser_screen(self):
        self.register_failing_default_browser()
        self.fake_xdg_open("exit 3")
        self.assert_no_browser_screen(self.press_sign_in())
        tried = [line.split()[0] for line in self.log.read_text().splitlines()]
        self.assertEqual(tried, ["default", "xdg-open"])

    def test_a_default_browser_whose_program_is_missing_with_nothing_after_it_gets_the_no_browser_screen(self):
        register_test_browser(self.home, str(self.home.path / "no-such-browser"))
        self.fake_xdg_open("exit 3")
        self.assert_no_browser_screen(self.press_sign_in())
        self.assertEqual([line.split()[0] for line in self.log.read_text().splitlines()], ["xdg-open"])

    def test_a_default_browser_that_fails_late_passes_the_address_on_and_the_end_is_told(self):
        fail_now = self.register_default_browser_that_waits()
        self.fake_xdg_open("exit 3")
        driver = self.press_sign_in()
        self.assert_browser_asked(driver)
        self.assertTrue(wait_until(lambda: self.tried() == ["default"]), self.tried())
        # It fails only after the seconds that once counted a launcher still running as opened.
        time.sleep(LATE)
        fail_now.touch()
        self.assert_no_browser_screen(driver)
        self.assertEqual(self.tried(), ["default", "xdg-open"])
        self.assertIsNone(driver.run(ASKED_TEXT))

    def test_a_default_browser_that_hangs_leaves_the_address_at_hand_and_a_second_press_starts_nothing(self):
        self.register_default_browser_that_waits()
        self.fake_xdg_open("exit 3")
        driver = self.press_sign_in()
        address = self.assert_browser_asked(driver)
        self.assertTrue(wait_until(lambda: self.tried() == ["default"]), self.tried())
        # The second press.
        self.assertTrue(wait_until(lambda: driver.run(CLICK_ENABLED, '[data-testid="sign-in-main"]'), interval=0.2))
        self.assertEqual(self.assert_browser_asked(driver), address)
        self.click(driver, '[data-testid="sign-in-copy-address"]')
        self.assertTrue(wait_until(lambda: clipboard_text() == address), f"the clipboard holds {clipboard_text()!r}")
        # Whatever a second launch would have started has had the copy's round trips to show.
        self.assertEqual(self.tried(), ["default"])
        self.assertIsNone(driver.run(ERROR_TEXT))

    def test_with_no_way_to_open_it_the_screen_says_so_and_shows_the_address(self):
        self.home.env["BROWSER"] = "/bin/false"
        driver = self.press_sign_in()
        self.assert_no_browser_screen(driver)
        address = driver.run(ADDRESS)

        # The learner opens the address in a browser by hand: the sign-in completes.
        env = dict(self.home.env, PATH=os.environ["PATH"])
        browser = subprocess.Popen([sys.executable, str(FAKE_BROWSER), address], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(end, browser)
        self.assert_signed_in(driver)


if __name__ == "__main__":
    unittest.main()
