// The sign-in screens in Chromium against the stand-in provider: in a browser tab (the
// provider's pages in a pop-up) and in a fake desktop main window (the system browser is
// played by an HTTP login, the return arrives as the host's deep-link event).
import { expect, test, type Page, type Route } from '@playwright/test';
import { followAuthorization } from '../../dev-service/test/support/login';
import { addFakeDesktopHost, emitHostEvent, hostInvokes } from './fixtures/desktop-host-page';
import { runOutOneDeadline, stallDeadlines } from './fixtures/one-deadline';
import { popupClosed } from './fixtures/popup-closed';
import { expectSwapToSettle } from './fixtures/rest-state';

const PASSWORD = 'quillo-test';
const DISCOVERY = '**/.well-known/openid-configuration';
const PROTOCOL_CHUNK = '**/assets/oauthLibrary-*.js';
/** The page's first pause before it tries a failed load again. */
const FIRST_RETRY_MS = 5_000;
/** A stall past the deadline, told as "offline" where the machine has no network at all. */
const STALLED = /^(Quillo is taking too long to answer\. Please try again|You're offline\. Check your connection and try again)\.$/;
/** A connection failure, told as "offline" where the machine has no network at all. */
const CONNECTION_FAILED = /^(Can't reach Quillo right now\. Please try again|You're offline\. Check your connection and try again)\.$/;

/** Moves the page's paused clock on by `stepMs` at a time until `holds`. */
async function onThePagesClockUntil(page: Page, stepMs: number, holds: () => Promise<boolean>, what: string): Promise<void> {
  await expect
    .poll(
      async () => {
        await page.clock.runFor(stepMs);
        return holds();
      },
      // The page's time moves only by the steps: looking often only makes the test quicker.
      { message: what, intervals: [20] },
    )
    .toBe(true);
}

async function openedAddresses(page: Page): Promise<string[]> {
  return (await hostInvokes(page))
    .filter((invoke) => invoke.command === 'plugin:shell|open')
    .map((invoke) => String(invoke.args.path));
}

test.describe('sign-in screens', () => {
  test('the brand line rolls to its next word and shows it at rest', async ({ page }) => {
    await page.goto('/');
    await expectSwapToSettle(page.getByTestId('rolling-word').locator('span'));
  });

  test('fetches the sign-in protocol once its first screen is drawn, and no offline queues while signed out', async ({ page }) => {
    await page.goto('/');
    await expect(page.getByRole('button', { name: 'CONTINUE WITH QUILLO' })).toBeEnabled();
    const { firstScreen, scripts } = await page.evaluate(() => ({
      firstScreen: performance.getEntriesByName('quillo:first-screen')[0]?.startTime,
      scripts: performance
        .getEntriesByType('resource')
        .filter((entry) => entry.name.endsWith('.js'))
        .map((entry) => ({ name: new URL(entry.name).pathname, startTime: entry.startTime })),
    }));
    expect(firstScreen, 'the first screen was marked').toBeDefined();
    const protocol = scripts.filter((script) => script.name.includes('/assets/oauthLibrary-'));
    expect(protocol, 'the protocol was fetched once').toHaveLength(1);
    expect(protocol[0]?.startTime).toBeGreaterThanOrEqual(firstScreen ?? Infinity);
    expect(scripts.map((script) => script.name)).not.toContainEqual(expect.stringContaining('/assets/offlineQueues-'));
  });

  // Each way the preparation can fail, with what the card says then; the failure lasts until the
  // test takes it away, and the page must come back from it without a reload.
  const PREPARATION_FAULTS: ReadonlyArray<{ name: string; url: string; fail: (route: Route) => unknown; told: RegExp; stalls?: boolean }> = [
    {
      name: 'the provider answers 503',
      url: DISCOVERY,
      fail: (route) => route.fulfill({ status: 503, headers: { 'access-control-allow-origin': '*' }, contentType: 'text/html', body: '<h1>503</h1>' }),
      told: /^Couldn't sign you in\. Please try again\.$/,
    },
    { name: 'the provider refuses the connection', url: DISCOVERY, fail: (route) => route.abort('connectionrefused'), told: CONNECTION_FAILED },
    // Held by the browser: nothing arrives until the client's deadline gives up.
    { name: 'the provider never answers', url: DISCOVERY, fail: () => undefined, told: STALLED, stalls: true },
    { name: 'the protocol library cannot be fetched', url: PROTOCOL_CHUNK, fail: (route) => route.abort('connectionrefused'), told: CONNECTION_FAILED },
  ];
  const COMEBACKS: ReadonlyArray<{ name: string; act: (page: Page) => Promise<unknown> }> = [
    { name: 'at once when the window regains focus', act: (page) => page.evaluate(() => window.dispatchEvent(new Event('focus'))) },
    { name: 'at once when the network comes back', act: (page) => page.evaluate(() => window.dispatchEvent(new Event('online'))) },
    // The page's own first retry, with nothing else happening.
    { name: 'by itself', act: (page) => page.clock.runFor(FIRST_RETRY_MS) },
  ];
  for (const fault of PREPARATION_FAULTS) {
    for (const comeback of COMEBACKS) {
      test(`when ${fault.name}, says so and becomes usable ${comeback.name}`, async ({ page }) => {
        let asked = 0;
        await page.route(fault.url, (route) => {
          asked += 1;
          return fault.fail(route);
        });
        if (fault.stalls) await stallDeadlines(page);
        // The page's clock moves only when the test moves it: nothing but the comeback tried can
        // bring the page back, however slow the machine.
        await page.clock.install();
        await page.clock.pauseAt(Date.now() + 60_000);
        await page.goto('/login');
        const error = page.getByTestId('sign-in-error');
        const main = page.getByRole('button', { name: 'CONTINUE WITH QUILLO' });
        const google = page.getByRole('button', { name: 'Continue with Google' });
        if (fault.stalls) {
          await onThePagesClockUntil(page, 100, async () => asked > 0, 'the discovery is asked for');
          await runOutOneDeadline(page);
        }
        // Told once the first attempts failed (a quiet second one follows the first a second later).
        await onThePagesClockUntil(page, 100, () => error.isVisible(), 'the failure is told');
        await expect(error).toHaveText(fault.told);
        await expect(main).toBeDisabled();
        await expect(google).toBeDisabled();

        await page.unroute(fault.url);
        await comeback.act(page);
        // A millisecond at a time: the page's own next attempt is seconds of its time away, more
        // steps than the wait allows.
        await onThePagesClockUntil(page, 1, () => main.isEnabled(), 'the sign-in is prepared');
        await expect(google).toBeEnabled();
        await expect(error).toHaveCount(0);
        // Prepared for real: the press opens the provider's sign-in page.
        await page.clock.resume();
        const popupOpened = page.waitForEvent('popup');
        await main.click();
        const popup = await popupOpened;
        await expect(popup.getByLabel('Email')).toBeVisible();
        await popup.close();
      });
    }
  }

  test('signed out, the start shows the sign-in page; signing in at the provider opens the tabs', async ({ page }) => {
    await page.goto('/');
    await expect(page).toHaveURL(/\/login$/);
    await expect(page.getByTestId('login-screen')).toBeVisible();
    const main = page.getByRole('button', { name: 'CONTINUE WITH QUILLO' });
    await expect(main).toBeEnabled();

    const popupOpened = page.waitForEvent('popup');
    await main.click();
    const popup = await popupOpened;
    await popup.getByLabel('Email').fill('ada@quillo.test');
    await popup.getByLabel('Password').fill(PASSWORD);
    await popup.getByRole('button', { name: 'Sign in' }).click();
    await popupClosed(popup);

    await expect(page.getByTestId('protected-shell')).toBeVisible();
    await expect(page).toHaveURL(/127\.0\.0\.1:\d+\/$/);
    expect(await page.evaluate(() => localStorage.getItem('quillo_access_token'))).toBeTruthy();
  });

  test('a closed provider window leaves the page usable, and the registration page links back', async ({ page }) => {
    await page.goto('/login');
    const popupOpened = page.waitForEvent('popup');
    const authorization = page
      .context()
      .waitForEvent('request', (request) => request.url().includes('/protocol/openid-connect/auth'));
    await page.getByRole('button', { name: 'Continue with Google' }).click();
    const popup = await popupOpened;
    expect(new URL((await authorization).url()).searchParams.get('kc_idp_hint')).toBe('google');
    await popup.close();
    await expect(page.getByRole('button', { name: 'CONTINUE WITH QUILLO' })).toBeEnabled();

    await page.getByRole('button', { name: 'CREATE ACCOUNT' }).click();
    await expect(page).toHaveURL(/\/register$/);
    // The wide window puts the square provider buttons inside the hero.
    await expect(page.getByTestId('brand-hero').getByTestId('social-providers')).toHaveAttribute('data-variant', 'row');
    await page.getByRole('button', { name: 'SIGN IN' }).click();
    await expect(page).toHaveURL(/\/login$/);
  });

  test('in the desktop main window the sign-in runs in the system browser and returns by deep link', async ({ page }) => {
    await addFakeDesktopHost(page, { label: 'main', answers: { hide_capture_panel: false } });
    await page.goto('/');
    await expect(page.getByTestId('login-screen')).toBeVisible();
    await expect.poll(async () => (await hostInvokes(page)).some((invoke) => invoke.command === 'set_tray_menu')).toBe(true);

    await page.getByRole('button', { name: 'CONTINUE WITH QUILLO' }).click();
    await expect.poll(() => openedAddresses(page)).toHaveLength(1);
    const [address] = await openedAddresses(page);
    expect(address).toContain('redirect_uri=quillo%3A%2F%2Fcallback');
    const { returnUrl } = await followAuthorization(address ?? '', 'quillo://callback', {
      email: 'ada@quillo.test',
      password: PASSWORD,
    });
    await emitHostEvent(page, 'deep-link://new-url', [returnUrl]);
    await expect(page.getByTestId('protected-shell')).toBeVisible();
    await expect(page).toHaveURL(/127\.0\.0\.1:\d+\/$/);
  });
});

test.describe('desktop main window', () => {
  test('has its own window buttons, Escape handling and right-click menu', async ({ page }) => {
    await addFakeDesktopHost(page, { label: 'main', answers: { hide_capture_panel: true } });
    await page.goto('/login');
    await expect(page.getByTestId('login-screen')).toBeVisible();
    await page.mouse.move(600, 400);
    await expect(page.getByTestId('window-buttons')).toHaveCSS('opacity', '1');

    await page.keyboard.press('Escape');
    await expect.poll(async () => (await hostInvokes(page)).filter((i) => i.command === 'hide_capture_panel').length).toBe(1);
    expect((await hostInvokes(page)).some((i) => i.command === 'plugin:window|minimize')).toBe(false);

    await page.mouse.click(1270, 700, { button: 'right' });
    const menu = page.getByTestId('context-menu');
    await expect(menu).toBeVisible();
    const box = await menu.boundingBox();
    const viewport = page.viewportSize();
    expect((box?.x ?? 0) + (box?.width ?? 0)).toBeLessThanOrEqual((viewport?.width ?? 0) - 8 + 1);
    await page.keyboard.press('Escape');
    await expect(menu).toHaveCount(0);
    expect((await hostInvokes(page)).filter((i) => i.command === 'hide_capture_panel')).toHaveLength(1);
  });
});
