"""The offline queue works again after the program was killed while its database was being made.

On the real program a first start signs in, which makes the client create its offline queue
database. The moment the database file appears in the web data folder (and a few
milliseconds later), the program and all its web processes are frozen and killed: a kill
there can leave a database WebKit never opens again. Started again, the client must make it
anew: the words that an earlier version left in local storage move over and reach the
service, and the queue holds its stores. A file that is not a database at all is recovered
the same way.

The pages are driven with WebKitWebDriver in the host's automation test mode.
"""
import json
import sqlite3
import time
import unittest
from pathlib import Path

from capture_page import IDLE_PANEL, switch_to_capture_page
from driven_program import DrivenProgramWithStandInTest
from harness import APP_ID, BINARY, PATIENCE, wait_for, wait_until
from program_kill import app_processes, kill_program, process_names
from queue_database import DATABASE_STORES, QUEUE_DATABASE_FOLDER, QUEUE_STORES
from signed_in import PASSWORD, SHELL, store_session
from stand_in import access_token, learner_id, made_up_word, service_request

EMAIL = "ada@quillo.test"
LEGACY_WORDS_KEY = "@quillo/pending-vocabularies"
# Makes the queue database, empty, at the place the client's own open will look for it.
MAKE_EMPTY_DATABASE = """
const request = indexedDB.open('quillo-offline', 1);
request.onsuccess = () => { request.result.close(); done('made'); };
request.onerror = () => done(String(request.error));
"""
NOTICE = "return document.querySelector('[data-testid=\"offline-storage-notice\"]')?.textContent ?? null;"


def read_unless_gone(path: Path) -> bytes:
    """The file's bytes, or none if it went between listing and reading (SQLite's journal comes and goes)."""
    try:
        return path.read_bytes()
    except FileNotFoundError:
        return b""


def legacy_entry(word: str, index: int, learner: str) -> dict:
    """A word save of `learner` as an earlier version queued it in local storage."""
    return {
        "id": f"{1700000000000 + index}-{word[-8:]}",
        "payload": {"language": "en", "lemma": word, "sourceText": f"The {word} was queued long ago.",
                    "captureSource": {"captureSurface": "desktop"}},
        "userId": learner,
        "queuedAt": 1700000000000 + index,
    }


@unittest.skipUnless(BINARY.exists(), "the host is not built")
class QueueDatabaseRecoveryTest(DrivenProgramWithStandInTest):
    service_env = {"ACCESS_TOKEN_TTL": "3600"}

    def setUp(self):
        super().setUp()
        self.token = access_token(EMAIL, PASSWORD)
        self.learner = learner_id(self.token)

    @property
    def web_data(self) -> Path:
        return self.home.path / "data" / APP_ID / "webview"

    def database_files(self) -> list[Path]:
        return list((self.web_data / "databases" / "indexeddb").glob(f"v1/*/{QUEUE_DATABASE_FOLDER}/IndexedDB.sqlite3"))

    def local_storage_holds(self, text: str) -> bool:
        """Whether the web view has written `text` into its local-storage files (as UTF-16 or UTF-8)."""
        folder = self.web_data / "localstorage"
        data = b"".join(read_unless_gone(path) for path in folder.glob("*.localstorage*")) if folder.exists() else b""
        return text.encode("utf-16-le") in data or text.encode() in data

    def kill_when_database_appears(self, legacy: list[dict], delay: float) -> str:
        """A first start whose sign-in makes the database; killed `delay` s after its file appears."""
        self.start_program()
        self.assertEqual(self.database_files(), [], "signed out, nothing should have made the queue database")
        marker = f"kill-marker-{time.monotonic_ns()}"
        store_session(self.driver, self.token)
        self.driver.run(
            "if (arguments[0]) localStorage.setItem(arguments[1], arguments[0]);"
            "localStorage.setItem('kill-marker', arguments[2]);",
            json.dumps(legacy) if legacy else "", LEGACY_WORDS_KEY, marker,
        )
        # What the next start must find has to be on disk before the kill.
        self.assertTrue(wait_until(lambda: self.local_storage_holds(marker), PATIENCE, 0.05),
                        "local storage was never written out")
        pids = app_processes(self.home)
        # The reload signs the page in, and its first queue operation makes the database.
        self.driver.run("setTimeout(() => location.reload(), 0);")
        self.assertTrue(wait_until(self.database_files, PATIENCE, 0.0005), "the queue database never appeared")
        appeared = time.monotonic()
        while time.monotonic() - appeared < delay:
            pass
        # A web process the reload started after the list was taken goes too.
        killed_after = kill_program(self.home, pids) - appeared
        self.end_killed_program()
        return f"killed {process_names(pids)} {killed_after * 1000:.1f} ms after the file appeared; {self.file_state()}"

    def file_state(self) -> str:
        """What the killed start left in the database file, as far as SQLite can read it."""
        files = self.database_files()
        if not files:
            return "no database file"
        try:
            with sqlite3.connect(f"file:{files[0]}?mode=ro", uri=True) as db:
                tables = [row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
                stores = db.execute("SELECT COUNT(*) FROM ObjectStoreInfo").fetchone()[0] if "ObjectStoreInfo" in tables else None
            return f"tables {tables}, object stores {stores}"
        except sqlite3.Error as error:
            return f"unreadable: {error}"

    def assert_recovered(self, words: list[str], context: str) -> None:
        """The next start: the database holds its stores, the old words reached the service once."""
        self.start_program()
        self.assertTrue(wait_for(self.driver, SHELL), f"not signed in after the restart ({context})")
        stores = wait_until(lambda: (lambda names: names if names == QUEUE_STORES else None)(self.driver.run_async(DATABASE_STORES)),
                            PATIENCE, 0.5)
        self.assertEqual(stores, QUEUE_STORES, f"{self.driver.run_async(DATABASE_STORES)} ({context})")

        def saved(word: str) -> int:
            return len(service_request("GET", f"/v1/user-vocabularies?vocabularyId=voc-{word}&limit=100", self.token)["data"])

        for word in words:
            self.assertTrue(wait_until(lambda: saved(word) >= 1, PATIENCE, 0.5), f"{word} never reached the service ({context})")
        self.assertTrue(wait_until(lambda: self.driver.run("return localStorage.getItem(arguments[0]);", LEGACY_WORDS_KEY) is None,
                                   PATIENCE, 0.2), f"the old queue was not moved ({context})")
        self.assertEqual([saved(word) for word in words], [1] * len(words), context)
        self.assertIsNone(self.driver.run(NOTICE), context)

    def end_run(self) -> None:
        """Ends the program and its HOME; the next run starts in a new one."""
        self.end_driver()
        self.home.cleanup()
        self.home = self.new_home()

    def test_a_kill_while_the_database_is_made_recovers_on_the_next_start(self):
        # A few moments around the file's appearance, with and without old entries to move.
        for legacy_count, delay in [(3, 0.0), (3, 0.005), (3, 0.010), (3, 0.020), (0, 0.0), (0, 0.010)]:
            words = [made_up_word() for _ in range(legacy_count)]
            with self.subTest(old_entries=legacy_count, delay_ms=delay * 1000):
                context = self.kill_when_database_appears([legacy_entry(word, i, self.learner) for i, word in enumerate(words)], delay)
                print(context, flush=True)
                self.assert_recovered(words, context)
            self.end_run()

    def test_a_database_file_that_is_not_a_database_is_made_again(self):
        # The file is put in place while the program is signed out, so no start of the client has
        # opened it, or moved the old words, before it is spoilt. The capture panel's page starts
        # a few seconds after the main page: started once the token is stored, it would sign in,
        # make the database and move the old words itself.
        words = [made_up_word() for _ in range(2)]
        self.start_program()
        main = switch_to_capture_page(self.driver)
        self.assertTrue(wait_for(self.driver, IDLE_PANEL, 0), "the capture panel's page never started")
        self.driver.command("POST", "/window", {"handle": main})
        self.assertEqual(self.driver.run_async(MAKE_EMPTY_DATABASE), "made")
        self.assertTrue(wait_until(self.database_files, PATIENCE, 0.05), "the database file never appeared")
        marker = f"kill-marker-{time.monotonic_ns()}"
        # The token alone, without the time a sign-in saves with it: the panel's page, already
        # started, stays signed out and leaves the old words and the spoilt file alone.
        self.driver.run(
            "localStorage.setItem('quillo_access_token', arguments[0]);"
            "localStorage.setItem(arguments[1], arguments[2]);"
            "localStorage.setItem('kill-marker', arguments[3]);",
            self.token, LEGACY_WORDS_KEY, json.dumps([legacy_entry(word, i, self.learner) for i, word in enumerate(words)]), marker,
        )
        self.assertTrue(wait_until(lambda: self.local_storage_holds(marker), PATIENCE, 0.05),
                        "local storage was never written out")
        kill_program(self.home)
        self.end_killed_program()
        for path in self.database_files()[0].parent.iterdir():
            path.write_bytes(b"\x00not a database\x00" * 64 if path.name == "IndexedDB.sqlite3" else b"")
        self.assert_recovered(words, "a database file overwritten before the first signed-in start")


if __name__ == "__main__":
    unittest.main()
