"""A screen whose refresh fails over the data it showed says so to assistive technology too.

On the real program, signed in, the statistics tab has loaded; then the learning service becomes
unreachable (the stand-in drops every /v1/ connection) and the tab reads its data again, as it
does when another window of the app changed it. The notice "Couldn't refresh. Showing what was
loaded before." must then be in the accessibility tree that AT-SPI serves (what a screen reader
reads): inside a live status region, with its Retry button, so that it is read out when it comes.

The page is driven with WebKitWebDriver in the host's automation test mode; the tree is read
with AT-SPI on the test's own accessibility bus.
"""
import json
import os
import unittest
from pathlib import Path

from accessibility import accessibility_tree, join_accessibility_bus, walk
from driven_program import DrivenProgramWithStandInTest
from harness import BINARY, ROOT, origin, page_state, wait_for, wait_until
from signed_in import PASSWORD
from stand_in import access_token, service_request

ARTIFACTS = Path(os.environ.get("QUILLO_E2E_ARTIFACTS", ROOT / "build" / "test-artifacts" / "refresh-notice"))
EMAIL = "ada@quillo.test"
OFFLINE_PREFIX = "/v1/"
MESSAGE = "Couldn't refresh. Showing what was loaded before."
RETRY = "Retry"
# What another window of the app posts after it changed the learner's words: this page reads
# its statistics again at once.
STATISTICS_CHANGED = (
    "new BroadcastChannel('quillo.query-cache').postMessage("
    "{kind: 'stale', keys: [['vocabulary-stats'], ['exercise-stats']]});"
)


def all_text(node: dict) -> str:
    return " ".join(entry["text"] or entry["name"] for entry in walk(node))


def is_polite_status(node: dict) -> bool:
    return node["role"] == "status bar" and node["attributes"].get("live") == "polite"


def live_notices(applications: list[dict]) -> list[dict]:
    """The polite status regions (live regions a screen reader reads out as they change) that
    hold the notice's message and a Retry button."""
    found = []
    for application in applications:
        for node in walk(application):
            if not is_polite_status(node) or MESSAGE not in all_text(node):
                continue
            if any(entry["role"] in ("push button", "button") and (entry["name"] or entry["text"]).strip() == RETRY
                   for entry in walk(node)):
                found.append(node)
    return found


def holding_message(applications: list[dict]) -> list[list[str]]:
    """For a failure message: the roles from the window down to each innermost object whose own
    text holds the message."""
    found = []

    def visit(node, trail):
        trail = [*trail, node["attributes"].get("computed-role") or node["role"]]
        holders = [child for child in node["children"] if MESSAGE in (child["text"] or child["name"])]
        if MESSAGE in (node["text"] or node["name"]) and not holders:
            found.append(trail)
        for child in node["children"]:
            visit(child, trail)

    for application in applications:
        visit(application, [])
    return found


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class RefreshNoticeAccessibleTest(DrivenProgramWithStandInTest):
    email = EMAIL
    service_env = {"ACCESS_TOKEN_TTL": "3600"}

    def setUp(self):
        super().setUp()
        # The tab under test, not its first-visit tour.
        service_request("PATCH", "/v1/preferences", access_token(EMAIL, PASSWORD), {"helpGuideEnabled": False})
        # This test reads the accessibility bus: up before the program starts.
        self.assertEqual(join_accessibility_bus(self.home), "")

    def test_a_failed_refresh_is_a_live_status_with_its_message_and_retry(self):
        self.start_signed_in()
        self.driver.navigate(f"{origin(self.driver)}/statistics")
        self.assertTrue(wait_for(self.driver, '[data-testid="source-row"]'), f"no statistics: {page_state(self.driver)}")
        pids = self.home.processes()
        problem = ""

        def on_the_bus():
            nonlocal problem
            applications, problem = accessibility_tree(pids)
            return applications

        self.assertTrue(wait_until(on_the_bus), f"the program {pids} never showed on the accessibility bus: {problem}")

        self.add_fault({"pathPrefix": OFFLINE_PREFIX, "mode": "drop"})
        self.driver.run(STATISTICS_CHANGED)
        self.assertTrue(wait_for(self.driver, '[data-testid="refresh-failed"]'),
                        f"the failed refresh is not told on the page: {page_state(self.driver)}")
        self.assertTrue(wait_for(self.driver, '[data-testid="source-row"]', 0), "the data from before is gone")

        tree = []

        def notice_read_out():
            nonlocal tree
            tree, _ = accessibility_tree(pids)
            return live_notices(tree)

        if not wait_until(notice_read_out, interval=0.5):
            ARTIFACTS.mkdir(parents=True, exist_ok=True)
            (ARTIFACTS / "accessibility-tree.json").write_text(json.dumps(tree, indent=1), encoding="utf-8")
            self.fail("no live status region holds the notice and its Retry; the message is held by: "
                      f"{holding_message(tree)} (the whole tree: {ARTIFACTS / 'accessibility-tree.json'})")


if __name__ == "__main__":
    unittest.main()
