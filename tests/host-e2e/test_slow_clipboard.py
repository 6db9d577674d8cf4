"""Captures while the clipboard's owner is slow to answer, never answers, or is still busy
handing a large text to the program's own clipboard watcher.

Presses of the capture shortcut and tray clicks that arrive while a capture's clipboard read is
still waiting for its answer are answered together by one more read after it (one of them may
follow a new copy): the program never blocks its main loop on the clipboard, never starts a
capture inside another, and stays responsive to the page, the tray and later starts. A read
that gets no answer in time shows the panel saying that the clipboard gave no text. An owner that
serves one requestor at a time and still hands the watcher the rest of a large text is not asked
again: the capture takes the beginning the watcher read, unless the clipboard changed hands since.
"""
import os
import subprocess
import threading
import time
import unittest

from gi.repository import GLib

from capture_page import (SHORTENED_NOTICE, HeldClipboardOwner, open_capture_page, press, press_repeatedly,
                          take_pending_capture, visible_panel)
from harness import HERE, PATIENCE, UserHome, copy, start, wait_until
from tray_bus import DrivenProgramWithTrayTest

CAPTURE_ITEM = "Look Up Clipboard\t\u2303\u21e7V"
SHORTCUT = "ctrl+shift+v"


class SlowClipboardOwner:
    """slow_clipboard_owner.py: owns CLIPBOARD and answers after `delay` s (never when negative;
    when "held", at once but for the first request after `hold`, until `release`), offering
    `offered` types (its every text type by default). `asked` counts the requests for its text so
    far."""

    def __init__(self, text: str, delay: float | str, offered: list[str] | None = None):
        env = dict(os.environ, OFFERED_TYPES=",".join(offered)) if offered else None
        self.process = subprocess.Popen(
            ["/usr/bin/python3", str(HERE / "slow_clipboard_owner.py"), text, str(delay)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env,
        )
        if self.process.stdout.readline().strip() != "owning":
            self.stop()
            raise AssertionError("the slow clipboard owner did not take the clipboard")
        self.asked = 0
        self.holding = threading.Event()
        self.reader = threading.Thread(target=self.count_requests, daemon=True)
        self.reader.start()

    def count_requests(self) -> None:
        for line in self.process.stdout:
            if line.strip() == "asked":
                self.asked += 1
            elif line.strip() == "holding":
                self.holding.set()

    def hold(self) -> None:
        self.tell("hold")
        if not self.holding.wait(PATIENCE):
            raise AssertionError("the clipboard owner never held its answers")

    def release(self) -> None:
        self.tell("answer")

    def tell(self, command: str) -> None:
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def stop(self) -> None:
        self.process.kill()
        self.process.wait()
        self.reader.join(5)
        self.process.stdout.close()
        self.process.stdin.close()


class ClipboardOwnerTest(DrivenProgramWithTrayTest):
    """The program with its capture page open, and the clipboard owner a test starts."""

    def setUp(self):
        self.owner = None
        super().setUp()
        self.assertTrue(wait_until(lambda: CAPTURE_ITEM in self.menu.labels()), "no first tray menu")
        open_capture_page(self.driver)

    def tearDown(self):
        if self.owner:
            self.owner.stop()

    def captures(self):
        return self.driver.run("return window.__captures")

    def assert_answers_a_second_start(self):
        later = start(self.home)
        try:
            later.communicate(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            later.kill()
            later.communicate()
            self.fail("a second start got no answer: the program's main loop is blocked")
        self.assertEqual(later.returncode, 0)

    def press_twice_click_the_tray_and_press_five_times(self):
        # Each group is typed by one xdotool, one process for all its presses.
        press_repeatedly(SHORTCUT, 2, 0.3)
        try:
            self.menu.click(CAPTURE_ITEM)
        except GLib.Error as error:
            self.fail(f"the tray did not answer ({error.message}): the program's main loop is blocked")
        press_repeatedly(SHORTCUT, 5, 0.1)


class PressesDuringAHeldReadTest(ClipboardOwnerTest):
    def new_home(self) -> UserHome:
        # The owner holds its answer until every trigger is in, however long a busy machine takes
        # to send them; the program's own 2 s would give it up first.
        return UserHome(QUILLO_AUTOMATION_TEST_MODE="1", QUILLO_CLIPBOARD_READ_LIMIT_MS=str(round(PATIENCE * 1000)))

    def test_presses_during_a_slow_read_join_it_and_the_program_stays_responsive(self):
        self.owner = SlowClipboardOwner("slow text", "held")
        # The tray's watcher reads a new owner at once; the owner holds the captures' first read.
        self.assertTrue(wait_until(lambda: self.menu.labels()[0] == "slow text"), self.menu.labels())
        watched = self.owner.asked
        self.owner.hold()
        self.press_twice_click_the_tray_and_press_five_times()
        self.assertTrue(wait_until(lambda: self.owner.asked > watched), "the first press read nothing")
        # A round trip through the program's main loop: the presses that reached the display before
        # it are handled by then, all while the first read waits.
        self.menu.labels()
        self.owner.release()

        # Eight triggers in three groups (two presses, the tray click, five presses), all while the
        # first read waited: one more read after it answers them all, and only its text is shown.
        self.assertTrue(wait_until(self.captures), "no capture arrived")
        self.assertTrue(wait_until(lambda: self.owner.asked - watched >= 2), self.owner.asked - watched)
        expected = {"text": "slow text", "sourceUrl": None}
        self.assertEqual(self.captures(), [expected])
        self.assertEqual(self.owner.asked - watched, 2)
        self.assertIsNotNone(visible_panel(), "the capture panel is not visible")

        labels = self.menu.labels()
        self.assertEqual(labels[0], "slow text")
        self.assertEqual(labels.count("slow text"), 1, labels)
        self.assert_answers_a_second_start()
        self.assertEqual(take_pending_capture(self.driver), ["ok", expected])
        self.assertEqual(self.captures(), [expected])
        self.assertEqual(self.owner.asked - watched, 2)


class SlowClipboardTest(ClipboardOwnerTest):
    def test_an_owner_offering_its_text_only_as_utf8_plain_text_is_read(self):
        text = "na\u00efve caf\u00e9 \u2014 \u65e5\u672c"
        self.owner = SlowClipboardOwner(text, 0, ["text/plain;charset=utf-8"])
        press(SHORTCUT)
        self.assertTrue(wait_until(self.captures), "no capture arrived")
        self.assertEqual(self.captures(), [{"text": text, "sourceUrl": None}])

    def test_a_clipboard_whose_owner_did_not_change_is_not_read_again(self):
        self.owner = SlowClipboardOwner("resting text", 0)
        # The new owner's notice brings one read into the tray's history ...
        self.assertTrue(wait_until(lambda: self.menu.labels()[0] == "resting text"), self.menu.labels())
        asked = self.owner.asked
        self.assertGreaterEqual(asked, 1)
        # ... and no more while nothing changes (reading every second would ask about five times;
        # one more read is allowed for a notice that came while the first was on its way).
        time.sleep(5)
        self.assertLessEqual(self.owner.asked - asked, 1)
        # A capture still reads the clipboard at once.
        press(SHORTCUT)
        self.assertTrue(wait_until(self.captures), "no capture")
        self.assertEqual(self.captures(), [{"text": "resting text", "sourceUrl": None}])

    def test_an_owner_that_never_answers_leaves_the_program_responsive(self):
        self.owner = SlowClipboardOwner("never delivered", -1)
        self.press_twice_click_the_tray_and_press_five_times()

        # While the reads wait, the page's commands and later starts are answered.
        self.assertEqual(self.driver.invoke("get_capture_shortcut"), ["ok", "CmdOrCtrl+Shift+V"])
        self.assert_answers_a_second_start()
        # Past the read's time limit it gives up, and the panel says the clipboard gave no text:
        # once per read that no trigger joined (how the triggers spread over the reads is the
        # machine's speed; the held test above pins the joining down).
        unreadable = {"text": "", "sourceUrl": None, "unreadable": True}
        self.assertTrue(wait_until(self.captures), "the panel never said the clipboard was unreadable")
        self.assertIsNotNone(visible_panel(), "the capture panel is not visible")
        self.assertNotIn("never delivered", self.menu.labels())

        # Another program takes the clipboard over: the next press reads it, even while the
        # watcher or an earlier capture still waits on the silent owner. A press during a read
        # joins it, so once the new text is shown no read of the silent owner is left to answer.
        copy("after the silence")
        press(SHORTCUT)
        after = {"text": "after the silence", "sourceUrl": None}
        self.assertTrue(wait_until(lambda: after in self.captures()), self.captures())
        captures = self.captures()
        self.assertEqual(captures[-1], after, captures)
        self.assertTrue(all(c == unreadable for c in captures[:-1]), captures)

    def hold_the_watchers_transfer(self) -> HeldClipboardOwner:
        """A 5 MB owner that serves one requestor at a time and holds its transfer to the clipboard
        watcher (which reads each new owner for the tray) after 256 KB: the watcher has read the
        beginning, and the rest of the transfer is still to run out."""
        owner = HeldClipboardOwner(self.home.path, 5_000_000, 256 * 1024, one_at_a_time=True)
        self.addCleanup(owner.stop)
        self.assertTrue(wait_until(lambda: "held" in owner.said), owner.said)
        self.assertTrue(wait_until(lambda: self.menu.labels()[0].startswith("first word")), self.menu.labels())
        return owner

    def test_a_capture_while_the_owner_still_hands_the_watcher_a_large_text_shows_its_beginning(self):
        owner = self.hold_the_watchers_transfer()
        press(SHORTCUT)
        # A read of its own would wait behind the watcher's transfer and give up: "unreadable".
        self.assertTrue(wait_until(self.captures), "no capture arrived")
        captures = self.captures()
        self.assertEqual(len(captures), 1, captures)
        self.assertTrue(captures[0].get("shortened"), captures[0])
        shown = captures[0]["text"]
        self.assertTrue(shown.startswith("first word word ") and 450 <= len(shown) <= 500, (len(shown), shown[:40]))
        self.assertTrue(wait_until(lambda: self.driver.run(SHORTENED_NOTICE)), "the panel did not say it shortened the text")
        self.assertNotIn("waiting", owner.said)
        # Released, the owner hands the watcher the rest, and every transfer it began ends.
        owner.release()
        self.assertTrue(wait_until(lambda: owner.said.count("finished") == owner.said.count("asked")), owner.said)

    def test_a_new_text_from_the_same_owner_or_another_program_is_read_afresh(self):
        for take_over in ("the same window", "another program"):
            with self.subTest(take_over):
                owner = self.hold_the_watchers_transfer()
                captured = len(self.captures())
                new_text = f"copied by {take_over}"
                if take_over == "the same window":
                    owner.take(new_text)
                else:
                    copy(new_text)
                # The watcher reads the new text for the tray at once: not the beginning of the old
                # one it read, which it would otherwise keep until the old transfer's reader is gone.
                wait_until(lambda: self.menu.labels()[0] == new_text or "gone" in owner.said)
                self.assertEqual(self.menu.labels()[0], new_text)
                self.assertNotIn("gone", owner.said)
                # So does a capture.
                press(SHORTCUT)
                self.assertTrue(wait_until(lambda: self.captures()[captured:]), "no capture arrived")
                self.assertEqual(self.captures()[captured:], [{"text": new_text, "sourceUrl": None}])
                owner.stop()

if __name__ == "__main__":
    unittest.main()
