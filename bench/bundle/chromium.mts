// The three windows' first screens in Chromium: the built client served by `vite preview`,
// the stand-in at 127.0.0.1:8787, a fake desktop bridge labelled "main" or "capture" (as
// the host's pages see it), a fresh browser context (cold cache) for every run.
// Prints one JSON line per window: {"engine", "window", "runs": [probe...]}.
// usage: tsx bench/bundle/chromium.mts RUNS
import { readFileSync } from 'node:fs';
import { chromium, type Browser } from 'playwright-core';
import { login } from '../../dev-service/test/support/login.ts';
import { installFakeDesktopHost } from '../../tests/client-e2e/fixtures/fake-desktop-host.ts';

const SERVICE = 'http://127.0.0.1:8787';
const CLIENT = 'http://127.0.0.1:4173';
const MARK = 'quillo:first-screen';
const SETTLE_MS = 3000;
const runs = Number(process.argv[2] ?? 5);
const probeSource = readFileSync(new URL('./probe.js', import.meta.url), 'utf8');

interface Scenario {
  window: string;
  label: 'main' | 'capture';
  signedIn: boolean;
  size: { width: number; height: number };
  /** What must be on the page when the mark is set, to be sure the right screen was measured. */
  screen: string;
  /** A capture the host holds for the page when it starts. */
  pending?: string;
  /**
   * Measure up to the frame that first shows this element instead of the client's own mark
   * (which a capture route sets before its text has come from the host).
   */
  until?: string;
}

const SHOWN_MARK = 'bench:shown';
const CAPTURED = 'The persistent rumour spread quickly through the quiet harbour town.';

const SCENARIOS: Scenario[] = [
  { window: 'main, signed out', label: 'main', signedIn: false, size: { width: 1280, height: 832 }, screen: '[data-testid="sign-in-card"]' },
  { window: 'main, on the tabs', label: 'main', signedIn: true, size: { width: 1280, height: 832 }, screen: '[data-testid="protected-shell"]' },
  { window: 'capture', label: 'capture', signedIn: true, size: { width: 680, height: 420 }, screen: '[data-window-kind="capture-panel"]' },
  {
    window: 'capture, a text waiting (until its words show)',
    label: 'capture',
    signedIn: true,
    size: { width: 680, height: 420 },
    screen: '[data-testid="capture-panel"]',
    pending: CAPTURED,
    until: '[data-testid="capture-panel"] button[aria-pressed]',
  },
];

/** Page script: sets `mark` in the animation frame after `selector` first matches. */
function markWhenShown([selector, mark]: [string, string]): void {
  const observer = new MutationObserver(() => {
    if (!document.querySelector(selector)) return;
    observer.disconnect();
    requestAnimationFrame(() => performance.mark(mark));
  });
  observer.observe(document, { subtree: true, childList: true });
}

async function measure(browser: Browser, scenario: Scenario, token: string): Promise<unknown> {
  const context = await browser.newContext({ viewport: scenario.size });
  try {
    if (scenario.signedIn) await context.addInitScript((value) => localStorage.setItem('quillo_access_token', value), token);
    const page = await context.newPage();
    // tsx keeps function names with a `__name` helper that the page does not have.
    await page.addInitScript({ content: 'globalThis.__name = globalThis.__name || ((target) => target);' });
    const answers = scenario.pending ? { take_pending_capture: { text: scenario.pending, sourceUrl: null } } : {};
    await page.addInitScript(installFakeDesktopHost, { label: scenario.label, answers });
    const mark = scenario.until ? SHOWN_MARK : MARK;
    if (scenario.until) await page.addInitScript(markWhenShown, [scenario.until, SHOWN_MARK] as [string, string]);
    await page.goto(`${CLIENT}/index.html`);
    await page.waitForFunction((name) => performance.getEntriesByName(name).length > 0, mark, { timeout: 30_000 });
    const first = (await page.evaluate(`(${probeSource})(${JSON.stringify(mark)})`)) as Record<string, unknown>;
    const onScreen = await page.locator(scenario.screen).count();
    await page.waitForTimeout(SETTLE_MS);
    const later = (await page.evaluate(`(${probeSource})(${JSON.stringify(mark)})`)) as { all: string[] };
    return { ...first, all: later.all, screenShown: onScreen > 0 };
  } finally {
    await context.close();
  }
}

const tokens = await login({ issuer: `${SERVICE}/realms/quillo`, email: 'ada@quillo.test', password: 'quillo-test' });
const browser = await chromium.launch({
  executablePath: process.env.QUILLO_CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--no-first-run'],
});
try {
  for (const scenario of SCENARIOS) {
    const results: unknown[] = [];
    for (let i = 0; i < runs; i += 1) results.push(await measure(browser, scenario, tokens.access_token));
    console.log(JSON.stringify({ engine: 'Chromium', window: scenario.window, runs: results }));
  }
} finally {
  await browser.close();
}
