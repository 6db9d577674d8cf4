// The start of the app while the service is slow, cut off or holds its answers, in Chromium
// against the stand-in: from its first frames the home shows that it is waiting, never the
// zeros and the empty day of an empty account, and a service that accepts the connection and
// never answers leaves the app's frame with that wait on screen and then its failure with Retry,
// never a blank window.
import { expect, test, type BrowserContext, type Page, type Route } from '@playwright/test';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { noteFailureDrawn, runOutOneDeadline, stallDeadlines, toldAfterOneDeadline } from './fixtures/one-deadline';
import { ISSUER, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';

// The home's numbers: the collection's and the practice statistics, and today's words.
const HOME_DATA = new Set(['/v1/user-vocabularies/stats', '/v1/exercises/stats', '/v1/user-vocabularies']);

let tokens: TokenAnswer;

test.beforeAll(async () => {
  tokens = await login({ issuer: ISSUER, email: 'rich@quillo.test', password: 'quillo-test' });
});

interface Watch {
  __emptyLooks: string[];
  /** Set once the test lets the data through: what the data then shows is the data's business. */
  __dataLetThrough?: boolean;
}

/**
 * Records, from the page's first script on, every moment the home draws what an empty account
 * looks like: "0" as the due or vocabulary number, or the empty day. Read back with `emptyLooks`.
 */
async function watchForEmptyLooks(context: BrowserContext): Promise<void> {
  await context.addInitScript(() => {
    const watch = window as unknown as Watch;
    const seen: string[] = [];
    watch.__emptyLooks = seen;
    const look = () => {
      if (watch.__dataLetThrough) return;
      const due = document.querySelector('[data-testid="due-number"]');
      if (due && due.textContent?.trim() === '0') seen.push('0 DUE');
      const text = document.body?.innerText ?? '';
      if (text.includes('No words saved today yet')) seen.push('No words saved today yet');
      if (/(^|\n)0\s*\n?\s*Vocabulary/i.test(text)) seen.push('0 Vocabulary');
    };
    new MutationObserver(look).observe(document, { subtree: true, childList: true, characterData: true });
  });
}

const emptyLooks = (page: Page) => page.evaluate(() => (window as unknown as Watch).__emptyLooks);
const isHomeData = (url: URL) => HOME_DATA.has(url.pathname);
const waiting = (page: Page) => page.getByRole('status').filter({ hasText: 'Loading…' });

test.describe('the first frames of the home', () => {
  test.beforeEach(async ({ context, page }) => {
    await storeSession(context, tokens);
    await withoutTours(page);
    await watchForEmptyLooks(context);
  });

  test('while its numbers are on the way it shows that it waits, and then the numbers', async ({ page }) => {
    const held: Route[] = [];
    await page.route(isHomeData, (route) => void held.push(route));
    await page.goto('/');
    await expect(waiting(page)).toBeVisible();
    await expect.poll(() => new Set(held.map((route) => new URL(route.request().url()).pathname)).size).toBe(HOME_DATA.size);
    await expect(page.getByTestId('due-number')).toHaveCount(0);

    expect(await emptyLooks(page)).toEqual([]);

    await page.evaluate(() => ((window as unknown as Watch).__dataLetThrough = true));
    await page.unroute(isHomeData);
    for (const route of held) await route.continue();
    await expect(page.getByTestId('due-number')).toBeVisible();
    await expect(waiting(page)).toHaveCount(0);
  });

  test('without a connection to the service it waits and then says so, never drawing an empty account', async ({ page }) => {
    await page.route('**/v1/**', (route) => route.abort('internetdisconnected'));
    await page.goto('/');
    await expect(page.getByTestId('load-failed')).toBeVisible();
    await expect(page.getByRole('button', { name: 'Retry' })).toBeVisible();
    expect(await emptyLooks(page)).toEqual([]);
  });
});

test.describe('a service that accepts the connection and never answers', () => {
  test('the frame shows its wait at once, then the failure with Retry one deadline after the home asked, and the home once the service answers', async ({ context, page }) => {
    await storeSession(context, tokens);
    await withoutTours(page);
    await stallDeadlines(context);
    await noteFailureDrawn(context, '[data-testid="load-failed"]');
    const asked = new Set<string>();
    await page.route('**/v1/**', (route) => void asked.add(new URL(route.request().url()).pathname));
    const ranOut: string[] = [];
    page.on('requestfailed', (request) => {
      if (request.url().includes('/v1/')) ranOut.push(new URL(request.url()).pathname);
    });
    await page.clock.install();
    await page.goto('/');
    // Behind the splash and after it, the window holds the app's frame with its wait.
    await expect(waiting(page)).toBeVisible();
    await expect(page.getByTestId('splash')).toHaveCount(0);
    await expect(waiting(page)).toBeVisible();

    // The home has asked for all its numbers, beside the start's own reads, none answered, and
    // before any of them ran out: not once the gate's read of the preferences had.
    await expect.poll(() => [...HOME_DATA].filter((path) => !asked.has(path))).toEqual([]);
    expect(ranOut, 'reads that ran out before the home asked').toEqual([]);
    const before = await runOutOneDeadline(page);
    await expect(page.getByTestId('load-failed')).toBeVisible();
    await toldAfterOneDeadline(page, before, 'the home');
    await page.unroute('**/v1/**');
    await page.getByRole('button', { name: 'Retry' }).click();
    await expect(page.getByTestId('due-number')).toBeVisible();
    await expect(page.getByTestId('load-failed')).toHaveCount(0);
  });
});
