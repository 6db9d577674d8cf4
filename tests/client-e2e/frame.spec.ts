// The client frame in Chromium against the stand-in service: the gate's three ways, the
// capture window's chrome, and the offline queue shared by two pages of one profile.
import { randomUUID } from 'node:crypto';
import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { addFakeDesktopHost } from './fixtures/desktop-host-page';
import { queuedCount } from './fixtures/offline-queue';
import { learnerIdOf } from './fixtures/session';

const SERVICE_URL = process.env.QUILLO_SERVICE_URL ?? 'http://127.0.0.1:8787';
const ISSUER = `${SERVICE_URL}/realms/quillo`;
const PASSWORD = 'quillo-test';

async function tokensFor(email: string): Promise<TokenAnswer> {
  return login({ issuer: ISSUER, email, password: PASSWORD });
}

/** Stores a session the way the client's token storage does, before any page script runs. */
async function signIn(context: BrowserContext, tokens: TokenAnswer): Promise<void> {
  await context.addInitScript((session) => {
    localStorage.setItem('quillo_access_token', session.access_token);
    if (session.refresh_token) localStorage.setItem('quillo_refresh_token', session.refresh_token);
    if (session.id_token) localStorage.setItem('quillo_id_token', session.id_token);
  }, tokens);
}

test.describe('protected gate', () => {
  test('signed out, the protected start goes to the sign-in route', async ({ page }) => {
    await page.goto('/');
    await expect(page).toHaveURL(/\/login$/);
    await expect(page.getByTestId('login-screen')).toBeVisible();
  });

  test('signed in without the onboarding, it goes to the onboarding', async ({ context, page }) => {
    await signIn(context, await tokensFor('new@quillo.test'));
    await page.goto('/(protected)/profile');
    await expect(page).toHaveURL(/\/onboarding$/);
    await expect(page.getByTestId('onboarding-step')).toHaveAttribute('data-step', '0');
  });

  test('signed in, the tabs open with the side rail', async ({ context, page }) => {
    await signIn(context, await tokensFor('ada@quillo.test'));
    await page.goto('/');
    await expect(page.getByTestId('protected-shell')).toBeVisible();
    await expect(page.getByTestId('dashboard-screen')).toBeVisible();
    const rail = page.getByTestId('side-rail');
    // The four sections and Profile below them.
    await expect(rail.getByRole('tab')).toHaveCount(5);
    await rail.getByRole('tab', { name: 'Statistics' }).click();
    await expect(page).toHaveURL(/\/statistics$/);
    await expect(rail.getByRole('tab', { name: 'Statistics' })).toHaveAttribute('aria-selected', 'true');
    await rail.getByRole('tab', { name: 'Profile' }).click();
    await expect(page).toHaveURL(/\/profile$/);
    await expect(rail.getByRole('tab', { name: 'Profile' })).toHaveAttribute('aria-selected', 'true');
  });

  test('a group-prefixed address loaded directly reaches the same screen', async ({ context, page }) => {
    await signIn(context, await tokensFor('ada@quillo.test'));
    await page.goto('/(protected)/vocabularys?deck=b1');
    await expect(page).toHaveURL(/\/vocabularys\?deck=b1$/);
    await expect(page.locator('[data-route="(protected)/vocabularys"]')).toBeVisible();
  });
});

test.describe('window kinds', () => {
  test('the capture window never shows the splash and keeps every background transparent', async ({ page }) => {
    await addFakeDesktopHost(page, { label: 'capture' });
    await recordSplash(page);
    await page.goto('/capture');
    await expect(page.getByText(/No text was shared/)).toBeVisible();
    await expect(page.getByTestId('app-frame')).toHaveAttribute('data-window-kind', 'capture-panel');
    const backgrounds = await page.evaluate(() =>
      ['html', 'body', '#root', '[data-testid="app-frame"]'].map((selector) => {
        const element = document.querySelector(selector);
        return element ? getComputedStyle(element).backgroundColor : 'missing';
      }),
    );
    expect(backgrounds).toEqual(Array(4).fill('rgba(0, 0, 0, 0)'));
    await page.waitForTimeout(1200);
    expect(await page.evaluate(() => document.documentElement.dataset.sawSplash)).toBeUndefined();
  });

  test('a browser tab plays the splash and keeps an opaque page', async ({ page }) => {
    await recordSplash(page);
    await page.goto('/login');
    await expect(page.locator('html')).toHaveAttribute('data-saw-splash', 'yes');
    await expect(page.getByTestId('splash')).toHaveCount(0);
    await expect(page.getByTestId('app-frame')).toHaveAttribute('data-window-kind', 'browser');
    const frame = await page.getByTestId('app-frame').evaluate((element) => getComputedStyle(element).backgroundColor);
    expect(frame).not.toBe('rgba(0, 0, 0, 0)');
  });
});

/**
 * Marks the page's root with `data-saw-splash` once the splash is drawn. The splash lasts about two
 * seconds of the page's time: a loaded machine can start and end it between two polls of a test.
 */
async function recordSplash(page: Page): Promise<void> {
  await page.addInitScript(() => {
    new MutationObserver(() => {
      if (document.querySelector('[data-testid="splash"]')) document.documentElement.dataset.sawSplash = 'yes';
    }).observe(document, { childList: true, subtree: true });
  });
}

const queuedWords = (page: Page) => queuedCount(page, 'pending-vocabularies');

/**
 * Leaves `count` word saves of the learner in the local-storage queue of an earlier version
 * (each page's first start moves them into IndexedDB); answers their lemmas. Every page stores
 * the same text, so a page that starts with an old copy of local storage seeds nothing new.
 */
async function seedEarlierQueue(context: BrowserContext, tokens: TokenAnswer, count: number): Promise<string[]> {
  const now = Date.now();
  const entries = Array.from({ length: count }, (_, index) => ({
    id: `${now}-e2e${index}`,
    payload: { lemma: `queued-${index}-${randomUUID().slice(0, 8)}`, captureSource: { surface: 'web' } },
    userId: learnerIdOf(tokens),
    queuedAt: now,
  }));
  await context.addInitScript((text) => {
    if (localStorage.getItem('e2e.queueSeeded')) return;
    localStorage.setItem('e2e.queueSeeded', '1');
    localStorage.setItem('@quillo/pending-vocabularies', text);
  }, JSON.stringify(entries));
  return entries.map((entry) => entry.payload.lemma);
}

/** Answers each word save slowly, so that the drains of two pages overlap; answers the lemmas the service took. */
async function recordSlowSaves(context: BrowserContext): Promise<string[]> {
  const posted: string[] = [];
  await context.route('**/v1/vocabularies', async (route) => {
    const request = route.request();
    if (request.method() !== 'POST') return route.continue();
    await new Promise((resolve) => setTimeout(resolve, 250));
    const response = await route.fetch();
    // Only what the service took counts: a refused request that the client resends after
    // refreshing its session is one delivery, not two.
    if (response.ok()) posted.push((request.postDataJSON() as { lemma: string }).lemma);
    return route.fulfill({ response });
  });
  return posted;
}

async function expectSavedOnce(tokens: TokenAnswer, lemmas: string[]): Promise<void> {
  const answer = await fetch(`${SERVICE_URL}/v1/user-vocabularies?page=1&limit=100`, {
    headers: { Authorization: `Bearer ${tokens.access_token}` },
  });
  const saved = ((await answer.json()) as { data: Array<{ vocabulary: { lemma: string } }> }).data.map(
    (entry) => entry.vocabulary.lemma,
  );
  for (const lemma of lemmas) expect(saved.filter((candidate) => candidate === lemma)).toHaveLength(1);
}

test.describe('offline queue', () => {
  // Two pages loading and draining at once take long on a busy machine.
  test.describe.configure({ timeout: 10 * 60_000 });

  test('two pages of one profile send each queued word exactly once', async ({ context }) => {
    const tokens = await tokensFor('ada@quillo.test');
    await signIn(context, tokens);
    const lemmas = await seedEarlierQueue(context, tokens, 4);
    const posted = await recordSlowSaves(context);

    const [first, second] = await Promise.all([context.newPage(), context.newPage()]);
    await Promise.all([first.goto('/'), second.goto('/')]);
    await expect.poll(() => posted.length, { timeout: 120_000 }).toBe(lemmas.length);
    await expect.poll(() => queuedWords(first)).toBe(0);
    expect(await first.evaluate(() => localStorage.getItem('@quillo/pending-vocabularies'))).toBeNull();
    await second.reload();
    await expect(second.getByTestId('protected-shell')).toBeVisible();
    expect(await queuedWords(second)).toBe(0);

    expect([...posted].sort()).toEqual([...lemmas].sort());
    await expectSavedOnce(tokens, lemmas);
  });

  test('the capture window and the main window drain one queue at once, each word sent once', async ({ context }) => {
    const tokens = await tokensFor('ada@quillo.test');
    await signIn(context, tokens);
    const lemmas = await seedEarlierQueue(context, tokens, 8);
    const posted = await recordSlowSaves(context);

    const [main, capture] = await Promise.all([context.newPage(), context.newPage()]);
    await addFakeDesktopHost(main, { label: 'main' });
    await addFakeDesktopHost(capture, { label: 'capture' });
    await Promise.all([main.goto('/'), capture.goto('/capture')]);
    await expect(main.getByTestId('app-frame')).toHaveAttribute('data-window-kind', 'desktop-main');
    await expect(capture.getByTestId('app-frame')).toHaveAttribute('data-window-kind', 'capture-panel');
    // Both windows drain when they are shown again: the main window now, the panel as it opens.
    await expect.poll(() => posted.length, { timeout: 120_000 }).toBeGreaterThan(0);
    await capture.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await main.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await expect.poll(() => posted.length, { timeout: 120_000 }).toBe(lemmas.length);
    await expect.poll(() => queuedWords(capture)).toBe(0);
    expect(await queuedWords(main)).toBe(0);

    expect([...posted].sort()).toEqual([...lemmas].sort());
    await expectSavedOnce(tokens, lemmas);
  });
});
