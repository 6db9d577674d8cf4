// A refresh whose answer never reaches the page: the provider has rotated the refresh token, and
// the page reloads before the answer arrives, so the next load presents the token that was just
// exchanged. The learner stays signed in and the grant stays good. Each run signs a new learner
// in (refresh tokens that rotate, access tokens that last) and stores an access token the service
// refuses (its signature broken, answered as an expired one is), so the first load refreshes.
import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import type { TokenAnswer } from '../../dev-service/test/support/login';
import { expectGrantAlive, refusedCopy, signInThrowAwayLearner } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';

const RUNS = 20;
const TOKEN_ENDPOINT = '**/realms/quillo/protocol/openid-connect/token';

test.describe.configure({ mode: 'parallel' });

/** The session is stored once, before the first load; a reload finds whatever the page left. */
async function storeSessionOnce(context: BrowserContext, tokens: TokenAnswer): Promise<void> {
  await context.addInitScript((session) => {
    if (localStorage.getItem('@quillo/app-language') !== null) return;
    localStorage.setItem('quillo_access_token', session.access_token);
    if (session.refresh_token) localStorage.setItem('quillo_refresh_token', session.refresh_token);
    if (session.id_token) localStorage.setItem('quillo_id_token', session.id_token);
    localStorage.setItem('@quillo/app-language', 'en');
  }, tokens);
}

/**
 * Holds the answer to the first refresh: the provider has exchanged the token when the returned
 * promise settles, and the page never gets that answer. Later refreshes pass.
 */
async function loseFirstRefreshAnswer(page: Page): Promise<{ exchanged: Promise<string> }> {
  let exchanged: (refreshToken: string) => void = () => undefined;
  const done = new Promise<string>((resolve) => {
    exchanged = resolve;
  });
  let held = false;
  await page.route(TOKEN_ENDPOINT, async (route) => {
    const form = new URLSearchParams(route.request().postData() ?? '');
    if (held || form.get('grant_type') !== 'refresh_token') return route.fallback();
    held = true;
    const response = await route.fetch();
    const answer = (await response.json()) as TokenAnswer;
    exchanged(answer.refresh_token ?? '');
    // Never delivered: the page goes away while it is on its way.
  });
  return { exchanged: done };
}

for (let run = 1; run <= RUNS; run += 1) {
  test(`run ${run}: a reload while the refresh answer is on its way stays signed in`, async ({ browser }) => {
    const tokens = await signInThrowAwayLearner('lost-refresh', { rotateRefreshToken: true });
    const context = await browser.newContext();
    try {
      await storeSessionOnce(context, { ...tokens, access_token: refusedCopy(tokens.access_token) });
      await withoutTours(context);
      const page = await context.newPage();
      const { exchanged } = await loseFirstRefreshAnswer(page);
      await page.goto('/', { waitUntil: 'commit' });
      const lostToken = await exchanged;
      expect(lostToken, 'the provider rotated the refresh token').not.toBe(tokens.refresh_token);
      await page.reload({ waitUntil: 'commit' });

      await expect(page.getByTestId('dashboard-screen').or(page.getByTestId('brand-hero')).first()).toBeVisible();
      await expect(page.getByTestId('brand-hero'), 'signed out').toHaveCount(0);
      await expect(page.getByTestId('dashboard-screen')).toBeVisible();
      const held = await page.evaluate(() => localStorage.getItem('quillo_refresh_token'));
      expect(held).not.toBe(tokens.refresh_token);
      // The grant lives: the refresh token the page holds is still good.
      await expectGrantAlive(held);
    } finally {
      await context.close();
    }
  });
}
