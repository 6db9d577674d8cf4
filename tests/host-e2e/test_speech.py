"""Speech in the real program. The host's web view (WebKitGTK) speaks through its built-in
Flite engine, whose only voices are English (en-US). An English dialogue plays every turn to
the end and is marked heard, and the pronunciation voice list offers the voices by name; a
dialogue in German, which no voice speaks, shows the transcript to read with the play button
off, is never marked heard, and the voice list says there is no voice for it."""
import unittest

from harness import BINARY, WebDriver, page_state, wait_for, wait_until
from signed_in import CLICK_ENABLED, PASSWORD, sign_in, signing_in_home
from stand_in import StandIn, access_token, service_request

EMAIL = "talk@quillo.test"
PLAY = 'button[aria-label="Play"]'
UNSPOKEN = "No voice installed for this language - you can still read it."
NO_VOICE_FOR_LANGUAGE = "This device has no voice for that language yet."
TEXT = "return document.body.innerText;"
PILL = "const el = document.querySelector('[data-testid=\"voice-picker\"] button'); return el ? [el.textContent, el.disabled] : null;"
VOICE_ROWS = "return [...document.querySelectorAll('[role=\"radiogroup\"] [role=\"radio\"]')].map((e) => e.getAttribute('aria-label'));"
# Notes, from now on, every turn the player shows and whether it showed itself playing: a turn
# spoken in a moment falls between two looks of a polling test.
WATCH_PLAYER = """
window.__player = { turns: [], playing: false };
const note = () => {
  const turn = /Turn (\\d+) of \\d+/.exec(document.body.innerText);
  if (turn && window.__player.turns.at(-1) !== turn[1]) window.__player.turns.push(turn[1]);
  if (document.querySelector('button[aria-label="Pause"]')) window.__player.playing = true;
};
new MutationObserver(note).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
note();
return true;
"""
PLAYER_SEEN = "return window.__player;"
CLICK_TEXT = (
    "const el = [...document.querySelectorAll(arguments[0])].find((e) => e.textContent.includes(arguments[1]));"
    "if (!el) return false; el.click(); return true;"
)


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class SpeechInTheHost(unittest.TestCase):
    def setUp(self):
        self.service = StandIn()
        self.addCleanup(self.service.stop)
        self.token = access_token(EMAIL, PASSWORD)

    def open(self, language):
        # The learner's dialogue is written in the language they learn.
        service_request("PATCH", "/v1/preferences", self.token, {"targetLanguage": language})
        home = signing_in_home(EMAIL)
        self.addCleanup(home.cleanup)
        self.driver = WebDriver(home, )
        self.addCleanup(self.driver.close)
        sign_in(self.driver, home)

    def heard(self):
        return service_request("GET", "/v1/dialogues/dlg-cafe", self.token)["data"]["heardCount"]

    def open_dialogue(self):
        self.driver.run("window.location.assign('/dialogue/dlg-cafe');")
        self.assertTrue(wait_for(self.driver, PLAY), page_state(self.driver))

    def open_voice_picker(self):
        self.driver.run("window.location.assign('/profile?sheet=learning');")
        self.assertTrue(wait_for(self.driver, '[data-testid="voice-picker"]'), page_state(self.driver))
        self.assertTrue(wait_until(lambda: self.driver.run(PILL)[0] != "Reading voices\u2026"))

    def play(self):
        self.driver.run(WATCH_PLAYER)
        self.assertTrue(wait_until(lambda: self.driver.run(CLICK_ENABLED, PLAY)), "the play button stayed off")
        self.assertTrue(wait_until(lambda: self.driver.run(PLAYER_SEEN)["playing"]), page_state(self.driver))

    def test_an_english_dialogue_can_be_played_and_the_voices_have_names(self):
        self.open("en")
        self.open_dialogue()
        self.play()
        self.assertNotIn(UNSPOKEN, self.driver.run(TEXT))

        self.open_voice_picker()
        self.assertEqual(self.driver.run(PILL), ["Automatic", False])
        self.assertTrue(self.driver.run(CLICK_TEXT, '[data-testid="voice-picker"] button', "Automatic"))
        self.assertTrue(wait_for(self.driver, '[role="radiogroup"]'), page_state(self.driver))
        # Flite's four voices are all en-US: the list keeps two of a language tag, by name.
        self.assertEqual(self.driver.run(VOICE_ROWS), ["Automatic", "awb", "kal"])
        self.assertTrue(self.driver.run(CLICK_TEXT, '[role="radiogroup"] > *', "kal"))
        self.assertTrue(wait_until(lambda: self.driver.run(PILL)[0] == "kal \u00b7 en-US"), self.driver.run(PILL))

    def test_an_english_dialogue_plays_every_turn_to_the_end_and_is_heard(self):
        self.open("en")
        before = self.heard()
        self.open_dialogue()
        self.play()
        self.assertTrue(wait_for(self.driver, PLAY), page_state(self.driver))
        self.assertEqual(self.driver.run(PLAYER_SEEN)["turns"], ["1", "2", "3", "4", "5"])
        self.assertTrue(wait_until(lambda: self.heard() == before + 1), self.heard())

    def test_a_german_dialogue_is_there_to_read_and_never_marked_heard(self):
        self.open("de")
        before = self.heard()
        self.open_dialogue()
        self.assertTrue(wait_until(lambda: UNSPOKEN in self.driver.run(TEXT)), page_state(self.driver))
        self.assertFalse(self.driver.run(CLICK_ENABLED, PLAY), "the play button is on without a German voice")
        self.assertEqual(self.heard(), before)

        self.open_voice_picker()
        self.assertEqual(self.driver.run(PILL), ["Automatic", True])
        self.assertIn(NO_VOICE_FOR_LANGUAGE, self.driver.run(TEXT))


if __name__ == "__main__":
    unittest.main()
