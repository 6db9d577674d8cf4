"""Large copies in a row while the program's clipboard watcher reads each new owner, with owners
that serve one requestor at a time (as xclip does) and log each transfer.

The program reads only the beginning of a text it needs and lets the rest of a large transfer
run to its end at once; it never leaves an owner in mid-answer, not even one that is slow to
answer or to hand over its pieces (xclip, left so, serves nobody ever again, and one whose
requestor vanishes before it answers ends with the clipboard's text). Another program's read of
the clipboard is answered, and every press of the capture shortcut ends in the panel: with the
text, or saying that the clipboard gave none.
"""
import subprocess
import unittest

from capture_page import HeldClipboardOwner, open_capture_page, press, visible_panel
from harness import copy, wait_until
from tray_bus import DrivenProgramWithTrayTest

SHORTCUT = "ctrl+shift+v"
SIZE = 5_000_000
PIECE = 1024 * 1024  # as xclip hands a large text over
UNREADABLE = {"text": "", "sourceUrl": None, "unreadable": True}
# Another program's read of the whole text. The owner serves it after whatever transfer to the
# program is on its way, so it waits as long as that transfer runs: a transfer left in mid-answer
# makes it wait for good, one let run out slowly for as long as the program lets it.
OTHER_READER_LIMIT = 10


class LargeCopiesTest(DrivenProgramWithTrayTest):
    def setUp(self):
        super().setUp()
        self.assertTrue(wait_until(self.menu.labels), "no first tray menu")
        open_capture_page(self.driver)

    def captures(self):
        return self.driver.run("return window.__captures")

    def owner(self, first_word: str, **options) -> HeldClipboardOwner:
        owner = HeldClipboardOwner(self.home.path, first_word=first_word, one_at_a_time=True, **options)
        self.addCleanup(owner.stop)
        return owner

    def press_and_take_the_capture(self) -> dict:
        """Presses the shortcut and answers the capture it ends in, with the panel shown."""
        before = len(self.captures())
        press(SHORTCUT)
        self.assertTrue(wait_until(lambda: len(self.captures()) > before), "a press ended in no panel")
        self.assertIsNotNone(visible_panel(), "the capture panel is not visible")
        return self.captures()[before]

    def assert_text_of(self, capture: dict, first_word: str) -> None:
        self.assertTrue(capture.get("shortened"), capture)
        self.assertTrue(capture["text"].startswith(f"{first_word} word word "), capture["text"][:40])

    def assert_every_transfer_ends(self, owner: HeldClipboardOwner) -> None:
        self.assertTrue(wait_until(lambda: owner.said.count("finished") == owner.said.count("asked")), owner.said)
        self.assertNotIn("abandoned", owner.said)

    def read_as_another_program(self) -> subprocess.Popen:
        return subprocess.Popen(["xclip", "-o", "-selection", "clipboard"], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)

    def assert_answered(self, reader: subprocess.Popen, first_word: str) -> None:
        try:
            text, _ = reader.communicate(timeout=OTHER_READER_LIMIT)
        except subprocess.TimeoutExpired:
            reader.kill()
            reader.communicate()
            self.fail(f"another program's read of the clipboard got no answer in {OTHER_READER_LIMIT} s")
        self.assertEqual(len(text), SIZE)
        self.assertTrue(text.startswith(f"{first_word} word ".encode()), text[:40])

    def test_several_large_copies_in_a_row(self):
        copy("before the large copies")
        self.assertTrue(wait_until(lambda: self.menu.labels()[0] == "before the large copies"), self.menu.labels())
        previous = None
        for number in range(4):
            first_word = f"copy{number}"
            # Every other owner is slow: it holds its first transfer (the watcher's, which reads
            # each new owner for the tray) before the first piece, until told to go on.
            slow = number % 2 == 0
            with self.subTest(first_word, slow=slow):
                owner = self.owner(first_word, size=SIZE, hold_after=0 if slow else SIZE, piece=PIECE)
                if slow:
                    self.assertTrue(wait_until(lambda: "held" in owner.said), owner.said)
                    # The press waits on the watcher's read rather than behind it, which the
                    # owner has not answered: the panel says the clipboard gave no text.
                    self.assertEqual(self.press_and_take_the_capture(), UNREADABLE)
                    # Unanswered for the whole read limit, the owner is asked once more (in case
                    # it dropped the request), which waits its turn; the first stays open.
                    self.assertTrue(wait_until(lambda: "waiting" in owner.said), owner.said)
                    reader = self.read_as_another_program()
                    owner.release()
                else:
                    # Another program reads as the watcher does: one waits for the other.
                    reader = self.read_as_another_program()
                    capture = self.press_and_take_the_capture()
                    if capture != UNREADABLE:
                        self.assert_text_of(capture, first_word)
                self.assert_answered(reader, first_word)
                self.assertTrue(wait_until(lambda: self.menu.labels()[0].startswith(f"{first_word} word ")),
                                self.menu.labels())
                self.assert_text_of(self.press_and_take_the_capture(), first_word)
                self.assert_every_transfer_ends(owner)
                if previous:
                    self.assert_every_transfer_ends(previous)
                    previous.stop()
                previous = owner

    def test_an_owner_slower_than_the_read_limit_is_not_given_up(self):
        # An owner that answers each request only when told to, in turn, as a busy one does.
        owner = self.owner("slow", size=2000, hold_after=2000, told=True)
        self.assertTrue(wait_until(lambda: "waiting" in owner.said), "the watcher did not ask the new owner")
        # Unanswered within the read limit: a message. The program then asks the owner once more,
        # in case it dropped the request, but keeps the first one open.
        self.assertEqual(self.press_and_take_the_capture(), UNREADABLE)
        self.assertTrue(wait_until(lambda: owner.said.count("waiting") >= 2), owner.said)
        # The owner answers the first request, the watcher's, long after its time limit: the answer
        # reaches the tray, and the next press takes it rather than asking behind the other request.
        owner.answer_one()
        self.assertTrue(wait_until(lambda: self.menu.labels()[0].startswith("slow word ")), self.menu.labels())
        capture = self.press_and_take_the_capture()
        self.assertTrue(capture["text"].startswith("slow word word"), capture)
        self.assertEqual(owner.said.count("waiting"), 2, owner.said)
        owner.release()

    def test_pieces_that_are_not_text_end_in_the_message_and_the_transfer_is_finished(self):
        # Pieces of 32-bit items, small enough to be read whole: nothing in them is text, and
        # none is the empty piece that ends a transfer.
        owner = HeldClipboardOwner(self.home.path, size=20_000, hold_after=20_000, piece=4096, wide=True)
        self.addCleanup(owner.stop)
        self.assertTrue(wait_until(lambda: "asked" in owner.said), "the watcher did not read the new owner")
        self.assertEqual(self.press_and_take_the_capture(), UNREADABLE)
        self.assert_every_transfer_ends(owner)


if __name__ == "__main__":
    unittest.main()
