// Sign-in and session in Chromium against the stand-in provider, through the client's real
// modules on the sign-in harness page (client/dev/auth.html).
import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import { followAuthorization } from '../../dev-service/test/support/login';
import { addFakeDesktopHost, emitHostEvent, hostInvokes } from './fixtures/desktop-host-page';
import { popupClosed } from './fixtures/popup-closed';

const HARNESS = 'http://127.0.0.1:5173/dev/auth.html';
const PASSWORD = 'quillo-test';

const status = (page: Page) => page.getByTestId('status');
const result = (page: Page) => page.getByTestId('result');
const signInError = (page: Page) => page.getByTestId('error');

async function openHarness(page: Page, query = ''): Promise<void> {
  await page.goto(`${HARNESS}${query}`);
  await expect(page.getByTestId('ready')).toHaveText('ready');
}

/** Signs in through the provider's own pages in the sign-in pop-up. */
async function signInWithPopup(page: Page, email: string): Promise<void> {
  const popupOpened = page.waitForEvent('popup');
  await page.getByRole('button', { name: 'Sign in' }).click();
  const popup = await popupOpened;
  await popup.getByLabel('Email').fill(email);
  await popup.getByLabel('Password').fill(PASSWORD);
  await popup.getByRole('button', { name: 'Sign in' }).click();
  await popupClosed(popup);
  await expect(status(page)).toHaveText(`signed in as ${email}`);
}

async function storedTokens(page: Page) {
  return page.evaluate(() => ({
    access: localStorage.getItem('quillo_access_token'),
    refresh: localStorage.getItem('quillo_refresh_token'),
    pending: localStorage.getItem('quillo_pending_auth'),
  }));
}

/**
 * Waits until the access token the pages hold now has expired by its own `exp`. The brief test
 * user's tokens live eight seconds: a refreshed one is still good when a busy machine sends it.
 */
async function waitForAccessTokenExpiry(context: BrowserContext): Promise<void> {
  const page = context.pages()[0];
  if (!page) throw new Error('no page holds the tokens');
  const { access } = await storedTokens(page);
  const payload = JSON.parse(Buffer.from(access?.split('.')[1] ?? '', 'base64url').toString('utf8')) as { exp?: number };
  const expiresAt = (payload.exp ?? 0) * 1000;
  // Past the second the token ends in, as the provider counts it.
  await expect.poll(() => Date.now() > expiresAt + 1_000, { timeout: 30_000 }).toBe(true);
}

test.describe('browser sign-in', () => {
  test('the provider\'s sign-in page says it is signing in once the form is sent', async ({ page }) => {
    await openHarness(page);
    const popupOpened = page.waitForEvent('popup');
    await page.getByRole('button', { name: 'Sign in' }).click();
    const popup = await popupOpened;
    await expect(popup.getByRole('status')).toBeEmpty();
    // The answer is kept from arriving, so the page stays as the learner sees it while waiting.
    await popup.evaluate(() => document.forms[0]?.addEventListener('submit', (event) => event.preventDefault()));
    await popup.getByLabel('Email').fill('ada@quillo.test');
    await popup.getByLabel('Password').fill(PASSWORD);
    await popup.getByRole('button', { name: 'Sign in' }).click();
    await expect(popup.getByRole('status')).toHaveText('Signing in… Your browser then hands you back to Quillo; it may ask "Open Quillo?" first.');
    await expect(popup.getByRole('button', { name: 'Signing in…' })).toBeDisabled();
    await popup.close();
  });

  test('signs in through the provider pages, survives a reload, calls the service and logs out', async ({ page }) => {
    await openHarness(page);
    await expect(status(page)).toHaveText('signed out');
    await signInWithPopup(page, 'ada@quillo.test');
    expect((await storedTokens(page)).pending).toBeNull();

    await page.reload();
    await expect(status(page)).toHaveText('signed in as ada@quillo.test');
    await page.getByRole('button', { name: 'Load preferences' }).click();
    await expect(result(page)).toHaveText('preferences: en');

    const endSession = page.waitForEvent('popup');
    await page.getByRole('button', { name: 'Log out' }).click();
    await popupClosed(await endSession);
    await expect(status(page)).toHaveText('signed out');
    expect(await storedTokens(page)).toMatchObject({ access: null, refresh: null });
  });

  test('registers a new learner on the provider page and signs them in', async ({ page }) => {
    const email = `learner-${Date.now()}@quillo.test`;
    await openHarness(page);
    const popupOpened = page.waitForEvent('popup');
    await page.getByRole('button', { name: 'Register' }).click();
    const popup = await popupOpened;
    expect(new URL(popup.url()).pathname).toBe('/realms/quillo/protocol/openid-connect/registrations');
    await popup.getByLabel('First name').fill('Grace');
    await popup.getByLabel('Email').fill(email);
    await popup.getByLabel('Password').fill('long-enough-password');
    await popup.getByRole('button', { name: 'Create account' }).click();
    await expect(popup.getByLabel('Email')).toHaveValue(email);
    await popup.getByLabel('Password').fill('long-enough-password');
    await popup.getByRole('button', { name: 'Sign in' }).click();
    await popupClosed(popup);
    await expect(status(page)).toHaveText(`signed in as ${email}`);
  });

  test('refreshes the session when the access token has expired', async ({ page, context }) => {
    await openHarness(page);
    await signInWithPopup(page, 'brief@quillo.test');
    const before = await storedTokens(page);
    await waitForAccessTokenExpiry(context);
    await page.getByRole('button', { name: 'Load preferences' }).click();
    await expect(result(page)).toHaveText('preferences: en');
    const after = await storedTokens(page);
    expect(after.access).not.toBe(before.access);
    expect(after.refresh).not.toBe(before.refresh);
    await expect(status(page)).toHaveText('signed in as brief@quillo.test');
  });

  test('two pages refreshing at once with rotating refresh tokens both stay signed in', async ({ page, context }) => {
    await openHarness(page);
    await signInWithPopup(page, 'brief@quillo.test');
    const second = await context.newPage();
    await openHarness(second);
    await expect(status(second)).toHaveText('signed in as brief@quillo.test');
    await waitForAccessTokenExpiry(context);
    // The provider takes a rotated token again for a short while: a second exchange would not
    // show in the grant below, so the exchanges are counted.
    let exchanges = 0;
    context.on('request', (request) => {
      if (request.url().endsWith('/openid-connect/token') && new URLSearchParams(request.postData() ?? '').get('grant_type') === 'refresh_token') exchanges += 1;
    });

    await Promise.all([
      page.getByRole('button', { name: 'Load preferences' }).click(),
      second.getByRole('button', { name: 'Load preferences' }).click(),
    ]);
    await expect(result(page)).toHaveText('preferences: en');
    await expect(result(second)).toHaveText('preferences: en');
    await expect(status(page)).toHaveText('signed in as brief@quillo.test');
    await expect(status(second)).toHaveText('signed in as brief@quillo.test');
    expect(exchanges).toBe(1);

    // A replayed rotating refresh token would have revoked the grant: the next refresh shows it.
    const beforeNextRefresh = (await storedTokens(second)).access;
    await waitForAccessTokenExpiry(context);
    await second.getByRole('button', { name: 'Load preferences' }).click();
    await expect.poll(async () => (await storedTokens(second)).access).not.toBe(beforeNextRefresh);
    await expect(result(second)).toHaveText('preferences: en');
    await expect(status(second)).toHaveText('signed in as brief@quillo.test');
  });
});

test.describe('desktop sign-in through the host bridge', () => {
  async function pressLogin(page: Page): Promise<URL> {
    await page.getByRole('button', { name: 'Sign in' }).click();
    await expect.poll(async () => (await hostInvokes(page)).filter((entry) => entry.command === 'plugin:shell|open').length).toBe(1);
    const open = (await hostInvokes(page)).find((entry) => entry.command === 'plugin:shell|open');
    return new URL(String(open?.args.path));
  }

  test('opens the system browser with the eight authorization parameters', async ({ page }) => {
    await addFakeDesktopHost(page);
    await openHarness(page, '?lang=zh');
    const url = await pressLogin(page);
    expect(url.origin + url.pathname).toBe('http://127.0.0.1:8787/realms/quillo/protocol/openid-connect/auth');
    expect([...url.searchParams.keys()]).toEqual([
      'code_challenge', 'ui_locales', 'code_challenge_method', 'redirect_uri', 'client_id', 'response_type', 'state', 'scope',
    ]);
    expect(Object.fromEntries(url.searchParams)).toMatchObject({
      ui_locales: 'zh-CN',
      code_challenge_method: 'S256',
      redirect_uri: 'quillo://callback',
      client_id: 'quillo-mobile',
      response_type: 'code',
      scope: 'openid profile email offline_access',
    });
    expect((await storedTokens(page)).pending).toContain('codeVerifier');
  });

  test('ignores other URLs, refuses a wrong state and signs in with the right return', async ({ page }) => {
    await addFakeDesktopHost(page);
    await openHarness(page);
    const url = await pressLogin(page);

    await emitHostEvent(page, 'deep-link://new-url', ['quillo://settings?state=x&code=y']);
    await emitHostEvent(page, 'deep-link://new-url', 'https://example.org/callback?code=y');
    await expect(signInError(page)).toHaveText('');

    await emitHostEvent(page, 'deep-link://new-url', ['quillo://callback?state=not-the-state&code=y']);
    await expect(signInError(page)).toHaveText('state_mismatch');
    await expect(status(page)).toHaveText('signed out');

    const { returnUrl } = await followAuthorization(url.href, 'quillo://callback', { email: 'ada@quillo.test', password: PASSWORD });
    await emitHostEvent(page, 'deep-link://new-url', [returnUrl]);
    await expect(status(page)).toHaveText('signed in as ada@quillo.test');
    await expect(signInError(page)).toHaveText('');
    expect((await storedTokens(page)).pending).toBeNull();

    await page.getByRole('button', { name: 'Log out' }).click();
    await expect(status(page)).toHaveText('signed out');
    // The device signs out first; the provider's page opens once the refresh token is revoked.
    const lastOpened = async () =>
      (await hostInvokes(page)).filter((entry) => entry.command === 'plugin:shell|open').map((entry) => String(entry.args.path)).at(-1);
    await expect.poll(lastOpened).toContain('/protocol/openid-connect/logout?client_id=quillo-mobile&id_token_hint=');
  });
});
