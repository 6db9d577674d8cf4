"""Page scripts (for WebDriver's run_async) that read the client's offline queue database in the
page's IndexedDB."""

import hashlib

QUEUE_DATABASE = "quillo-offline"
# WebKit keeps each IndexedDB database of an origin in a folder named by the SHA-256 of its name
# (the pages keep the device's session in a database of their own beside the queues').
QUEUE_DATABASE_FOLDER = hashlib.sha256(QUEUE_DATABASE.encode()).hexdigest().upper()

QUEUE_STORES = ["moved-entries", "pending-attempts", "pending-completions", "pending-preferences", "pending-vocabularies"]
# The stores of the client's queue database, or an error's name; [] while there is none. A
# database the page has not made yet is not opened here: an open that makes it, even one that
# gives up at once, can leave the page's own open of it waiting, and this probe behind that.
DATABASE_STORES = """
indexedDB.databases().then((databases) => {
  if (!databases.some((database) => database.name === 'quillo-offline')) return done([]);
  const request = indexedDB.open('quillo-offline');
  request.onupgradeneeded = () => request.transaction.abort();
  request.onerror = () => done(request.error && request.error.name === 'AbortError' ? [] : String(request.error));
  request.onsuccess = () => {
    const db = request.result;
    const names = [...db.objectStoreNames].sort();
    db.close();
    done(names);
  };
}, (error) => done(String(error)));
"""
# How many entries the client's offline queues still hold.
QUEUED = """
const request = indexedDB.open('quillo-offline');
request.onupgradeneeded = () => request.transaction.abort();
request.onerror = () => done(request.error && request.error.name === 'AbortError' ? 0 : String(request.error));
request.onsuccess = () => {
  const db = request.result;
  const stores = ['pending-vocabularies', 'pending-attempts', 'pending-completions'];
  const tx = db.transaction(stores);
  let total = 0;
  for (const name of stores) tx.objectStore(name).count().onsuccess = (event) => { total += event.target.result; };
  tx.oncomplete = () => { db.close(); done(total); };
  tx.onerror = () => done(String(tx.error));
};
"""
# The saved words waiting in the client's offline queue, as [learner, lemma] pairs.
QUEUED_WORDS = """
const request = indexedDB.open('quillo-offline');
request.onupgradeneeded = () => request.transaction.abort();
request.onerror = () => done(request.error && request.error.name === 'AbortError' ? [] : String(request.error));
request.onsuccess = () => {
  const db = request.result;
  const read = db.transaction('pending-vocabularies').objectStore('pending-vocabularies').getAll();
  read.onsuccess = () => { db.close(); done(read.result.map(({ value }) => [value.userId, value.payload.lemma])); };
  read.onerror = () => { db.close(); done(String(read.error)); };
};
"""
