// The collection's word list in Chromium: the built client's vocabulary tab (1280 x 832) with
// the stand-in's 10,000-word learner, served by `vite preview`, then the reference page in the
// same browser. Prints one JSON line.
// usage: tsx bench/collection/chromium.mts SEARCHES REFERENCE_HTML [FIRST_ROWS_RUNS]
import { readFileSync } from 'node:fs';
import { chromium, type Page } from 'playwright-core';
import { login } from '../../dev-service/test/support/login.ts';

const SERVICE = 'http://127.0.0.1:8787';
const CLIENT = 'http://127.0.0.1:4173';
const searches = Number(process.argv[2] ?? 20);
const referenceHtml = readFileSync(process.argv[3] ?? '', 'utf8');
const firstRowsRuns = Number(process.argv[4] ?? 3);
// Narrow and wide searches, and the pixels scrolled per frame: the same for both runs.
const plan = JSON.parse(readFileSync(new URL('./plan.json', import.meta.url), 'utf8')) as { searchTexts: string[]; scrollStepPx: number };
const instrument = readFileSync(new URL('./instrument.js', import.meta.url), 'utf8');

/** Runs an expression over `window.__collectionBench` (instrument.js) and answers its value. */
const bench = (page: Page, expression: string) => page.evaluate(`window.__collectionBench.${expression}`);

/** Searches typed and emptied again, the idle frame interval and the scroll frames of the page's list. */
async function measureList(page: Page) {
  const results: unknown[] = [];
  for (let i = 0; i < searches; i += 1) {
    const text = plan.searchTexts[i % plan.searchTexts.length] ?? '';
    results.push(await bench(page, `search(${JSON.stringify(text)})`));
    results.push(await bench(page, "search('')"));
  }
  const frameInterval = await bench(page, 'frameInterval()');
  const frames = await bench(page, `scrollFrames(${plan.scrollStepPx})`);
  return { searches: results, frameInterval, frames };
}

const tokens = await login({ issuer: `${SERVICE}/realms/quillo`, email: 'collector@quillo.test', password: 'quillo-test' });
const browser = await chromium.launch({
  executablePath: process.env.QUILLO_CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--no-first-run'],
});
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 832 } });
  // With the refresh token the client renews its session as a learner's would (access tokens last 300 s).
  await context.addInitScript(
    ([access, refresh]) => {
      if (localStorage.getItem('quillo_access_token')) return;
      localStorage.setItem('quillo_access_token', access);
      if (refresh) localStorage.setItem('quillo_refresh_token', refresh);
    },
    [tokens.access_token, tokens.refresh_token ?? ''] as const,
  );
  await context.addInitScript({ content: 'globalThis.__name = globalThis.__name || ((target) => target);' });
  await context.addInitScript({ content: instrument });
  const firstRows: unknown[] = [];
  let page: Page | undefined;
  for (let run = 0; run < firstRowsRuns; run += 1) {
    await page?.close();
    page = await context.newPage();
    await page.goto(`${CLIENT}/vocabularys`);
    firstRows.push(await bench(page, 'firstRows()'));
  }
  if (!page) throw new Error('no run');
  page.setDefaultTimeout(0);
  await page.waitForSelector('[data-row-id]', { timeout: 60_000 });
  const load = await bench(page, 'loadAll()');
  const ours = await measureList(page);

  await page.goto('about:blank');
  await page.setContent(referenceHtml);
  await page.waitForSelector('[data-row-id]', { state: 'attached' });
  await page.evaluate(instrument);
  const reference = await measureList(page);
  console.log(JSON.stringify({ subject: 'Chromium', firstRows, load, ...ours, reference }));
} finally {
  await browser.close();
}
