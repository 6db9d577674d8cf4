// The profile tab and its settings sheets in Chromium against the stand-in, with the fake
// desktop bridge where the desktop shell matters.
import { expect, test, type BrowserContext, type Page, type Route } from '@playwright/test';
import { login } from '../../dev-service/test/support/login';
import { addFakeDesktopHost, hostInvokes } from './fixtures/desktop-host-page';
import { failOfflineStorage } from './fixtures/failing-storage';
import { isLearnersPreferenceWrite } from './fixtures/preference-writes';

const SERVICE_URL = process.env.QUILLO_SERVICE_URL ?? 'http://127.0.0.1:8787';
const ISSUER = `${SERVICE_URL}/realms/quillo`;
const SHOTS = process.env.QUILLO_PROFILE_SHOTS;

async function signIn(context: BrowserContext, email = 'ada@quillo.test'): Promise<string> {
  const tokens = await login({ issuer: ISSUER, email, password: 'quillo-test' });
  await context.addInitScript((session) => {
    localStorage.setItem('quillo_access_token', session.access_token);
    if (session.refresh_token) localStorage.setItem('quillo_refresh_token', session.refresh_token);
    if (session.id_token) localStorage.setItem('quillo_id_token', session.id_token);
  }, tokens);
  return tokens.access_token;
}

async function preferences(token: string): Promise<Record<string, unknown>> {
  const answer = await fetch(`${SERVICE_URL}/v1/preferences`, { headers: { Authorization: `Bearer ${token}` } });
  return ((await answer.json()) as { data: Record<string, unknown> }).data;
}

function patches(page: Page): Array<Record<string, unknown>> {
  const sent: Array<Record<string, unknown>> = [];
  page.on('request', (request) => {
    if (isLearnersPreferenceWrite(request)) sent.push(request.postDataJSON() as Record<string, unknown>);
  });
  return sent;
}

async function openSheet(page: Page, key: string) {
  await page.getByTestId(`card-${key}`).click();
  await expect(page.getByTestId('bottom-sheet')).toHaveAttribute('data-open', 'true');
}

test.describe('profile', () => {
  test('sheets adopt the stored values and send only what changed', async ({ context, page }) => {
    await page.setViewportSize({ width: 1280, height: 832 });
    const token = await signIn(context);
    const sent = patches(page);
    await page.goto('/(protected)/profile?sheet=lookup');
    await expect(page.getByTestId('lookup-sheet')).toBeVisible();
    await expect(page).toHaveURL(/\/profile$/);
    const formality = page.getByRole('switch', { name: 'Formal / Informal' });
    await expect(formality).toHaveAttribute('aria-checked', 'true');
    await expect(formality).toBeEnabled();
    await formality.click();
    await expect.poll(() => sent.length).toBe(1);
    expect(sent[0]).toEqual({ lookupSections: ['definition', 'translation', 'examples', 'synonyms', 'opposites'] });
    await page.keyboard.press('Escape');

    await openSheet(page, 'notification');
    const weekly = page.getByRole('switch', { name: 'Weekly Report' });
    await expect(weekly).toHaveAttribute('aria-checked', 'true');
    await weekly.click();
    await expect.poll(() => sent.length).toBe(2);
    expect(sent[1]).toEqual({ weeklyReportEnabled: false });
    // Seen sent is not yet stored: the service takes it a moment later.
    await expect.poll(() => preferences(token)).toMatchObject({ weeklyReportEnabled: false });
  });

  test('an unknown sheet opens nothing and the desktop sheet needs the desktop shell', async ({ context, page }) => {
    await signIn(context);
    for (const sheet of ['settings', 'desktop']) {
      await page.goto(`/(protected)/profile?sheet=${sheet}`);
      await expect(page.getByTestId('profile-screen')).toBeVisible();
      await expect(page).toHaveURL(/\/profile$/);
      await expect(page.getByTestId('bottom-sheet')).toHaveCount(0);
    }
    await expect(page.getByTestId('card-desktop')).toHaveCount(0);
  });

  test('recording a shortcut suspends, sets and resumes on the host, and Escape goes no further', async ({ context, page }) => {
    await addFakeDesktopHost(page, { answers: { get_capture_shortcut: 'CmdOrCtrl+Shift+V', set_capture_shortcut: true, is_autostart_enabled: true, set_autostart_enabled: true } });
    await signIn(context);
    await page.goto('/(protected)/profile?sheet=desktop');
    const key = page.getByTestId('shortcut-key-button');
    await expect(key).toHaveText('⌃⇧V');
    await key.click();
    await expect(key).toHaveText('PRESS');
    await page.keyboard.press('Escape');
    await expect(key).toHaveText('⌃⇧V');
    await expect(page.getByTestId('desktop-sheet')).toBeVisible();
    await key.click();
    await page.keyboard.press('Control+Alt+KeyK');
    await expect(key).toHaveText('⌃⌥K');
    const calls = (await hostInvokes(page))
      .filter((call) => /capture_shortcut|minimize/.test(call.command) && call.command !== 'get_capture_shortcut')
      .map((call) => call.command);
    expect(calls).toEqual([
      'suspend_capture_shortcut',
      'resume_capture_shortcut',
      'suspend_capture_shortcut',
      'set_capture_shortcut',
      'resume_capture_shortcut',
    ]);
    const launch = page.getByRole('switch', { name: 'Launch at Login' });
    await expect(launch).toHaveAttribute('aria-checked', 'true');
    await page.evaluate(() => window.__FAKE_DESKTOP_HOST__?.answer('is_autostart_enabled', true));
    await launch.click();
    await expect(page.getByTestId('launch-at-login-error')).toBeVisible();
    await expect(launch).toHaveAttribute('aria-checked', 'true');
  });

  test('a key the host finds no letter for is not recorded: the card says so, takes another key, and Escape still cancels', async ({ context, page }) => {
    await addFakeDesktopHost(page, { answers: { get_capture_shortcut: 'CmdOrCtrl+Shift+V', set_capture_shortcut: true, latin_letter_at_key: null } });
    await signIn(context);
    await page.goto('/(protected)/profile?sheet=desktop');
    const key = page.getByTestId('shortcut-key-button');
    const info = page.getByTestId('shortcut-info');
    await expect(key).toHaveText('⌃⇧V');
    await key.click();
    await expect(info).toHaveText('Press the combination you want. Esc cancels.');
    // A Cyrillic letter where a US keyboard has no letter: no group of the map has a Latin one there.
    const cyrillicZhe = async () => {
      const cdp = await page.context().newCDPSession(page);
      // Control and Alt held (2 | 1); the key sits where a US keyboard has the semicolon.
      const press = { key: 'ж', code: 'Semicolon', windowsVirtualKeyCode: 186, modifiers: 3 };
      await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...press });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...press });
      await cdp.detach();
    };
    await cyrillicZhe();
    await expect(info).toHaveText("That key can't be recorded - press another combination. Esc cancels.");
    await expect(info).toHaveAttribute('role', 'alert');
    await expect(key).toHaveText('PRESS');
    await page.keyboard.press('Escape');
    await expect(key).toHaveText('⌃⇧V');
    await expect(info).toHaveCount(0);
    await expect(page.getByTestId('desktop-sheet')).toBeVisible();

    await key.click();
    await cyrillicZhe();
    await expect(info).toHaveText("That key can't be recorded - press another combination. Esc cancels.");
    await page.keyboard.press('Control+Alt+KeyK');
    await expect(key).toHaveText('⌃⌥K');
    const sets = (await hostInvokes(page)).filter((call) => call.command === 'set_capture_shortcut').map((call) => call.args);
    expect(sets).toEqual([{ shortcut: 'Ctrl+Alt+K' }]);
  });

  test('sign out asks first', async ({ context, page }) => {
    await signIn(context);
    await page.goto('/(protected)/profile');
    page.once('dialog', (dialog) => void dialog.accept());
    await page.getByRole('button', { name: 'SIGN OUT' }).click();
    await expect(page).toHaveURL(/\/login$/);
  });

  test('a narrow window: the phone header, five titled sections, sign-out from the header icon, and the last card clear of the tab bar', async ({ context, page }) => {
    await signIn(context);
    await page.setViewportSize({ width: 390, height: 844 });
    await page.goto('/(protected)/profile');
    const header = page.getByTestId('phone-identity-header');
    await expect(header).toBeVisible();
    await expect(page.getByTestId('identity-panel')).toHaveCount(0);
    await expect(page.getByTestId('phone-identity-name')).toHaveText('Ada');
    await expect(header.getByTestId('phone-profile-switch')).toHaveText(/^ADD PROFILE\s*EN$/);
    await expect(page.getByTestId('phone-section').getByRole('heading')).toHaveText(['GENERAL', 'PREFERENCES', 'SECURITY', 'CONNECTIONS', 'FEEDBACK']);
    const heights: Array<[string, number]> = [['profile', 176], ['account', 80], ['learning', 176], ['notification', 80], ['theme', 80], ['lookup', 80], ['appLanguage', 80], ['devices', 80], ['history', 80], ['capture', 80], ['feedback', 176]];
    for (const [key, height] of heights) expect((await page.getByTestId(`card-${key}`).boundingBox())?.height, key).toBe(height);

    // The sheet opens below the header's place in the layout, so the header stays in sight. The
    // click may have scrolled the screen to reach its card: the header's place is its box plus that.
    await openSheet(page, 'profile');
    const headerLayoutBottom = () =>
      page.evaluate(() => {
        const row = document.querySelector('[data-testid="phone-header-row"]');
        const scroller = document.querySelector('[data-testid="profile-scroll"]');
        return row && scroller ? Math.round(row.getBoundingClientRect().bottom + scroller.scrollTop) : null;
      });
    await expect.poll(async () => Math.round((await page.getByRole('dialog').boundingBox())?.y ?? 0) - ((await headerLayoutBottom()) ?? 0)).toBe(0);
    await page.keyboard.press('Escape');
    await expect(page.getByTestId('bottom-sheet')).toHaveAttribute('data-open', 'false');

    await page.getByTestId('profile-scroll').evaluate((element) => element.scrollTo(0, element.scrollHeight));
    const bar = (await page.getByTestId('tab-bar').boundingBox())!;
    await expect.poll(async () => ((await page.getByTestId('card-feedback').boundingBox())?.y ?? Infinity) + 176).toBeLessThanOrEqual(bar.y);
    await page.getByTestId('card-feedback').click();
    await expect(page.getByTestId('bottom-sheet')).toHaveAttribute('data-open', 'true');
    await page.keyboard.press('Escape');

    page.once('dialog', (dialog) => void dialog.accept());
    await header.getByRole('button', { name: 'Sign Out' }).click();
    await expect(page).toHaveURL(/\/login$/);
  });

  test('a long name and e-mail fit the tablet identity panel: 300 wide, the name fitted, the e-mail cut with "…"', async ({ context, page }) => {
    // 52 characters of name and a 36-character address.
    const name = 'Maximiliane Alexandra Wolkenstein-Rodenegg-Trostburg';
    const address = `${'x'.repeat(36 - `@quillo.test`.length - 5)}${Date.now().toString(36).slice(-5)}@quillo.test`;
    const created = await fetch(`${SERVICE_URL}/dev/users`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ email: address, givenName: name }),
    });
    expect(created.status).toBe(201);
    expect([name.length, address.length]).toEqual([52, 36]);
    await signIn(context, address);
    for (const width of [1024, 760]) {
      await page.setViewportSize({ width, height: 800 });
      await page.goto('/(protected)/profile');
      await expect(page.getByTestId('identity-name')).toHaveText(name);
      await expect(page.getByTestId('identity-email')).toContainText(address);
      // The panel, the fitted name and the cut address, measured together once the layout has
      // settled (the font loads, the name is fitted, the window's new width is laid out).
      const layout = () =>
        page.evaluate(() => {
          const rect = (testId: string) => document.querySelector(`[data-testid="${testId}"]`)?.getBoundingClientRect();
          const panelBox = rect('identity-panel');
          const nameElement = document.querySelector<HTMLElement>('[data-testid="identity-name"]');
          const emailValue = [...document.querySelectorAll<HTMLElement>('[data-testid="identity-email"] span')].pop();
          if (!panelBox || !nameElement || !emailValue) return null;
          const edge = panelBox.x + 300;
          return {
            panelWidth: Math.round(panelBox.width),
            gridBeside: (rect('settings-grid')?.x ?? 0) >= edge + 24 - 0.5,
            nameInside: nameElement.getBoundingClientRect().right <= edge,
            nameSize: parseFloat(getComputedStyle(nameElement).fontSize),
            emailCut: emailValue.scrollWidth > emailValue.clientWidth,
            ellipsis: getComputedStyle(emailValue).textOverflow,
            emailInside: emailValue.getBoundingClientRect().right <= edge,
          };
        });
      await expect
        .poll(layout, { message: `${width}: the panel 300 wide beside the grid, the name and the cut address inside it` })
        .toMatchObject({ panelWidth: 300, gridBeside: true, nameInside: true, emailCut: true, ellipsis: 'ellipsis', emailInside: true });
      const fitted = (await layout())!;
      expect(fitted.nameSize, `${width}: name size`).toBeGreaterThanOrEqual(14);
      expect(fitted.nameSize, `${width}: name size`).toBeLessThanOrEqual(24);
    }
  });

  test('delete account ends the session; end other sessions clears the list', async ({ context, page }) => {
    const email = `gone-${Date.now()}@quillo.test`;
    await fetch(`${SERVICE_URL}/dev/users`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ email }) });
    await fetch(`${SERVICE_URL}/dev/sessions`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ email, deviceName: 'Pixel 8', deviceType: 'mobile' }) });
    await signIn(context, email);
    page.on('dialog', (dialog) => void dialog.accept());
    await page.goto('/(protected)/profile?sheet=devices');
    await expect(page.getByText('Pixel 8')).toBeVisible();
    await page.getByRole('button', { name: 'End All' }).click();
    await expect(page.getByText('No other active sessions')).toBeVisible();
    await page.keyboard.press('Escape');
    await openSheet(page, 'account');
    await page.getByRole('button', { name: 'Permanently Delete' }).click();
    await expect(page).toHaveURL(/\/login$/);
  });
});

/** A throw-away onboarded learner with the stand-in's seeded inbox, and a way to call the service as them. */
async function freshLearner(context: BrowserContext, preferencesPatch: Record<string, unknown> = {}) {
  const email = `learner-${Date.now()}-${Math.random().toString(36).slice(2, 8)}@quillo.test`;
  await fetch(`${SERVICE_URL}/dev/users`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ email }) });
  const token = await signIn(context, email);
  const call = (method: string, path: string, body?: unknown) =>
    fetch(`${SERVICE_URL}${path}`, {
      method,
      headers: { Authorization: `Bearer ${token}`, ...(body === undefined ? {} : { 'content-type': 'application/json' }) },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
  if (Object.keys(preferencesPatch).length > 0) await call('PATCH', '/v1/preferences', preferencesPatch);
  return { token, call };
}

const luminance = (rgb: string) => {
  const [r, g, b] = (rgb.match(/\d+(\.\d+)?/g) ?? []).map(Number);
  return (0.2126 * (r ?? 0) + 0.7152 * (g ?? 0) + 0.0722 * (b ?? 0)) / 255;
};

test.describe('this device after an outage at start', () => {
  const OUTAGES: Array<[string, (route: Route) => Promise<void>]> = [
    ['the service fails', (route) => route.fulfill({ status: 503, json: { error: { errorCode: 'common.unavailable', message: 'Down.', code: 503 } } })],
    ['the service cannot be reached', (route) => route.abort('connectionrefused')],
  ];
  for (const [outage, fail] of OUTAGES) {
    test(`Devices lists this device once the service is back (${outage}), without a reload`, async ({ context, page }) => {
      await freshLearner(context);
      let registrations = 0;
      await page.route('**/v1/**', (route) => {
        if (route.request().method() === 'PUT' && route.request().url().endsWith('/v1/sessions/current')) registrations += 1;
        return fail(route);
      });
      await page.goto('/(protected)/profile?sheet=devices');
      await expect(page.getByTestId('devices-sheet')).toBeVisible();
      await expect.poll(() => registrations).toBeGreaterThan(0);

      await page.unroute('**/v1/**');
      const thisDevice = page.getByTestId('session-row').filter({ hasText: 'THIS DEVICE' });
      await expect(thisDevice).toHaveCount(1);
      await expect(page.getByTestId('devices-sheet')).not.toContainText("Couldn't load your devices");
    });
  }
});

test.describe('profile sheets and inbox', () => {
  test('"Mark all as read" the service refuses is told, and the rows stay unread', async ({ context, page }) => {
    const { call } = await freshLearner(context);
    // A gateway's page in the service's place, to the mark and to its second send alike.
    await page.route('**/v1/notifications/read', (route) => route.fulfill({ status: 503, contentType: 'text/html', body: '<h1>503 Service Unavailable</h1>' }));
    await page.goto('/(protected)/profile');
    await page.getByRole('button', { name: 'Avatar and notifications' }).click();
    const inbox = page.getByTestId('notification-inbox');
    const unread = inbox.locator('[data-testid="notification-row"][data-unread="true"]');
    await expect(unread).toHaveCount(2);

    await inbox.getByRole('button', { name: 'Mark all as read' }).click();
    // Read again, the list still holds both unread: the mark did not happen, and the inbox says so.
    await expect(inbox.getByTestId('mark-read-failed')).toHaveText('Something went wrong. Please try again.');
    await expect(inbox.getByTestId('mark-read-unconfirmed')).toHaveCount(0);
    await expect(unread).toHaveCount(2);
    expect(((await (await call('GET', '/v1/notifications')).json()) as { data: { unreadCount: number } }).data.unreadCount).toBe(2);

    // The service takes the next press: the rows read as read and the failure is no longer told.
    await page.unroute('**/v1/notifications/read');
    await inbox.getByRole('button', { name: 'Mark all as read' }).click();
    await expect(unread).toHaveCount(0);
    await expect(inbox.getByTestId('mark-read-failed')).toHaveCount(0);
  });

  test('"Practice time!" starts a practice and opens it; a failed start falls back to the practices tab', async ({ context, page }) => {
    await freshLearner(context);
    await page.goto('/(protected)/profile');
    const openPracticeNote = async () => {
      await page.getByRole('button', { name: 'Avatar and notifications' }).click();
      await page.getByTestId('notification-row').filter({ hasText: 'Practice time!' }).click();
    };

    await page.route('**/v1/exercises/sessions/current', (route) => route.fulfill({ status: 500, json: { error: { errorCode: 'common.internal', message: 'Down.', code: 500 } } }));
    await openPracticeNote();
    await expect(page).toHaveURL(/\/practices$/);

    await page.unroute('**/v1/exercises/sessions/current');
    await page.goto('/(protected)/profile');
    const started = page.waitForResponse((response) => response.url().endsWith('/v1/exercises/sessions/current') && response.ok());
    await openPracticeNote();
    const session = ((await (await started).json()) as { data: { id: string } }).data;
    await expect(page).toHaveURL(new RegExp(`/practice/${session.id}$`));
  });

  test('feedback: hints lead through the form, a failed send keeps it, sending shows a spinner, then thanks and closes', async ({ context, page }) => {
    await freshLearner(context);
    await page.goto('/(protected)/profile?sheet=feedback');
    const sheet = page.getByTestId('feedback-sheet');
    const hint = sheet.getByTestId('feedback-hint');
    const send = sheet.getByRole('button', { name: /SEND FEEDBACK/ });
    await expect(hint).toHaveText('Select how you feel to continue');
    await sheet.getByRole('radio', { name: "It's okay" }).click();
    await expect(hint).toHaveText('Pick a category to continue');
    await sheet.getByRole('radio', { name: 'Feature Req' }).click();
    await expect(hint).toHaveText('Write a message to send');
    await sheet.getByLabel('YOUR MESSAGE').fill('   ');
    await expect(send).toBeDisabled();
    await sheet.getByLabel('YOUR MESSAGE').fill('A darker paper, please.');
    await expect(hint).toHaveCount(0);

    let release: () => void = () => undefined;
    const held = new Promise<void>((resolve) => (release = resolve));
    let attempts = 0;
    const bodies: unknown[] = [];
    await page.route('**/v1/feedback', async (route) => {
      attempts += 1;
      bodies.push(route.request().postDataJSON());
      if (attempts === 1) return route.fulfill({ status: 500, json: { error: { errorCode: 'common.internal', message: 'Down.', code: 500 } } });
      await held;
      return route.fallback();
    });
    await send.click();
    await expect(sheet.getByRole('alert')).toHaveText("Couldn't send your feedback right now. Please try again.");
    await expect(sheet.getByLabel('YOUR MESSAGE')).toHaveValue('A darker paper, please.');

    await send.click();
    const sending = sheet.getByRole('button', { name: /SENDING\.\.\./ });
    await expect(sending).toBeDisabled();
    await expect(sending.locator('[data-spinner]')).toBeVisible();
    await expect(sending.locator('svg[data-icon="paper-plane"]')).toHaveCount(0);
    release();
    await expect(page.getByTestId('feedback-thanks')).toContainText('Thank you!');
    expect(bodies[1]).toEqual({ sentiment: 'meh', category: 'feature', message: 'A darker paper, please.' });
    await expect(page.getByTestId('bottom-sheet')).toHaveAttribute('data-open', 'false');
  });

  test('language sheets: languages by their own names, the interface follows the choice, and a new language switches the profile', async ({ context, page }) => {
    const { call } = await freshLearner(context, { appLanguage: 'de' });
    await page.goto('/(protected)/profile?sheet=appLanguage');
    const sheet = page.getByTestId('app-language-sheet');
    await expect(sheet.getByRole('radio', { name: 'Meine Sprache' })).toBeVisible();
    await expect(sheet.getByRole('radio', { name: 'Sprache, die ich lerne' })).toBeVisible();
    for (const own of ['English', 'Türkçe', 'Deutsch', 'Español', 'Français', 'Italiano', '日本語', 'Português', 'Русский', '中文']) {
      await expect(sheet.getByRole('radio', { name: own, exact: true })).toBeVisible();
    }
    await expect(sheet.getByRole('radio', { name: 'Deutsch', exact: true })).toHaveAttribute('aria-checked', 'true');
    await expect(page.getByRole('button', { name: 'Avatar und Benachrichtigungen' })).toBeVisible();

    const saved = page.waitForRequest((request) => request.method() === 'PATCH' && request.url().endsWith('/v1/preferences') && 'appLanguage' in (request.postDataJSON() as object));
    await sheet.getByRole('radio', { name: 'English', exact: true }).click();
    expect((await saved).postDataJSON()).toEqual({ appLanguage: 'en' });
    await expect(sheet.getByRole('radio', { name: 'My language' })).toBeVisible();
    await expect(sheet.getByRole('radio', { name: 'Deutsch', exact: true })).toBeVisible();
    await expect(page.getByRole('button', { name: 'Avatar and notifications' })).toBeVisible();
    await page.keyboard.press('Escape');

    const before = ((await (await call('GET', '/v1/preferences')).json()) as { data: { targetLanguage: string } }).data.targetLanguage;
    await openSheet(page, 'profile');
    const grid = page.getByTestId('learning-profile-grid');
    await expect(grid).toContainText('ADD A LANGUAGE');
    const addable = grid.locator('[data-testid^="add-tile-"]').first();
    const switched = page.waitForRequest((request) => request.method() === 'PATCH' && request.url().endsWith('/v1/preferences') && 'targetLanguage' in (request.postDataJSON() as object));
    await addable.click();
    const chosen = ((await switched).postDataJSON() as { targetLanguage: string }).targetLanguage;
    expect(chosen).not.toBe(before);
    await expect(page).toHaveURL(/\/$/);
  });

  test('a theme chosen while the service is out of reach stays chosen and reaches the service after the next start', async ({ context, page }) => {
    const { token } = await freshLearner(context);
    await page.goto('/(protected)/profile?sheet=theme');
    await expect(page.getByTestId('theme-sheet')).toBeVisible();
    // A device that says it is offline: what it sends never leaves it, so the write is not saved
    // (not "unconfirmed", as a failed send from a device that says it is online would be).
    await context.setOffline(true);
    await page.getByTestId('palette-alpine').click();
    await expect(page.getByTestId('theme-save-failed')).toHaveText("Couldn't save your theme. It's applied here, and we'll retry.");
    expect((await preferences(token)).colorPalette).not.toBe('alpine');

    // The next start, back online; the choice does not rest on local storage, which a web
    // view may not have written out when it was killed.
    await context.setOffline(false);
    await page.evaluate(() => localStorage.removeItem('quillo.theme.palette'));
    await page.goto('/(protected)/profile?sheet=theme');
    await expect.poll(async () => (await preferences(token)).colorPalette).toBe('alpine');
    await expect(page.getByTestId('palette-alpine').getByTestId('palette-selected')).toBeVisible();
  });

  test('a theme chosen while neither the service nor the device can keep it says it applies here only', async ({ context, page }) => {
    await freshLearner(context);
    await failOfflineStorage(page, 'open');
    await page.goto('/(protected)/profile?sheet=theme');
    await expect(page.getByTestId('theme-sheet')).toBeVisible();
    await context.setOffline(true);
    await page.getByTestId('palette-alpine').click();
    await expect(page.getByTestId('theme-save-failed')).toHaveText("Couldn't save your theme, and this device couldn't keep it to retry. It's applied here only.");
    await expect(page.getByTestId('palette-alpine').getByTestId('palette-selected')).toBeVisible();
  });

  for (const [tap, kept] of [['a mode', true], ['a palette', false]] as const) {
    test(`on a phone, the theme's save failure after a tap on ${tap} at the top of the sheet is brought into view`, async ({ context, page }) => {
      await page.setViewportSize({ width: 390, height: 844 });
      await freshLearner(context, { themeMode: 'light', colorPalette: 'default' });
      if (!kept) await failOfflineStorage(page, 'open');
      await page.goto('/(protected)/profile?sheet=theme');
      const sheet = page.getByTestId('theme-sheet');
      await expect(sheet).toBeVisible();
      const failure = page.getByTestId('theme-save-failed');
      // The box is drawn under the marks, well below the fold of a phone.
      await expect(sheet.getByRole('heading', { name: 'App Mark' })).not.toBeInViewport();
      await context.setOffline(true);
      if (kept) await sheet.getByRole('radio', { name: 'Dark' }).click();
      else await page.getByTestId('palette-americana').click();
      await expect(failure).toHaveText(
        kept
          ? "Couldn't save your theme. It's applied here, and we'll retry."
          : "Couldn't save your theme, and this device couldn't keep it to retry. It's applied here only.",
      );
      await expect(failure).toBeInViewport({ ratio: 1 });
    });
  }

  test('dark scheme: every card title keeps its drop cap readable on its own card', async ({ context, page }) => {
    await freshLearner(context, { themeMode: 'dark' });
    await page.setViewportSize({ width: 1280, height: 832 });
    await page.goto('/(protected)/profile');
    await expect(page.getByTestId('card-profile')).toBeVisible();
    // The stored dark mode arrives with the preferences.
    await expect.poll(async () => luminance(await page.getByTestId('identity-panel').evaluate((element) => getComputedStyle(element).backgroundColor))).toBeLessThan(0.3);
    for (const key of ['profile', 'account', 'learning', 'theme']) {
      const card = page.getByTestId(`card-${key}`);
      const [capColour, cardColour] = await card.evaluate((element) => {
        const cap = element.querySelector('[data-testid="card-cap"]');
        return [cap ? getComputedStyle(cap).color : '', getComputedStyle(element).backgroundColor];
      });
      expect(Math.abs(luminance(capColour) - luminance(cardColour)), `${key}: cap ${capColour} on ${cardColour}`).toBeGreaterThan(0.3);
    }
  });

  test('in the desktop window the window buttons keep clear of the cards', async ({ context, page }) => {
    await addFakeDesktopHost(page, { answers: { get_capture_shortcut: 'CmdOrCtrl+Shift+V' } });
    await signIn(context);
    await page.setViewportSize({ width: 1024, height: 700 });
    await page.goto('/(protected)/profile');
    const buttons = await page.getByTestId('window-buttons').boundingBox();
    const card = await page.getByTestId('card-account').boundingBox();
    expect(buttons && card).toBeTruthy();
    expect(card!.y).toBeGreaterThanOrEqual(buttons!.y + buttons!.height);
  });
});

test.describe('pairing', () => {
  async function issueCode(label: string): Promise<string> {
    const answer = await fetch(`${SERVICE_URL}/dev/pairings`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ label }) });
    return ((await answer.json()) as { code: string }).code;
  }

  test('a typed code connects the browser once', async ({ context, page }) => {
    await signIn(context);
    await page.goto('/(protected)/profile?sheet=capture');
    const code = await issueCode('Vivaldi typed');
    const connect = page.getByRole('button', { name: 'Connect', exact: true });
    const field = page.getByLabel('Or type the code under it');
    await expect(field).toHaveAttribute('placeholder', 'ABC·DEF');
    const claims: string[] = [];
    page.on('request', (request) => {
      if (request.url().includes('/pairings/')) claims.push(decodeURIComponent(new URL(request.url()).pathname));
    });
    await field.press('Enter');
    await field.fill(` ${code.slice(0, 5)} `);
    await expect(connect).toBeDisabled();
    // Enter still sends a code that is not complete (trimmed), and says it did not work.
    await field.press('Enter');
    await expect(page.getByText('That code did not work. Ask the browser for a new one.')).toBeVisible();
    expect(claims).toEqual([`/v1/capture-keys/pairings/${code.slice(0, 5)}/claim`]);
    await page.getByLabel('Or type the code under it').fill(code);
    await connect.click();
    await expect(page.getByTestId('capture-key-row').filter({ hasText: 'Vivaldi typed' })).toBeVisible();
    await page.getByLabel('Or type the code under it').fill(code);
    await connect.click();
    await expect(page.getByText('That code did not work. Ask the browser for a new one.')).toBeVisible();
  });

  test('a code in a link is claimed only after Connect is pressed', async ({ context, page }) => {
    await signIn(context);
    const code = await issueCode('Opera linked');
    const claims: string[] = [];
    page.on('request', (request) => {
      if (request.url().includes('/pairings/')) claims.push(request.url());
    });
    await page.goto(`/pair/${code}`);
    await expect(page.getByTestId('pairing-code')).toHaveText(code);
    await page.waitForTimeout(500);
    expect(claims).toEqual([]);
    await page.getByTestId('pairing-connect').click();
    await expect(page.getByText('Browser connected')).toBeVisible();
    await expect(page.getByText('Opera linked can capture words now.')).toBeVisible();
    expect(claims).toHaveLength(1);
  });
});

test.describe('screenshots', () => {
  test.skip(!SHOTS, 'set QUILLO_PROFILE_SHOTS to a folder to write them');
  for (const language of ['en', 'de']) {
    test(`profile and every sheet (${language})`, async ({ context, page }) => {
      await page.setViewportSize({ width: 1280, height: 832 });
      await context.addInitScript((lang) => localStorage.setItem('@quillo/app-language', lang), language);
      await addFakeDesktopHost(page, { answers: { get_capture_shortcut: 'CmdOrCtrl+Shift+V', is_autostart_enabled: true } });
      await signIn(context);
      await page.goto('/(protected)/profile');
      await expect(page.getByTestId('profile-screen')).toBeVisible();
      await page.waitForTimeout(1500);
      await page.screenshot({ path: `${SHOTS}/${language}-profile.png` });
      for (const key of ['profile', 'account', 'learning', 'lookup', 'notification', 'theme', 'devices', 'history', 'capture', 'feedback', 'appLanguage', 'desktop']) {
        await openSheet(page, key);
        await page.waitForTimeout(700);
        await page.screenshot({ path: `${SHOTS}/${language}-${key}.png` });
        await page.getByTestId('bottom-sheet-backdrop').click({ position: { x: 10, y: 10 } });
        await expect(page.getByTestId('bottom-sheet')).toHaveAttribute('data-open', 'false');
      }
      await page.getByTestId('identity-panel').getByRole('button').first().click();
      await page.waitForTimeout(700);
      await page.screenshot({ path: `${SHOTS}/${language}-inbox.png` });
    });
  }
});
