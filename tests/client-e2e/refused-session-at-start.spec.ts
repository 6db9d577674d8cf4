// A page that starts with a stored session whose refresh token the provider refuses must reach the
// sign-in screen within its request deadline, whatever another page of the learner is doing: the
// pages refresh one at a time, so a page waits for the refresh of the page before it, and that
// refresh must end within its own deadline however the provider behaves (here its discovery
// document never comes). The deadline is shortened for the test, as a stalled answer waits for it.
import { expect, test } from '@playwright/test';
import { ISSUER, refusedCopy, signInThrowAwayLearner, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';

const TIME_LIMITS_KEY = '@quillo/network-time-limits';
const DEADLINE_MS = 8_000;

/** Revokes the refresh token at the provider: presented again, it is refused. */
async function revoke(refreshToken: string): Promise<void> {
  const answer = await fetch(`${ISSUER}/protocol/openid-connect/revoke`, {
    method: 'POST',
    headers: { 'content-type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams({ client_id: 'quillo-mobile', token: refreshToken, token_type_hint: 'refresh_token' }),
  });
  expect(answer.status).toBe(200);
}

test('a refused session at start ends in the sign-in screen within the deadline while another page refreshes', async ({ browser }) => {
  const tokens = await signInThrowAwayLearner('refused-at-start');
  await revoke(tokens.refresh_token ?? '');
  const context = await browser.newContext();
  try {
    // The access token is refused too, so each page's first read asks for a refresh.
    await storeSession(context, { ...tokens, access_token: refusedCopy(tokens.access_token) });
    await withoutTours(context);
    await context.addInitScript(
      ({ key, limits }) => localStorage.setItem(key, JSON.stringify(limits)),
      { key: TIME_LIMITS_KEY, limits: { requestDeadlineMs: DEADLINE_MS } },
    );

    // The first page's refresh never gets the provider's discovery document.
    const first = await context.newPage();
    let discoveryAsked: () => void = () => undefined;
    const asked = new Promise<void>((resolve) => {
      discoveryAsked = resolve;
    });
    await first.route('**/.well-known/openid-configuration', () => discoveryAsked());
    await first.goto('/');
    await asked;

    const second = await context.newPage();
    const tokenRequests: string[] = [];
    second.on('request', (request) => {
      if (request.url().endsWith('/openid-connect/token')) tokenRequests.push(request.url());
    });
    await second.goto('/');
    const signIn = second.getByTestId('brand-hero');
    // A read that ran out of time first shows its failure in the tabs: the sign-in came too late.
    await expect(signIn.or(second.getByTestId('protected-shell')).first()).toBeVisible({ timeout: 4 * DEADLINE_MS });
    await expect(signIn, 'the refused session ends in the sign-in screen').toBeVisible();
    expect(tokenRequests, 'the second page presented the refresh token itself').toHaveLength(1);
    expect(await second.evaluate(() => localStorage.getItem('quillo_refresh_token'))).toBeNull();
  } finally {
    await context.close();
  }
});
