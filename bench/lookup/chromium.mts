// The look-up timing in Chromium: the built client's capture panel (a fake desktop bridge
// labelled "capture") against the stand-in at 127.0.0.1:8787, served by `vite preview`.
// Prints one JSON line: {"subject", "runs"}. run.sh starts the servers and summarises.
// usage: tsx bench/lookup/chromium.mts RUNS
import { readFileSync } from 'node:fs';
import { chromium, type Page } from 'playwright-core';
import { login } from '../../dev-service/test/support/login.ts';
import { installFakeDesktopHost } from '../../tests/client-e2e/fixtures/fake-desktop-host.ts';

const SERVICE = 'http://127.0.0.1:8787';
const CLIENT = 'http://127.0.0.1:4173';
const runs = Number(process.argv[2] ?? 30);

interface Bench {
  expect: string;
  click: (name: string) => boolean;
  next: () => unknown;
}

function freshWord(): string {
  return `zy${Array.from({ length: 8 }, () => String.fromCharCode(97 + Math.floor(Math.random() * 26))).join('')}`;
}

async function press(page: Page, name: string): Promise<void> {
  await page.waitForFunction((button) => (window as unknown as { __lookupBench: Bench }).__lookupBench.click(button), name);
}

const tokens = await login({ issuer: `${SERVICE}/realms/quillo`, email: 'ada@quillo.test', password: 'quillo-test' });
// Only the examples section: the final analysis is the first to fill it, so its render is visible.
await fetch(`${SERVICE}/v1/preferences`, {
  method: 'PATCH',
  headers: { authorization: `Bearer ${tokens.access_token}`, 'content-type': 'application/json' },
  body: JSON.stringify({ lookupSections: ['examples'] }),
});

const browser = await chromium.launch({
  executablePath: process.env.QUILLO_CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--no-first-run'],
});
try {
  const context = await browser.newContext({ viewport: { width: 680, height: 420 } });
  await context.addInitScript((token) => localStorage.setItem('quillo_access_token', token), tokens.access_token);
  const page = await context.newPage();
  // tsx keeps function names with a `__name` helper that the page does not have.
  await page.addInitScript({ content: 'globalThis.__name = globalThis.__name || ((target) => target);' });
  await page.addInitScript(installFakeDesktopHost, { label: 'capture' });
  await page.addInitScript({ content: readFileSync(new URL('./instrument.js', import.meta.url), 'utf8') });
  await page.goto(`${CLIENT}/capture`);
  await page.waitForFunction(() => (window.__FAKE_DESKTOP_HOST__?.listenerCount('clipboard-capture') ?? 0) > 0);

  const results: unknown[] = [];
  // The first look-up warms the page (code paths, fonts) and is not counted.
  for (let i = 0; i <= runs; i += 1) {
    const word = freshWord();
    const text = `Nobody had seen the ${word} before that long winter.`;
    await page.evaluate((payload) => window.__FAKE_DESKTOP_HOST__?.emit('clipboard-capture', payload), { text, sourceUrl: null });
    await page.evaluate((expected) => {
      (window as unknown as { __lookupBench: Bench }).__lookupBench.expect = expected;
    }, text);
    await press(page, word);
    await press(page, 'LOOK UP');
    const run = await page.waitForFunction(() => (window as unknown as { __lookupBench: Bench }).__lookupBench.next());
    if (i > 0) results.push(await run.jsonValue());
  }
  console.log(JSON.stringify({ subject: 'Chromium', runs: results }));
} finally {
  await browser.close();
}
