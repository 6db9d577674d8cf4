// What each window loads, seen in Chromium: a language's message tables arrive before the
// switch to it shows (no message key ever reaches the page), and a screen whose code cannot
// be fetched says so instead of leaving the window blank.
import { expect, test } from '@playwright/test';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { addFakeDesktopHost, emitHostEvent } from './fixtures/desktop-host-page';

const SERVICE_URL = process.env.QUILLO_SERVICE_URL ?? 'http://127.0.0.1:8787';
const PINNED_LANGUAGE_KEY = '@quillo/app-language';
// A message key shown in place of its text: "analyzer.analyze", "captureState.addBody"...
const MESSAGE_KEY = /\b(analyzer|captureState|destination|result|tabs|routeLoad)\.[A-Za-z]/;

let tokens: TokenAnswer;

test.beforeAll(async () => {
  tokens = await login({ issuer: `${SERVICE_URL}/realms/quillo`, email: 'ada@quillo.test', password: 'quillo-test' });
});

test('switching the interface language loads its texts before showing them, with no key in between', async ({ page, context }) => {
  await context.addInitScript((session) => {
    localStorage.setItem('quillo_access_token', session.access_token);
    // Every text the page ever held, as the DOM changed: a key shown for a moment would be caught.
    const seen: string[] = [];
    (window as unknown as { __texts: string[] }).__texts = seen;
    new MutationObserver(() => seen.push(document.body?.innerText ?? '')).observe(document, {
      subtree: true,
      childList: true,
      characterData: true,
    });
  }, tokens);
  const tables: string[] = [];
  page.on('request', (request) => {
    const match = /\/messages-([a-z]+)-[^/]*\.js$/.exec(request.url());
    if (match?.[1]) tables.push(match[1]);
  });
  await addFakeDesktopHost(page, {
    label: 'capture',
    answers: { take_pending_capture: { text: 'A heron waited by the quiet harbour.', sourceUrl: null } },
  });

  await page.goto('/capture');
  const panel = page.getByTestId('capture-panel');
  await expect(panel.getByText('TAP UP TO 3 IN A ROW')).toBeVisible();
  expect(tables).toEqual(['en']);

  // The main window pinned German; the panel follows it at the next capture.
  await page.evaluate((key) => localStorage.setItem(key, 'de'), PINNED_LANGUAGE_KEY);
  await emitHostEvent(page, 'clipboard-capture', { text: 'The heron left the quiet harbour at dawn.', sourceUrl: null });
  await expect(panel.getByText('BIS ZU 3 AM STÜCK ANTIPPEN')).toBeVisible();
  await expect(page.locator('html')).toHaveAttribute('lang', 'de');
  // A language's tables come in two chunks (first screens and the rest): count languages.
  expect([...new Set(tables)]).toEqual(['en', 'de']);

  const texts = await page.evaluate(() => (window as unknown as { __texts: string[] }).__texts);
  expect(texts.length).toBeGreaterThan(0);
  expect(texts.filter((text) => MESSAGE_KEY.test(text))).toEqual([]);
});

test('a screen whose code is missing shows an error with a reload, not a blank window', async ({ page }) => {
  // The desktop host answers an unknown file with its page, which a module script refuses.
  await page.route('**/assets/SignInScreens-*.js', (route) =>
    route.fulfill({ status: 200, contentType: 'text/html', body: '<!doctype html><div id="root"></div>' }),
  );
  await page.goto('/login');
  const error = page.getByRole('alert');
  await expect(error).toContainText('This part of Quillo could not be loaded. Reload to try again.');
  await expect(error.getByRole('button', { name: 'Reload' })).toBeVisible();

  await page.unroute('**/assets/SignInScreens-*.js');
  await error.getByRole('button', { name: 'Reload' }).click();
  await expect(page.getByTestId('sign-in-card')).toBeVisible();
});
