"""The stand-in service for host end-to-end runs: start and stop it, and sign a learner in
over plain HTTP (PKCE, the way the app's scheme receives the code)."""
from __future__ import annotations

import base64
import hashlib
import json
import os
import secrets
import signal
import string
import subprocess
import tempfile
import urllib.parse
import urllib.request

from fake_system_browser import sign_in
from harness import PATIENCE, ROOT, process_tree, running, wait_until

# The built client talks to the stand-in at this address (the client's build-time default).
SERVICE_URL = "http://127.0.0.1:8787"
ISSUER = f"{SERVICE_URL}/realms/quillo"
DISCOVERY = f"{ISSUER}/.well-known/openid-configuration"
REDIRECT_URI = "quillo://callback"


def made_up_word() -> str:
    """A word the stand-in has never stored, so that a check counts this run's saves only."""
    return "zy" + "".join(secrets.choice(string.ascii_lowercase) for _ in range(8))


def service_answers() -> bool:
    try:
        with urllib.request.urlopen(DISCOVERY, timeout=1) as response:
            return response.status == 200
    except OSError:
        return False


class StandIn:
    """The stand-in service, started for one run and stopped with its whole process group."""

    def __init__(self, **extra_env: str):
        if service_answers():
            raise RuntimeError(f"something already answers at {SERVICE_URL}")
        env = dict(os.environ, PORT="8787", **extra_env)
        # What it prints is kept for a test whose stand-in ended before the test did.
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            ["npm", "--prefix", str(ROOT / "dev-service"), "start"],
            env=env, stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True,
        )
        if not wait_until(service_answers, interval=0.25):
            self.stop()
            raise RuntimeError("the stand-in service did not start")

    def ended_early(self) -> str | None:
        """When the stand-in has ended by itself, the end of what it printed; None while it runs.
        A stand-in that crashed makes every screen say it cannot reach the service."""
        if self.process.poll() is None:
            return None
        self.log.seek(0)
        return self.log.read().decode(errors="replace")[-3000:]

    def stop(self) -> None:
        """Stops npm and the server under it and waits until both are gone. npm ends at once;
        the server first closes its open connections, and until it has ended it still answers
        at the address the next run's stand-in must take."""
        members = process_tree(self.process.pid)

        def ended() -> bool:
            return not any(running(pid) for pid in members)

        try:
            os.killpg(self.process.pid, signal.SIGTERM)
        except ProcessLookupError:
            self.log.close()
            return
        if not wait_until(ended, PATIENCE):
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            wait_until(ended, PATIENCE)
        self.process.wait(PATIENCE)
        self.log.close()


def _b64url(data: bytes) -> str:
    return base64.urlsafe_b64encode(data).rstrip(b"=").decode()


def learner_id(token: str) -> str:
    """The learner an access token was issued to (its subject): queued work names its learner by it."""
    payload = token.split(".")[1]
    return json.loads(base64.urlsafe_b64decode(payload + "=" * (-len(payload) % 4)))["sub"]


def access_token(email: str, password: str) -> str:
    """Signs a learner in at the stand-in's provider and answers the access token."""
    return sign_in_tokens(email, password)["access_token"]


def sign_in_tokens(email: str, password: str) -> dict:
    """Signs a learner in at the stand-in's provider and answers its token answer."""
    verifier = _b64url(secrets.token_bytes(32))
    query = urllib.parse.urlencode({
        "client_id": "quillo-mobile",
        "response_type": "code",
        "redirect_uri": REDIRECT_URI,
        "scope": "openid profile email offline_access",
        "state": _b64url(secrets.token_bytes(16)),
        "code_challenge": _b64url(hashlib.sha256(verifier.encode()).digest()),
        "code_challenge_method": "S256",
    })
    returned = sign_in(f"{ISSUER}/protocol/openid-connect/auth?{query}", email, password)
    code = urllib.parse.parse_qs(urllib.parse.urlsplit(returned).query)["code"][0]
    form = urllib.parse.urlencode({
        "client_id": "quillo-mobile", "grant_type": "authorization_code", "code": code,
        "redirect_uri": REDIRECT_URI, "code_verifier": verifier,
    }).encode()
    request = urllib.request.Request(f"{ISSUER}/protocol/openid-connect/token", data=form)
    with urllib.request.urlopen(request, timeout=PATIENCE) as response:
        return json.loads(response.read())


def service_request(method: str, path: str, token: str, body=None):
    """A request to the learning service; answers the decoded body."""
    data = json.dumps(body).encode() if body is not None else None
    request = urllib.request.Request(
        SERVICE_URL + path, data=data, method=method,
        headers={"Authorization": f"Bearer {token}", "Content-Type": "application/json"},
    )
    with urllib.request.urlopen(request, timeout=PATIENCE) as response:
        return json.loads(response.read())


def dev_control(method: str, path: str, body=None):
    """A request to the stand-in's test controls (/dev/...); answers the decoded body, if any."""
    data = json.dumps(body).encode() if body is not None else None
    headers = {"Content-Type": "application/json"} if data is not None else {}
    request = urllib.request.Request(SERVICE_URL + path, data=data, method=method, headers=headers)
    with urllib.request.urlopen(request, timeout=10) as response:
        text = response.read()
        return json.loads(text) if text else None
