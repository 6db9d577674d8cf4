"""The host's native dialogs belong to the window that asked for them: a message dialog and
the save dialog are transient for the main window and open centred over it, not in a corner
of the screen; a message dialog is modal for it, shows the page's own button labels, and
answers a dialog closed without a choice apart from its cancel button.

WebKitWebDriver drives the page (the program's automation test mode); xprop reads what each
dialog tells the window manager, AT-SPI what it shows."""
import subprocess
import threading
import unittest

from driven_program import DrivenProgramTest
from harness import BINARY, WebDriver, join_accessibility_bus, transient_for, visible_windows, wait_until, window_box
from screen_reader import accessibility_tree, walk


def centre(box):
    x, y, width, height = box
    return x + width / 2, y + height / 2


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class DialogsOverTheirWindow(DrivenProgramTest):
    def start(self):
        self.driver = WebDriver(self.home)
        # A dialog's call waits for the dialog to be answered.
        self.driver.command("POST", "/timeouts", {"script": 120_000})
        main = wait_until(lambda: [w for pid in self.home.processes() for w in visible_windows(pid=pid)])
        self.assertTrue(main, "the main window did not appear")
        self.main = main[0]

    def open_and_check(self, command, args, check_dialog=lambda dialog: None):
        self.start()
        before = set(visible_windows(".*"))
        outcome = []
        call = threading.Thread(target=lambda: outcome.append(self.driver.invoke(command, args, timeout=120)))
        call.start()
        self.addCleanup(call.join, 30)
        # The file chooser maps helper windows of its own (completion popups) next to the
        # dialog, and those belong to no window: the dialog is the new window that says whose it is.
        def owned_new_windows():
            new = sorted(set(visible_windows(".*")) - before)
            return [(window, transient_for(window)) for window in new if transient_for(window) is not None]

        owned = wait_until(owned_new_windows)
        self.assertTrue(owned, ("no dialog appeared that names its window", sorted(set(visible_windows(".*")) - before)))
        dialog = [owned[0][0]]
        self.assertEqual(owned[0][1], int(self.main))
        # Centred over the main window (within a few pixels of rounding and decorations).
        (dx, dy), (mx, my) = centre(window_box(dialog[0])), centre(window_box(self.main))
        self.assertLess(abs(dx - mx), 4, (window_box(dialog[0]), window_box(self.main)))
        self.assertLess(abs(dy - my), 40, (window_box(dialog[0]), window_box(self.main)))
        check_dialog(dialog[0])
        subprocess.run(["xdotool", "windowfocus", "--sync", dialog[0]], check=True)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "Escape"], check=True)
        call.join(120)
        return outcome

    def buttons_shown(self) -> list[str]:
        """The names of the push buttons on screen in the program's windows, as AT-SPI reads them
        (the host's own not-responding notice keeps a hidden "Wait" of its own)."""
        applications, _ = accessibility_tree(self.home.processes())
        return sorted(node["name"] for application in applications for node in walk(application)
                      if node["role"] == "push button" and node["showing"] and node["name"] in ("Wait", "Sign out now", "Yes", "No"))

    def test_a_message_dialog_opens_over_the_main_window(self):
        # The dialog's buttons are read as assistive technology reads them.
        join_accessibility_bus(self.home)

        def modal(dialog):
            # Modal for its window: while the question is open the page under it takes no input,
            # so a second press of the button that asked cannot open a second question.
            state = subprocess.run(["xprop", "-id", dialog, "_NET_WM_STATE"], capture_output=True, text=True).stdout
            self.assertIn("_NET_WM_STATE_MODAL", state)
            # Its buttons say what each one does, in the page's words, not "Yes" and "No".
            shown = wait_until(self.buttons_shown)
            self.assertEqual(shown, ["Sign out now", "Wait"])

        # The question as the page asks it, with its own button labels; Escape chooses neither
        # button, and the answer says so (null), apart from the cancel button's false.
        outcome = self.open_and_check(
            "plugin:dialog|message",
            {
                "message": "Wait until all 2 are sent, then sign out?",
                "title": "Not sent yet",
                "buttons": "YesNo",
                "okLabel": "Wait",
                "cancelLabel": "Sign out now",
            },
            modal,
        )
        self.assertEqual(outcome, [["ok", None]])

    def test_the_save_dialog_opens_over_the_main_window(self):
        outcome = self.open_and_check(
            "save_export_file", {"suggestedName": "words.csv", "contents": "a,b\n"}
        )
        self.assertEqual(outcome, [["ok", False]])


if __name__ == "__main__":
    unittest.main()
