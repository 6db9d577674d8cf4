"""Signing in on the real program: a test browser registered as the http(s) handler of the
temporary HOME logs in at the stand-in over HTTP and starts the program with the
"quillo://callback" URL, as a system browser would."""
from __future__ import annotations

import contextlib
from collections.abc import Iterator

from harness import BINARY, HERE, PRESENT, UserHome, WebDriver, page_state, wait_for, wait_until

PASSWORD = "quillo-test"
# The tabs' frame: what a signed-in page shows.
SHELL = '[data-testid="protected-shell"]'
CLICK_ENABLED = (
    "const el = document.querySelector(arguments[0]);"
    "if (!el || el.disabled) return false; el.click(); return true;"
)


# Stores a session in the page's local storage as the program's own sign-in does: with the time it
# was saved. A window already open (the capture panel starts a few seconds after the program) takes
# on only a session saved later than the one it started with; without that time it stays signed out.
STORE_SESSION = (
    "localStorage.setItem('quillo_access_token', arguments[0]);"
    "if (arguments[1]) localStorage.setItem('quillo_refresh_token', arguments[1]);"
    "localStorage.setItem('quillo_session_saved_at', String(Date.now()));"
)


def store_session(driver: WebDriver, access_token: str, refresh_token: str | None = None) -> None:
    """Signs the program's pages in with tokens got from the stand-in over HTTP."""
    driver.run(STORE_SESSION, access_token, refresh_token)


def register_test_browser(home: UserHome, command: str = f"/usr/bin/python3 {HERE / 'fake_system_browser.py'}") -> None:
    """Makes `command` (by default the fake system browser) the http(s) handler of the temporary
    HOME: it is started with the address."""
    applications = home.path / "data" / "applications"
    applications.mkdir(parents=True, exist_ok=True)
    (applications / "quillo-test-browser.desktop").write_text(
        "[Desktop Entry]\nType=Application\nName=Test browser\n"
        f"Exec={command} %u\n"
        "MimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n",
        encoding="utf-8",
    )
    config = home.path / "config"
    config.mkdir(parents=True, exist_ok=True)
    (config / "mimeapps.list").write_text(
        "[Default Applications]\n"
        "x-scheme-handler/http=quillo-test-browser.desktop\n"
        "x-scheme-handler/https=quillo-test-browser.desktop\n",
        encoding="utf-8",
    )


def signing_in_home(email: str) -> UserHome:
    """A HOME whose test browser signs in as `email`, with the host's automation allowed."""
    home = UserHome(
        QUILLO_AUTOMATION_TEST_MODE="1",
        QUILLO_BINARY=str(BINARY),
        QUILLO_TEST_LOGIN_EMAIL=email,
        QUILLO_TEST_LOGIN_PASSWORD=PASSWORD,
    )
    register_test_browser(home)
    return home


def sign_in(driver: WebDriver, home: UserHome, landing: str = SHELL) -> str:
    """Presses the sign-in button and waits for `landing`; answers the stored access token."""
    if not wait_for(driver, '[data-testid="login-screen"]'):
        raise AssertionError(f"no sign-in page: {page_state(driver)}")
    wait_until(lambda: not driver.run(PRESENT, '[data-testid="splash"]'), interval=0.2)
    if not wait_until(lambda: driver.run(CLICK_ENABLED, '[data-testid="sign-in-main"]'), interval=0.2):
        raise AssertionError("the sign-in button never became usable")
    if not wait_for(driver, landing):
        log = home.path / "fake-browser.log"
        raise AssertionError(f"sign-in never landed: {page_state(driver)}; "
                             f"browser log: {log.read_text() if log.exists() else 'none'}")
    wait_until(lambda: not driver.run(PRESENT, '[data-testid="splash"]'), interval=0.2)
    return driver.run("return localStorage.getItem('quillo_access_token');")


@contextlib.contextmanager
def signed_in_program(email: str) -> Iterator[tuple[WebDriver, UserHome]]:
    """The program, started by WebKitWebDriver and signed in as `email` through its own sign-in
    (the stand-in must run); the program and its HOME are gone afterwards."""
    home = signing_in_home(email)
    driver = None
    try:
        driver = WebDriver(home)
        sign_in(driver, home)
        yield driver, home
    finally:
        if driver:
            driver.close()
        home.cleanup()
