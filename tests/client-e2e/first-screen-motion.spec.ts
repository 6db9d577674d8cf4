// The first screens' decorations play on the browser's own animation engine: each one must come
// to rest where the screen shows it still (fully opaque, in place, no animation left on it), and
// the tour's pulse must stop while the page is hidden.
import { expect, test, type BrowserContext, type Locator, type Page } from '@playwright/test';
import { login } from '../../dev-service/test/support/login';

const SERVICE_URL = process.env.QUILLO_SERVICE_URL ?? 'http://127.0.0.1:8787';
const ISSUER = `${SERVICE_URL}/realms/quillo`;

async function signIn(context: BrowserContext, email: string, options: { tours?: boolean } = {}) {
  const tokens = await login({ issuer: ISSUER, email, password: 'quillo-test' });
  await context.addInitScript((session) => {
    localStorage.setItem('quillo_access_token', session.access_token);
    if (session.refresh_token) localStorage.setItem('quillo_refresh_token', session.refresh_token);
    localStorage.setItem('@quillo/app-language', 'en');
  }, tokens);
  await context.route('**/v1/preferences', async (route) => {
    if (route.request().method() !== 'GET') return route.fallback();
    try {
      const response = await route.fetch();
      const body = await response.json();
      body.data.appLanguage = 'en';
      if (!options.tours) body.data.helpGuideEnabled = false;
      await route.fulfill({ response, json: body });
    } catch {
      // The page cancelled this read on its way (saving a tour cancels preference reads in flight).
    }
  });
}

/** Opacity, transform and the animations still running on the element. */
function restState(locator: Locator) {
  return locator.evaluate((element) => {
    const style = getComputedStyle(element);
    const running = element.getAnimations().filter((animation) => animation.playState === 'running').length;
    return { opacity: style.opacity, transform: style.transform, running };
  });
}

const AT_REST = { opacity: '1', transform: 'none', running: 0 };

/** Waits for the text to change from what it shows now, then for the element to settle. */
async function expectSwapToSettle(text: Locator) {
  const first = await text.textContent();
  await expect.poll(() => text.textContent(), { timeout: 8_000 }).not.toBe(first);
  await expect.poll(() => restState(text)).toEqual(AT_REST);
  expect((await text.textContent())?.trim()).not.toBe('');
}

async function setHidden(page: Page, hidden: boolean) {
  await page.evaluate((value) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('the sign-in screen rolls to its next word and shows it at rest', async ({ page }) => {
  await page.goto('/');
  await expectSwapToSettle(page.getByTestId('rolling-word').locator('span'));
});

test('the narrow home tab brings in its pieces, then rotates today\'s words, each coming to rest', async ({ page, context }) => {
  await signIn(context, 'rich@quillo.test');
  await page.setViewportSize({ width: 420, height: 860 });
  await page.goto('/');
  const pieces = page.locator('[data-puzzle-piece]');
  await expect(pieces).toHaveCount(5);
  for (const piece of await pieces.all()) await expect.poll(() => restState(piece)).toEqual(AT_REST);
  await expectSwapToSettle(page.getByTestId('added-today-line').locator('span'));
});

test('the how-to video fades in over the home tab and is gone once it has faded out', async ({ page, context }) => {
  await signIn(context, 'empty@quillo.test');
  await page.goto('/');
  await page.getByTestId('context-empty').click();
  const ground = page.getByTestId('how-to-backdrop');
  await expect.poll(() => restState(ground)).toEqual(AT_REST);
  await page.keyboard.press('Escape');
  await expect(ground).toHaveCount(0);
});

test('the home tour pulses its ring while shown and rests it while the page is hidden', async ({ page, context }) => {
  await signIn(context, 'rich@quillo.test', { tours: true });
  await page.goto('/');
  const ring = page.getByTestId('spotlight-ring');
  await expect.poll(async () => (await restState(ring)).running).toBe(1);
  await setHidden(page, true);
  await expect.poll(() => restState(ring)).toEqual({ opacity: '0.9', transform: 'none', running: 0 });
  await setHidden(page, false);
  await expect.poll(async () => (await restState(ring)).running).toBe(1);
});
