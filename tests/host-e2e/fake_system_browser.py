#!/usr/bin/env python3
"""A stand-in "system browser" for the real-host sign-in test.

Registered as the http(s) handler of a temporary HOME, it is what the host's shell-open starts
with the authorization address. It signs in at the stand-in provider over plain HTTP,
following redirects by hand (no HTTP client follows a redirect to "quillo://"), and then
starts the program with the returned "quillo://callback?..." address, as the desktop would
when the provider sends the browser back to the app's scheme.

Credentials come from QUILLO_TEST_LOGIN_EMAIL / QUILLO_TEST_LOGIN_PASSWORD, the e-mail from
$HOME/test-login-email instead when that file is there (a test that signs another learner in
on the same device writes it); what it did is appended to $HOME/fake-browser.log.
"""
from __future__ import annotations

import html
import http.cookiejar
import os
import re
import subprocess
import sys
import urllib.error
import urllib.parse
import urllib.request
from pathlib import Path

from harness import PATIENCE

APP_SCHEME = "quillo:"
MAX_HOPS = 20


class _NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args, **kwargs):  # noqa: D401 (the library's naming)
        return None


def _log(line: str) -> None:
    with open(Path(os.environ.get("HOME", "/tmp")) / "fake-browser.log", "a", encoding="utf-8") as log:
        log.write(line + "\n")


def sign_in(address: str, email: str, password: str) -> str:
    """Runs the provider's pages from `address` to the redirect back to the app; answers it."""
    jar = http.cookiejar.CookieJar()
    opener = urllib.request.build_opener(_NoRedirect, urllib.request.HTTPCookieProcessor(jar))
    url, body = address, None
    forms_sent = 0
    for _ in range(MAX_HOPS):
        request = urllib.request.Request(url, data=body, method="POST" if body else "GET")
        if body:
            request.add_header("Content-Type", "application/x-www-form-urlencoded")
        try:
            response = opener.open(request, timeout=PATIENCE)
        except urllib.error.HTTPError as answer:
            response = answer
        location = response.headers.get("Location")
        if location:
            target = urllib.parse.urljoin(url, location)
            if target.startswith(APP_SCHEME):
                return target
            url, body = target, None
            continue
        page = response.read().decode("utf-8", "replace")
        action = re.search(r'<form method="post" action="([^"]+)"', page)
        if response.status != 200 or not action or 'name="password"' not in page:
            raise RuntimeError(f"unexpected page ({response.status}) at {url}")
        if forms_sent >= 2:
            raise RuntimeError("the login form came back: wrong credentials?")
        forms_sent += 1
        url = urllib.parse.urljoin(url, html.unescape(action.group(1)))
        body = urllib.parse.urlencode({"email": email, "password": password}).encode()
    raise RuntimeError("too many redirects")


def login_email() -> str:
    chosen = Path(os.environ.get("HOME", "/tmp")) / "test-login-email"
    return chosen.read_text(encoding="utf-8").strip() if chosen.exists() else os.environ.get("QUILLO_TEST_LOGIN_EMAIL", "")


def main() -> int:
    if len(sys.argv) != 2:
        _log(f"unexpected arguments: {sys.argv[1:]}")
        return 2
    address = sys.argv[1]
    _log(f"open {address}")
    try:
        returned = sign_in(
            address,
            login_email(),
            os.environ.get("QUILLO_TEST_LOGIN_PASSWORD", ""),
        )
    except Exception as error:  # noqa: BLE001 (the log is the only report this script has)
        _log(f"sign-in failed: {error}")
        return 1
    _log(f"return {returned.split('?', 1)[0]}")
    binary = os.environ["QUILLO_BINARY"]
    done = subprocess.run([binary, returned], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    _log(f"second start ended with {done.returncode}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
