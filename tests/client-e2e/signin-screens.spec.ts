// The sign-in screens in Chromium against the stand-in provider: in a browser tab (the
// provider's pages in a pop-up) and in a fake desktop main window (the system browser is
// played by an HTTP login, the return arrives as the host's deep-link event).
import { expect, test, type Page } from '@playwright/test';
import { followAuthorization } from '../../dev-service/test/support/login';
import { addFakeDesktopHost, emitHostEvent, hostInvokes } from './fixtures/desktop-host-page';
import { expectSwapToSettle } from './fixtures/rest-state';

const PASSWORD = 'quillo-test';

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

  test('says so when the sign-in protocol cannot be fetched', async ({ page }) => {
    await page.route('**/assets/oauthLibrary-*.js', (route) => route.abort('connectionrefused'));
    await page.goto('/login');
    // Told as a connection failure: "offline" where the machine has no network at all.
    await expect(page.getByTestId('sign-in-error')).toHaveText(
      /^(Can't reach Quillo right now\. Please try again|You're offline\. Check your connection and try again)\.$/,
    );
    await expect(page.getByRole('button', { name: 'CONTINUE WITH QUILLO' })).toBeDisabled();
  });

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
    await popup.waitForEvent('close');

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
