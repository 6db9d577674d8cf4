// Each window fetches at most 200 KB brotli before its first screen, counted from the production
// build in frontend-dist (make build). Byte counts of a build do not vary: this is a test, not a
// timing. The figures are printed for every window, passing or not.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { brotliSizer, firstLoad, largest, readManifest, staleDeferred, summary } from './firstLoad.mts';
import { BUDGET_BYTES, DEFERRED, WINDOWS } from './windows.mts';

const DIST = process.env.QUILLO_DIST ?? 'frontend-dist';
const manifest = readManifest(DIST);
const bytesOf = brotliSizer(DIST);

for (const window of WINDOWS) {
  test(`the ${window.name} fetches at most ${BUDGET_BYTES / 1000} KB brotli before its first screen`, () => {
    const load = firstLoad(manifest, window, DEFERRED, bytesOf);
    console.log(summary(load));
    assert.ok(
      load.total <= BUDGET_BYTES,
      `${summary(load)}: over the ${BUDGET_BYTES / 1000} KB budget by ${((load.total - BUDGET_BYTES) / 1000).toFixed(1)} KB; the largest files:\n${largest(load)}`,
    );
  });
}

test('every import the list calls deferred is still in the build', () => {
  assert.deepEqual(staleDeferred(manifest, DEFERRED), []);
});
