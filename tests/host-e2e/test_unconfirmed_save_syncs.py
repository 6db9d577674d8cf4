"""A save in the capture panel that the failing service could not confirm reaches it by itself.

On the real program the stand-in answers both sends of a save with 503, so the panel says the
word "will sync automatically" (that the device is offline, where the test machine reports no
network, or that the save could not be confirmed); the learner then closes the panel,
whose window hides. Once the service answers again the word reaches it, stored once, with
nothing more done: no capture, no focus, no other page, no restart.

The learner signs in through the test browser; the panel's page is driven with WebKitWebDriver
in the host's automation test mode.
"""
import unittest

from capture_page import CLICK_PANEL_BUTTON, PANEL_TEXT, look_up_captured_word, open_capture_page, visible_panel_window
from driven_program import DrivenProgramWithStandInTest
from harness import BINARY, page_state, wait_until
from signed_in import PASSWORD
from stand_in import access_token, made_up_word, service_request

SAVES = "/v1/vocabularies"
KEPT = "will sync automatically"
# The longest pause between two tries of the offline queue, and room for the try itself.
RETRY_ROUND = 90


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class UnconfirmedSaveSyncsTest(DrivenProgramWithStandInTest):
    email = "ada@quillo.test"

    def test_a_save_kept_for_later_reaches_the_service_once_it_answers_again(self):
        self.start_signed_in()
        open_capture_page(self.driver)
        word = made_up_word()
        look_up_captured_word(self.driver, f"The {word} drifted past the harbour wall.", word)

        self.add_fault({"pathPrefix": SAVES, "method": "POST", "mode": "error", "status": 503})
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_PANEL_BUTTON, "SAVE TO QUILLO"), interval=0.2))
        self.assertTrue(wait_until(lambda: KEPT in self.driver.run(PANEL_TEXT), interval=0.2),
                        f"the save was not kept for later: {page_state(self.driver)}")
        self.assertTrue(self.driver.run(CLICK_PANEL_BUTTON, "Close"))
        self.assertTrue(wait_until(lambda: visible_panel_window() is None), "the panel never hid")

        self.lift_faults(SAVES)
        token = access_token(self.email, PASSWORD)

        def saved():
            return service_request("GET", f"/v1/user-vocabularies?vocabularyId=voc-{word}&limit=100", token)["data"]

        self.assertTrue(wait_until(lambda: len(saved()) >= 1, RETRY_ROUND, 0.5),
                        "the kept save never reached the service")
        self.assertEqual(len(saved()), 1)


if __name__ == "__main__":
    unittest.main()
