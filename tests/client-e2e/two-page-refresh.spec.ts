// Two pages of one browser refreshing an ended session at the same moment, against a provider
// whose refresh tokens rotate and whose grant is revoked when a refresh token is presented a
// second time after a short grace. Each run signs a new learner in (one whose refresh tokens
// rotate and whose access tokens last, so no later refresh competes with the check at the end)
// and opens two pages
// whose stored access token the service refuses (its signature is broken, which the service
// answers as it does an expired one, without waiting for the token to run out), so both pages
// refresh at once. Both must end signed in, holding one session whose grant is still good.
import { expect, test, type Page } from '@playwright/test';
import { expectGrantAlive, refusedCopy, signInThrowAwayLearner, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';

const RUNS = 50;

test.describe.configure({ mode: 'parallel' });

const storedRefreshToken = (page: Page) => page.evaluate(() => localStorage.getItem('quillo_refresh_token'));

for (let run = 1; run <= RUNS; run += 1) {
  test(`run ${run}: two pages refreshing at once stay signed in and keep the grant`, async ({ browser }) => {
    const tokens = await signInThrowAwayLearner('rotating', { rotateRefreshToken: true });
    const context = await browser.newContext();
    try {
      await storeSession(context, { ...tokens, access_token: refusedCopy(tokens.access_token) });
      await withoutTours(context);
      // The provider takes a rotated token again for a short while, so a second exchange would
      // not show in the grant: count the exchanges.
      let exchanges = 0;
      context.on('request', (request) => {
        if (request.url().endsWith('/openid-connect/token') && new URLSearchParams(request.postData() ?? '').get('grant_type') === 'refresh_token') exchanges += 1;
      });
      const pages = [await context.newPage(), await context.newPage()];
      await Promise.all(pages.map((page) => page.goto('/')));

      for (const page of pages) {
        const home = page.getByTestId('dashboard-screen');
        const signIn = page.getByTestId('brand-hero');
        await expect(home.or(signIn).first()).toBeVisible();
        await expect(signIn, 'signed out').toHaveCount(0);
      }
      // One exchange: both pages end holding the refresh token it issued, not the first one.
      await expect.poll(async () => new Set(await Promise.all(pages.map(storedRefreshToken))).size).toBe(1);
      const held = await storedRefreshToken(pages[0] as Page);
      expect(held).not.toBe(tokens.refresh_token);
      expect(exchanges).toBe(1);

      // A refresh token presented twice would have revoked the grant: the one held still works.
      await expectGrantAlive(held);
    } finally {
      await context.close();
    }
  });
}
