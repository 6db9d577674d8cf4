// The collection's word list in Chromium: the built client's vocabulary tab (1280 x 832) with
// the stand-in's 10,000-word learner, served by `vite preview`. Prints one JSON line.
// usage: tsx bench/collection/chromium.mts SEARCHES
import { readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { login } from '../../dev-service/test/support/login.ts';

const SERVICE = 'http://127.0.0.1:8787';
const CLIENT = 'http://127.0.0.1:4173';
const searches = Number(process.argv[2] ?? 20);
// Narrow and wide searches, and the pixels scrolled per frame: the same for both runs.
const plan = JSON.parse(readFileSync(new URL('./plan.json', import.meta.url), 'utf8')) as { searchTexts: string[]; scrollStepPx: number };

interface Bench {
  loadAll: () => Promise<unknown>;
  search: (text: string) => Promise<{ ms: number; shown: number }>;
  scrollFrames: (step: number) => Promise<number[]>;
}

const tokens = await login({ issuer: `${SERVICE}/realms/quillo`, email: 'collector@quillo.test', password: 'quillo-test' });
const browser = await chromium.launch({
  executablePath: process.env.QUILLO_CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--no-first-run'],
});
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 832 } });
  await context.addInitScript((token) => localStorage.setItem('quillo_access_token', token), tokens.access_token);
  const page = await context.newPage();
  await page.addInitScript({ content: 'globalThis.__name = globalThis.__name || ((target) => target);' });
  await page.addInitScript({ content: readFileSync(new URL('./instrument.js', import.meta.url), 'utf8') });
  await page.goto(`${CLIENT}/vocabularys`);
  await page.waitForSelector('[data-row-id]', { timeout: 60_000 });
  page.setDefaultTimeout(0);
  const load = await page.evaluate(() => (window as unknown as { __collectionBench: Bench }).__collectionBench.loadAll());
  const results: unknown[] = [];
  for (let i = 0; i < searches; i += 1) {
    const text = plan.searchTexts[i % plan.searchTexts.length] ?? '';
    results.push(await page.evaluate((query) => (window as unknown as { __collectionBench: Bench }).__collectionBench.search(query), text));
    results.push(await page.evaluate(() => (window as unknown as { __collectionBench: Bench }).__collectionBench.search('')));
  }
  const frames = await page.evaluate((step) => (window as unknown as { __collectionBench: Bench }).__collectionBench.scrollFrames(step), plan.scrollStepPx);
  console.log(JSON.stringify({ subject: 'Chromium', load, searches: results, frames }));
} finally {
  await browser.close();
}
