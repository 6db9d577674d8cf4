"""The capture shortcut on the real program: clipboard text in, capture panel out.

The program is started by WebKitWebDriver in the host's automation test mode, so the test
can listen from inside the capture panel's page for the event that carries the capture.
"""
import json
import os
import subprocess
import time
import unittest
from pathlib import Path

from capture_page import (SHORTENED_NOTICE, HeldClipboardOwner, geometry, open_capture_page, press, take_pending_capture,
                          visible_panel, visible_panel_window)
from driven_program import DrivenProgramTest
from harness import (APP_ID, HERE, ROOT, WebDriver, WebDriverError, copy, screenshot, visible_pixels_from_row,
                     wait_until)

ARTIFACTS = Path(os.environ.get("QUILLO_E2E_ARTIFACTS", ROOT / "build" / "test-artifacts"))
NOTICE = (
    "const el = document.querySelector('[data-testid=\"capture-panel-notice\"] p'); return el ? el.textContent : null;"
)
PANEL_BOTTOM = (
    "const panel = document.querySelector('[data-testid=\"capture-panel\"]');"
    "return panel ? Math.ceil(panel.getBoundingClientRect().bottom) : 0;"
)


class CaptureShortcutTest(DrivenProgramTest):
    def start(self):
        self.driver = WebDriver(self.home)
        self.main_handle = open_capture_page(self.driver)

    def captures(self):
        return wait_until(lambda: self.driver.run("return window.__captures")) or []

    def capture_short_word(self):
        """Captures "word" and answers the panel's window once the page has fitted it to its content."""
        self.start()
        copy("word")
        press("ctrl+shift+v")
        self.assertEqual(self.captures(), [{"text": "word", "sourceUrl": None}])
        window = wait_until(visible_panel_window)
        self.assertIsNotNone(window, "the capture panel is not visible")
        # The page fits the panel to its short content first, and asks only to grow after that.
        self.assertTrue(wait_until(lambda: geometry("-id", window)[3] < 420), "the panel never fitted its content")
        return window

    def test_shortcut_shows_the_panel_with_the_trimmed_clipboard_text(self):
        self.start()
        copy(" \u3000\n")  # only white space: nothing happens
        press("ctrl+shift+v")
        time.sleep(1.5)
        self.assertEqual(self.driver.run("return window.__captures"), [])
        self.assertIsNone(visible_panel())

        copy("  hello\u00a0world \n")
        press("ctrl+shift+v")

        self.assertEqual(self.captures(), [{"text": "hello\u00a0world", "sourceUrl": None}])
        self.assertEqual(self.driver.run("return Object.keys(window.__captures[0])"), ["text", "sourceUrl"])
        panel = wait_until(visible_panel)
        self.assertIsNotNone(panel, "the capture panel is not visible")
        # Centred on the screen under the pointer, 8 % of its height below the top.
        _, _, width, height = geometry("-root")
        self.assertEqual(panel[:2], ((width - 680) // 2, int(height * 0.08)))
        expected = {"text": "hello\u00a0world", "sourceUrl": None}
        self.assertEqual(take_pending_capture(self.driver), ["ok", expected])
        self.assertEqual(take_pending_capture(self.driver), ["ok", None])

    def test_the_panel_is_fully_transparent_below_its_content(self):
        window = self.capture_short_word()
        self.assertTrue(wait_until(lambda: self.driver.run(PANEL_BOTTOM)), "the page shows no capture panel")
        # A window taller than the content (as after a longer text) must show nothing below it.
        self.driver.invoke("resize_capture_panel", {"height": 420})
        wait_until(lambda: geometry("-id", window)[3] == 420)
        bottom = self.driver.run(PANEL_BOTTOM)
        height = geometry("-id", window)[3]
        self.assertLess(bottom + 8, height, f"no area below the content ({bottom} of {height} px)")

        # Below the content the page is transparent; once the page's new frame has reached the
        # window, so must the window be, in every pixel (not the screen the page showed before).
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        shot = ARTIFACTS / "capture-panel-below-content.png"

        def visible_below_content():
            screenshot(shot, window)
            return visible_pixels_from_row(shot, bottom + 8)

        self.assertTrue(wait_until(lambda: visible_below_content() == 0, interval=0.5),
                        f"{shot}: {visible_below_content()} pixels below the content ({bottom} px) are not transparent")

    def test_the_panel_follows_its_content_height_down_as_well_as_up(self):
        window = self.capture_short_word()
        for height in (600, 200, 480, 150):
            self.driver.invoke("resize_capture_panel", {"height": height})
            self.assertTrue(wait_until(lambda: geometry("-id", window)[2:] == (680, height)),
                            f"asked for 680 x {height}, the panel is {geometry('-id', window)[2:]}")

    def test_stored_shortcut_is_the_one_that_works_after_a_restart(self):
        self.start()
        self.assertEqual(self.driver.invoke("set_capture_shortcut", {"shortcut": " Alt+Shift+K "}), ["ok", None])
        settings = self.home.path / "config" / APP_ID / "desktop-settings.json"
        self.assertEqual(json.loads(settings.read_text(encoding="utf-8"))["captureShortcut"], "Alt+Shift+K")
        # End the first run the way a learner does, by closing the main window.
        self.driver.command("POST", "/window", {"handle": self.main_handle})
        try:
            self.driver.run_async(
                "setTimeout(() => window.__DESKTOP_HOST__.window.getCurrentWindow().close(), 100); done(true);")
        except WebDriverError:
            pass  # on a busy machine the program can end before the script's answer has reached the driver
        self.assertTrue(wait_until(lambda: not self.home.processes()), "the first run did not end")
        self.end_driver()

        self.start()
        self.assertEqual(self.driver.invoke("get_capture_shortcut"), ["ok", "Alt+Shift+K"])
        copy("after restart")
        press("ctrl+shift+v")
        time.sleep(1.5)
        self.assertEqual(self.driver.run("return window.__captures"), [])
        press("alt+shift+k")
        self.assertEqual(self.captures(), [{"text": "after restart", "sourceUrl": None}])

    def test_a_huge_text_reaches_the_panel_shortened_and_the_panel_says_so(self):
        self.start()
        sentence = "The river ran quietly past the old mill while the town slept. "
        huge = sentence * (5_000_000 // len(sentence))  # about 5 MB
        copy(huge)
        press("ctrl+shift+v")
        captures = self.captures()
        self.assertEqual(len(captures), 1, [c.keys() for c in captures])
        self.assertEqual(self.driver.run("return Object.keys(window.__captures[0])"), ["text", "sourceUrl", "shortened"])
        self.assertTrue(captures[0]["shortened"])
        shown = captures[0]["text"]
        self.assertTrue(450 <= len(shown) <= 500 and huge.startswith(shown), len(shown))
        self.assertTrue(wait_until(lambda: self.driver.run(SHORTENED_NOTICE)), "the panel did not say it shortened the text")
        self.assertEqual(self.driver.run(SHORTENED_NOTICE), "This text was long, so only its beginning is shown.")
        self.assertIsNotNone(wait_until(visible_panel), "the capture panel is not visible")

    def test_a_50_mb_clipboard_reaches_the_panel_from_its_first_pieces_while_the_main_window_answers(self):
        self.start()
        owner = HeldClipboardOwner(self.home.path, 50_000_000, 256 * 1024)
        self.addCleanup(owner.stop)
        press("ctrl+shift+v")
        # The owner holds every transfer after its first 256 KB: the capture comes all the same,
        # from the beginning the host read.
        captures = self.captures()
        self.assertEqual(len(captures), 1, captures)
        self.assertTrue(captures[0].get("shortened"), captures[0].keys())
        shown = captures[0]["text"]
        self.assertTrue(shown.startswith("first word word ") and 450 <= len(shown) <= 500, (len(shown), shown[:40]))
        self.assertNotIn("finished", owner.said)
        self.assertTrue(wait_until(lambda: self.driver.run(SHORTENED_NOTICE)), "the panel did not say it shortened the text")
        # With the transfer still held, the host answers the main window's page.
        self.driver.command("POST", "/window", {"handle": self.main_handle})
        self.assertEqual(self.driver.invoke("get_capture_shortcut"), ["ok", "CmdOrCtrl+Shift+V"])
        # Released, the owner hands the rest over, and the host takes every piece (unread) to
        # the end: an owner may end when its requestor goes away in mid-transfer.
        owner.release()
        self.assertTrue(wait_until(lambda: owner.said.count("finished") == owner.said.count("asked")), owner.said)

    def test_a_clipboard_without_text_opens_the_panel_saying_so(self):
        self.start()
        subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-i", str(ROOT / "icons" / "32x32.png")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        self.assertTrue(wait_until(lambda: "image/png" in subprocess.run(
            ["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"], capture_output=True, text=True).stdout))
        press("ctrl+shift+v")
        self.assertEqual(self.captures(), [{"text": "", "sourceUrl": None, "unreadable": True}])
        self.assertTrue(wait_until(lambda: self.driver.run(NOTICE)), "the panel shows no notice")
        self.assertEqual(self.driver.run(NOTICE),
                         "Quillo couldn't read any text from the clipboard. Copy some text and try again.")
        window = wait_until(visible_panel_window)
        self.assertIsNotNone(window, "the capture panel is not visible")
        # The panel fits itself to the notice.
        self.assertTrue(wait_until(lambda: geometry("-id", window)[3] < 300), geometry("-id", window))

    def test_an_answer_of_another_type_to_a_request_for_text_is_no_text(self):
        self.start()
        # Its bytes would read as text; their type says they are an image.
        owner = subprocess.Popen(
            ["/usr/bin/python3", str(HERE / "slow_clipboard_owner.py"), "an image, not words", "0", "image/png"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(owner.stdout.close)
        self.addCleanup(owner.wait)
        self.addCleanup(owner.kill)
        self.assertEqual(owner.stdout.readline().strip(), "owning")
        press("ctrl+shift+v")
        self.assertEqual(self.captures(), [{"text": "", "sourceUrl": None, "unreadable": True}])
        self.assertTrue(wait_until(lambda: self.driver.run(NOTICE)), "the panel shows no notice")


if __name__ == "__main__":
    unittest.main()
