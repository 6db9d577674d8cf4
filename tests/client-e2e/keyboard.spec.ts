// Whole flows with the keyboard alone (Tab, Shift+Tab, Enter, Space, Escape, arrows and typing), in
// Chromium against the stand-in: sign-in, a fresh learner's onboarding, a capture saved from the
// panel, and every profile sheet. At each stop the focus shows; a dialog keeps the focus while open
// and gives it back to what opened it.
import { randomBytes } from 'node:crypto';
import { expect, test, type BrowserContext, type Locator, type Page } from '@playwright/test';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { newBoardLearner, newLearner } from './fixtures/board-learner';
import { analysisComplete } from './fixtures/capture-panel';
import { addFakeDesktopHost, hostInvokes } from './fixtures/desktop-host-page';
import { firstId } from './fixtures/accessibility';
import { expectFocusKept, expectFocusKeptIn, expectFocusOn, expectFocusShown, focused, sweepAreaProblems, sweepProblems, tabTo } from './fixtures/keyboard';
import { registerLearner } from './fixtures/session';
import { withoutTours, withPreferences } from './fixtures/without-tours';
import { isLearnersPreferenceWrite } from './fixtures/preference-writes';
import { popupClosed } from './fixtures/popup-closed';

const SERVICE_URL = process.env.QUILLO_SERVICE_URL ?? 'http://127.0.0.1:8787';
const ISSUER = `${SERVICE_URL}/realms/quillo`;
const PASSWORD = 'quillo-test';

async function storeTokens(context: BrowserContext, tokens: TokenAnswer): Promise<void> {
  await context.addInitScript((session) => {
    localStorage.setItem('quillo_access_token', session.access_token);
    if (session.refresh_token) localStorage.setItem('quillo_refresh_token', session.refresh_token);
    if (session.id_token) localStorage.setItem('quillo_id_token', session.id_token);
  }, tokens);
}

async function typeText(page: Page, text: string): Promise<void> {
  await page.keyboard.type(text);
}

test.use({ viewport: { width: 1280, height: 832 } });

test('sign-in: the main action is the first stop, and the provider page signs in by keyboard', async ({ page }) => {
  await page.goto('/login');
  const main = page.getByRole('button', { name: 'CONTINUE WITH QUILLO' });
  await expect(main).toBeEnabled();
  const stops = await tabTo(page, page.getByRole('button', { name: 'Continue with Google' }));
  expect(stops.slice(0, 3)).toEqual(['button#sign-in-main "CONTINUE WITH QUILLO"', 'button#sign-in-switch "CREATE ACCOUNT"', 'button "GContinue withGoogle"']);
  await tabTo(page, main, { back: true });

  const popupOpened = page.waitForEvent('popup');
  await page.keyboard.press('Enter');
  const popup = await popupOpened;
  await tabTo(popup, popup.getByLabel('Email'));
  await typeText(popup, 'ada@quillo.test');
  await tabTo(popup, popup.getByLabel('Password'));
  await typeText(popup, PASSWORD);
  await popup.keyboard.press('Enter');
  await popupClosed(popup);

  await expect(page.getByTestId('protected-shell')).toBeVisible();
  // The tabs can be reached from the top of the page: the one shown, and the others by arrow.
  await tabTo(page, page.getByRole('tab', { name: 'Home' }));
  await page.keyboard.press('ArrowUp');
  await expect(page).toHaveURL(/\/vocabularys/);
});

test('a fresh learner goes through the whole onboarding by keyboard', async ({ page }) => {
  const email = `keys-${Date.now()}@quillo.test`;
  await registerLearner(email, 'long-enough-password', 'Kit');
  await storeTokens(page.context(), await login({ issuer: ISSUER, email, password: 'long-enough-password' }));
  page.on('dialog', (dialog) => void dialog.accept());
  await page.goto('/onboarding');
  const step = page.getByTestId('onboarding-step');
  const next = page.getByTestId('onboarding-next');
  const card = (name: string | RegExp) => page.getByRole('checkbox', { name });
  // Each step the keyboard reaches (by Continue, Back or Skip) takes the focus to its heading, which a
  // screen reader reads out, never leaving it on a button that the new step turns off or takes away.
  const TITLES = [
    'Where are you based?',
    "What's your first language?",
    'Which language are you learning?',
    'What are you here for?',
    'How is your French?',
    'What do you read and work on?',
    'How do you want to work?',
    'Last thing - pick a colour',
  ];
  const atStep = async (index: number) => {
    await expect(step).toHaveAttribute('data-step', String(index));
  };
  const landsOn = async (index: number) => {
    await atStep(index);
    const heading = step.getByRole('heading', { level: 1, name: TITLES[index], exact: true });
    await expectFocusOn(heading, `step ${index} takes the focus to its heading`);
    await expectFocusShown(page, `the heading of step ${index}`);
  };
  const choose = async (name: string | RegExp, key = 'Space') => {
    await tabTo(page, card(name));
    await page.keyboard.press(key);
    await expect(card(name)).toHaveAttribute('aria-checked', 'true');
  };
  const goOn = async () => {
    await tabTo(page, next);
    await page.keyboard.press('Enter');
  };

  await atStep(0);
  // The content comes before the way on: the country, its change, then Continue.
  const stops = await tabTo(page, next);
  expect(stops.slice(-3)).toEqual([expect.stringMatching(/^checkbox "United States, US"/), 'button "Change"', 'button#onboarding-next "Continue"']);
  // The country picker: opened by Enter, typed into, keeps the focus, and gives it back to "Change".
  const change = page.getByRole('button', { name: 'Change' });
  await tabTo(page, change, { back: true });
  await page.keyboard.press('Enter');
  const picker = page.getByTestId('country-picker');
  await expectFocusOn(picker.getByRole('searchbox'), 'the search field takes the focus');
  await expectFocusShown(page, 'search field');
  await typeText(page, 'türk');
  await expect(picker.getByRole('checkbox')).toHaveCount(1);
  await expectFocusKeptIn(page, picker, 4);
  await tabTo(page, picker.getByRole('checkbox', { name: 'Türkiye, TR' }));
  await page.keyboard.press('Enter');
  await expect(picker).toBeHidden();
  await expectFocusOn(change, 'the focus is back on "Change"');
  await expect(page.getByTestId('receipt-row-country')).toContainText('Türkiye');
  // Escape closes the picker the same way.
  await page.keyboard.press('Enter');
  await expect(picker).toBeVisible();
  await page.keyboard.press('Escape');
  await expect(picker).toBeHidden();
  await expectFocusOn(change, 'the focus is back on "Change" after Escape');
  await goOn();

  await landsOn(1);
  // Back from the second step takes its own button away with it.
  await tabTo(page, page.getByRole('button', { name: '← Back' }), { back: true });
  await page.keyboard.press('Enter');
  await landsOn(0);
  await goOn();
  await landsOn(1);
  await choose('Turkish');
  await goOn();

  await landsOn(2);
  await choose('French', 'Enter');
  await goOn();

  await landsOn(3);
  await choose('Business');
  await choose('An exam');
  await tabTo(page, page.getByLabel('WHICH EXAM?'));
  await typeText(page, 'IELTS');
  await goOn();

  await landsOn(4);
  await choose(/^A2/);
  await expect(next).toBeDisabled();
  await choose("I understand, and I'd like to continue");
  // Back by keyboard keeps the answers.
  await tabTo(page, page.getByRole('button', { name: '← Back' }));
  await page.keyboard.press('Enter');
  await landsOn(3);
  await expect(page.getByLabel('WHICH EXAM?')).toHaveValue('IELTS');
  await goOn();
  await landsOn(4);
  await expect(card(/^A2/)).toHaveAttribute('aria-checked', 'true');
  await goOn();

  await landsOn(5);
  await choose('Law');
  await goOn();

  await landsOn(6);
  await choose('10 words');
  await goOn();

  await landsOn(7);
  // The palettes are one named radio group: one Tab stop, the arrow keys choose.
  const palettes = page.getByRole('radiogroup', { name: 'Last thing - pick a colour' });
  const radios = palettes.getByRole('radio');
  await expect(radios).toHaveCount(10);
  await tabTo(page, palettes.getByRole('radio', { checked: true }));
  const garnet = page.getByTestId('palette-garnet');
  for (let presses = 0; presses < 10 && !(await garnet.evaluate((element) => element === document.activeElement)); presses += 1) {
    await page.keyboard.press('ArrowRight');
  }
  await expect(garnet).toBeFocused();
  await expect(garnet).toHaveAttribute('aria-checked', 'true');
  await expect(palettes.getByRole('radio', { checked: true })).toHaveCount(1);
  await expect(next).toHaveText('Start learning');
  await goOn();

  await expect(page.getByTestId('protected-shell')).toBeVisible();
  const recorded = await fetch(`${SERVICE_URL}/dev/learners/${encodeURIComponent(email)}/onboarding-submission`);
  const { data } = (await recorded.json()) as { data: Record<string, unknown> };
  expect(data).toMatchObject({
    country: 'TR',
    nativeLanguage: 'tr',
    targetLanguage: 'fr',
    learningPurposes: ['business', 'exam'],
    proficiencyLevel: 'a2',
    belowThresholdAcknowledged: true,
    interestTopics: ['law'],
    examCode: 'ielts',
    colorPalette: 'garnet',
  });
});

test('capture: a word picked, looked up and saved from the panel by keyboard', async ({ page }) => {
  const word = `zy${[...randomBytes(8)].map((byte) => String.fromCharCode(97 + (byte % 26))).join('')}`;
  await storeTokens(page.context(), await login({ issuer: ISSUER, email: 'ada@quillo.test', password: PASSWORD }));
  await addFakeDesktopHost(page, {
    label: 'capture',
    answers: { take_pending_capture: { text: `A ${word} drifted over the quiet harbour.`, sourceUrl: null }, hide_capture_panel: true },
  });
  await page.goto('/capture');
  const panel = page.getByTestId('capture-panel');
  const token = panel.getByRole('button', { name: word, exact: true });
  await expect(token).toBeVisible();

  // The sentence's words are stops in reading order.
  const stops = await tabTo(page, panel.getByRole('button', { name: 'harbour', exact: true }));
  const order = ['A', word, 'drifted', 'over', 'the', 'quiet', 'harbour'].map((shown) => stops.findIndex((stop) => stop.endsWith(`"${shown}"`)));
  expect(order, stops.join(' → ')).toEqual([...order].sort((a, b) => a - b));
  expect(order.every((index) => index >= 0), stops.join(' → ')).toBe(true);

  await tabTo(page, token, { back: true });
  await page.keyboard.press('Space');
  await expect(token).toHaveAttribute('aria-pressed', 'true');
  await tabTo(page, panel.getByRole('button', { name: 'LOOK UP' }));
  await page.keyboard.press('Enter');
  await expect(panel.getByRole('heading', { name: word })).toBeVisible();
  await expect(panel).toContainText(`The word "${word}" as it is used in this text.`);
  await analysisComplete(panel);

  const save = panel.getByRole('button', { name: /^SAVE TO QUILLO$/ });
  await tabTo(page, save);
  await page.keyboard.press('Enter');
  await expect(panel.getByRole('button', { name: /SAVED TO QUILLO/ })).toBeDisabled();
});

/** Each sheet, how it is changed by keys, and what shows the change. */
const SHEETS: Array<{ sheet: string; change: (page: Page) => Promise<void> }> = [
  { sheet: 'account', change: (page) => sends(page, () => toggle(page, 'switch', 'Help guide', null), { helpGuideEnabled: true }) },
  { sheet: 'learning', change: (page) => toggle(page, 'button', 'Hangman', 'aria-pressed') },
  { sheet: 'lookup', change: (page) => toggle(page, 'switch', 'Synonyms') },
  { sheet: 'notification', change: (page) => toggle(page, 'switch', 'Practice Reminders') },
  { sheet: 'theme', change: (page) => pick(page, 'Dark') },
  { sheet: 'feedback', change: (page) => pick(page, 'Good') },
  { sheet: 'history', change: (page) => toggle(page, 'button', /FAILED$/, 'aria-pressed') },
  {
    sheet: 'devices',
    change: async (page) => {
      page.once('dialog', (dialog) => void dialog.accept());
      await tabTo(page, openSheet(page).getByRole('button', { name: 'End All' }));
      await page.keyboard.press('Enter');
      await expect(openSheet(page).getByText('No other active sessions')).toBeVisible();
    },
  },
  { sheet: 'capture', change: async () => {} },
  { sheet: 'profile', change: async () => {} },
  // Last: the names above are English ones.
  { sheet: 'appLanguage', change: (page) => pick(page, 'Deutsch') },
];

const openSheet = (page: Page) => page.locator('[data-testid="bottom-sheet"][data-open="true"] [role="dialog"]');

/** Space on a switch or toggle button flips its state (`attribute` null: the state is checked elsewhere). */
async function toggle(page: Page, role: 'switch' | 'button', name: string | RegExp, attribute: string | null = 'aria-checked'): Promise<void> {
  const control = openSheet(page).getByRole(role, { name });
  const before = attribute ? await control.getAttribute(attribute) : null;
  if (attribute) expect(before, `${String(name)} shows its state`).not.toBeNull();
  await tabTo(page, control);
  await page.keyboard.press('Space');
  if (attribute) await expect(control).not.toHaveAttribute(attribute, before ?? '');
}

/** The change reaches the service: the tours are held off here, so a read back would not show it. */
async function sends(page: Page, change: () => Promise<void>, body: Record<string, unknown>): Promise<void> {
  const patch = page.waitForRequest(isLearnersPreferenceWrite);
  await change();
  expect((await patch).postDataJSON()).toMatchObject(body);
}

/** A radio group is one Tab stop: Tab to it, then the arrow keys choose inside it. */
async function pick(page: Page, name: string): Promise<void> {
  const option = openSheet(page).getByRole('radio', { name, exact: true });
  const group = option.locator('xpath=ancestor::*[@role="radiogroup"][1]');
  await tabTo(page, group.locator('[role="radio"][tabindex="0"]'));
  const options = await group.getByRole('radio').count();
  for (let presses = 0; presses < options && !(await option.evaluate((element) => element === document.activeElement)); presses += 1) {
    await page.keyboard.press('ArrowRight');
  }
  await expectFocusShown(page, `${name} after the arrow keys`);
  await expect(option).toHaveAttribute('aria-checked', 'true');
}

test('every profile sheet opens, changes and closes by keyboard, holding the focus while open', async ({ context, page }) => {
  // Eleven sheets and a drawer, each walked key by key: longer than one flow, however fast the machine.
  test.setTimeout(600_000);
  // A learner of its own: the sheets' changes stay with it.
  const email = `keys-sheets-${Date.now()}@quillo.test`;
  for (const [path, body] of [
    ['/dev/users', { email }],
    ['/dev/sessions', { email, deviceName: 'Pixel 8', deviceType: 'mobile' }],
  ] as const) {
    const answer = await fetch(`${SERVICE_URL}${path}`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(body) });
    expect(answer.status).toBe(201);
  }
  await storeTokens(context, await login({ issuer: ISSUER, email, password: PASSWORD }));
  await withoutTours(context);
  await page.goto('/profile');
  await expect(page.getByTestId('profile-screen')).toBeVisible();

  for (const { sheet, change } of SHEETS) {
    await test.step(sheet, async () => {
      const card = page.getByTestId(`card-${sheet}`);
      await tabTo(page, card);
      await page.keyboard.press('Enter');
      const dialog = openSheet(page);
      await expect(dialog).toBeVisible();
      await expect(dialog).toHaveAccessibleName(/\S/);
      await expectFocusOn(dialog, `${sheet}: the sheet takes the focus`);
      const controls = await dialog.evaluate(
        (node) => node.querySelectorAll('button:not([disabled]), input:not([disabled]), textarea, [tabindex="0"]').length,
      );
      await expectFocusKeptIn(page, dialog, controls + 1);
      await change(page);
      expect((await focused(page)).inDialog, `${sheet}: the change keeps the focus in the sheet`).toBe(true);
      await page.keyboard.press('Escape');
      await expect(page.getByTestId('bottom-sheet')).toHaveAttribute('data-open', 'false');
      await expectFocusOn(card, `${sheet}: the focus is back on its card`);
      await expectFocusShown(page, `${sheet}: card after closing`);
    });
  }

  await test.step('notification drawer, now in German', async () => {
    const opener = page.getByRole('button', { name: 'Avatar und Benachrichtigungen' });
    const drawer = page.getByTestId('notification-drawer');
    for (const closeKey of ['Enter', 'Escape']) {
      await tabTo(page, opener);
      await page.keyboard.press('Enter');
      await expect(drawer).toBeVisible();
      await expectFocusOn(drawer, 'the drawer takes the focus');
      // The way back, out of sight for the pointer, shows once the keyboard reaches it.
      const back = drawer.getByRole('button', { name: 'Zurück', exact: true });
      await tabTo(page, back);
      await expectFocusKeptIn(page, drawer, 3);
      if (closeKey === 'Enter') await tabTo(page, back);
      await page.keyboard.press(closeKey);
      await expect(drawer).toBeHidden();
      await expectFocusOn(opener, `the focus is back on the drawer's opener after ${closeKey}`);
    }
  });
});

test('Escape ends a tour as "Skip all" does, and neither minimises the window nor marks the tour seen', async ({ context, page }) => {
  const { tokens } = await newBoardLearner(undefined, ['home-v4', 'statistics-v1', 'practices-v4', 'vocabulary-v4', 'vocabulary-detail-v1']);
  await storeTokens(context, tokens);
  await addFakeDesktopHost(page, { answers: { hide_capture_panel: false } });
  const completions: string[] = [];
  page.on('request', (request) => {
    if (request.method() === 'POST' && request.url().includes('/v1/onboarding/tours/')) completions.push(request.url());
  });
  await page.goto('/profile');
  const tour = page.getByTestId('spotlight-tour');
  await expect(tour).toHaveAttribute('data-step', 'profile');
  await expectFocusOn(tour.getByRole('button', { name: 'Next', exact: true }), 'the tour takes the focus');
  await page.keyboard.press('Escape');
  await expect(tour).toHaveCount(0);
  // Skipped for this page only: another tab and back does not bring it again, a reload does.
  await page.getByRole('tab', { name: 'Statistics' }).click();
  await page.getByRole('navigation', { name: 'Quillo' }).getByRole('tab', { name: 'Profile' }).click();
  await expect(page.getByTestId('profile-screen')).toBeVisible();
  await expect(tour).toHaveCount(0);
  expect(completions).toEqual([]);
  expect((await hostInvokes(page)).map((invoke) => invoke.command)).not.toContain('plugin:window|minimize');
  await page.reload();
  await expect(tour).toHaveAttribute('data-step', 'profile');
});

test('the share modal keeps the keyboard while the screen behind it, made inert, starts its tour', async ({ context, page }) => {
  // The home tour is still to be seen: it starts behind the modal.
  const { tokens } = await newBoardLearner(undefined, []);
  await storeTokens(context, tokens);
  await page.goto(`/share?${new URLSearchParams({ text: 'A persistent rumour spread quickly.' }).toString()}`);
  const modal = page.getByRole('dialog').filter({ has: page.getByRole('button', { name: 'persistent', exact: true }) });
  const lookUp = modal.getByRole('button', { name: 'LOOK UP' });
  await expect(lookUp).toBeEnabled();
  await expect(page.getByTestId('spotlight-tour')).toBeAttached();
  const stops = await tabTo(page, lookUp);
  expect(stops).toContain('button "rumour"');
});

/** The learner's colour mode, as stored on the device and as the service answers it; no tours. */
async function useScheme(context: BrowserContext, scheme: 'light' | 'dark'): Promise<void> {
  await context.addInitScript((mode) => localStorage.setItem('quillo.theme.mode', mode), scheme);
  await withPreferences(context, { themeMode: scheme, helpGuideEnabled: false });
}

// What each tab screen draws only once its own data is in: the frame and its main region are there
// while the screen still waits, and a sweep started then finds none of the screen's controls.
const HOME_READY = '[data-testid="level-section"]';
const STATISTICS_READY = '[data-testid="statistics-board"] [data-testid="duel-row"]';
const PRACTICES_READY = '[data-testid="practice-board"] [data-testid="duel-row"]';

/** Opens a screen and waits for `ready`, something it draws from its own data, before any key is pressed. */
async function openForSweep(page: Page, path: string, ready: string): Promise<void> {
  await page.goto(path);
  await expect(page.locator(ready).first()).toBeVisible();
  await expect(page.getByTestId('splash')).toHaveCount(0);
  await expect(page.locator('[data-testid="screen-loading"], [aria-busy="true"]')).toHaveCount(0);
}

for (const scheme of ['light', 'dark'] as const) {
  test(`every screen and sheet in the ${scheme} scheme: each focus stop can be seen and shows its ring`, async ({ context, page }) => {
    test.setTimeout(900_000);
    await storeTokens(context, await login({ issuer: ISSUER, email: 'rich@quillo.test', password: PASSWORD }));
    await useScheme(context, scheme);
    await addFakeDesktopHost(page, { answers: { get_capture_shortcut: 'CmdOrCtrl+Shift+V', is_autostart_enabled: true } });
    const problems: string[] = [];
    for (const [name, path, ready] of [
      ['home', '/', HOME_READY],
      ['statistics', '/statistics', STATISTICS_READY],
      ['vocabulary', '/vocabularys', '[data-testid="vocabulary-tab"]'],
      ['practices', '/practices', PRACTICES_READY],
      ['quick practice', '/practice/quick', '[data-testid="quick-card"]'],
      ['profile', '/profile', '[data-testid="profile-screen"]'],
    ] as const) {
      await test.step(name, async () => {
        await openForSweep(page, path, ready);
        problems.push(...(await sweepProblems(page, name)));
      });
    }
    for (const { sheet } of SHEETS) {
      await test.step(`sheet ${sheet}`, async () => {
        await openForSweep(page, `/profile?sheet=${sheet}`, '[data-testid="bottom-sheet"][data-open="true"] [role="dialog"]');
        await expectFocusOn(openSheet(page), `${sheet}: the sheet takes the focus`);
        problems.push(...(await sweepProblems(page, `sheet ${sheet}`)));
      });
    }
    expect(problems).toEqual([]);
  });
}


test.describe('phone layout: focus rings by the tab bar', () => {
  test.use({ viewport: { width: 390, height: 844 } });

  for (const scheme of ['light', 'dark'] as const) {
    test(`in the ${scheme} scheme the last control of each tab shows its ring over the tab bar's fade`, async ({ context, page }) => {
      await storeTokens(context, await login({ issuer: ISSUER, email: 'rich@quillo.test', password: PASSWORD }));
      await useScheme(context, scheme);
      for (const [name, path, ready] of [
        ['home', '/', HOME_READY],
        ['statistics', '/statistics', STATISTICS_READY],
        ['words', '/vocabularys', '[data-row-id]'],
        ['phrases', '/vocabularys?deck=phrases', '[data-testid="phrase-row"]'],
        ['dialogues', '/vocabularys?deck=dialogues', '[data-testid="dialogue-row"]'],
        ['practices', '/practices', PRACTICES_READY],
        ['profile', '/profile', '[data-testid="profile-screen"]'],
      ] as const) {
        await test.step(name, async () => {
          await openForSweep(page, path, ready);
          const tab = page.getByTestId('tab-bar').getByRole('tab', { selected: true });
          await expect(tab).toBeVisible();
          // The bar comes last in the page: back from the top, its tab, then the screen's last control,
          // scrolled as far down as the screen goes, where the fade over the bar lies.
          await page.keyboard.press('Shift+Tab');
          await expectFocusOn(tab, `${name}: the tab bar comes last`);
          await page.keyboard.press('Shift+Tab');
          await expect.poll(() => page.evaluate(() => Boolean(document.activeElement?.closest('[role="main"]'))), { message: `${name}: back into the screen` }).toBe(true);
          await expectFocusShown(page, `${name}: its last control`);
        });
      }
    });
  }

  test('in the dark scheme each word of the list, to the last, shows its ring clear of the tab bar and its fade', async ({ context, page }) => {
    // More words than the window holds: the keyboard scrolls the list to its end.
    const { tokens } = await newLearner({ words: 12 });
    await storeTokens(context, tokens);
    await useScheme(context, 'dark');
    await openForSweep(page, '/vocabularys', '[data-row-id]');
    const list = page.getByTestId('word-list');
    await expect(list.locator('[data-row-id]')).toHaveCount(12);
    const problems = await sweepAreaProblems(page, list, 'phone word list');
    await expect.poll(() => list.evaluate((node) => node.scrollTop + node.clientHeight >= node.scrollHeight - 1), { message: 'the sweep reached the end of the list' }).toBe(true);
    expect(problems).toEqual([]);
  });

  test('in the dark scheme the devices sheet shows where the keyboard is once the last other session is ended', async ({ context, page }) => {
    const { email, tokens } = await newLearner({ words: 0 });
    const other = await fetch(`${SERVICE_URL}/dev/sessions`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ email, deviceName: 'Pixel 8', deviceType: 'mobile' }),
    });
    expect(other.status).toBe(201);
    await storeTokens(context, tokens);
    await useScheme(context, 'dark');
    page.on('dialog', (dialog) => void dialog.accept());
    await openForSweep(page, '/profile?sheet=devices', '[data-testid="session-row"]');
    const sheet = openSheet(page);
    await tabTo(page, sheet.getByRole('button', { name: 'End All' }));
    await page.keyboard.press('Enter');
    await expect(sheet.getByText('No other active sessions')).toBeVisible();
    await expect.poll(async () => (await focused(page)).inDialog, { message: 'the keyboard stays in the sheet' }).toBe(true);
    await expectFocusShown(page, 'the devices sheet after End All');
  });
});

async function saveWord(tokens: TokenAnswer, lemma: string, context: string): Promise<void> {
  const saved = await fetch(`${SERVICE_URL}/v1/vocabularies`, {
    method: 'POST',
    headers: { authorization: `Bearer ${tokens.access_token}`, 'content-type': 'application/json' },
    body: JSON.stringify({ lemma, context }),
  });
  expect(saved.status).toBe(201);
}

/** A learner of its own with four words under each of four themes: more tiles than the phone's row shows. */
async function themedLearner(): Promise<TokenAnswer> {
  const { tokens } = await newLearner({ words: 0 });
  for (const theme of ['everyday', 'literature', 'psychology', 'technology']) {
    for (let word = 1; word <= 4; word += 1) await saveWord(tokens, `${theme}word${word}`, theme);
  }
  return tokens;
}

/** A learner of its own whose word of today is longer than the phone's line for it. */
async function longWordLearner(): Promise<TokenAnswer> {
  const { tokens } = await newLearner();
  await saveWord(tokens, 'incomprehensibilities', 'everyday');
  return tokens;
}

/** Screens swept whole on the phone, each with the learner whose data fills it. */
const PHONE_SCREENS: Array<{ name: string; learner: () => Promise<TokenAnswer>; path: string; ready: string; desktop?: boolean }> = [
  // Today's word turns over at the top of the screen, under its caption.
  { name: 'home', learner: () => login({ issuer: ISSUER, email: 'ada@quillo.test', password: PASSWORD }), path: '/', ready: '[data-testid="added-today-line"]:enabled' },
  // A word too long for its line ends in its ellipsis: the screen keeps to the window.
  { name: 'home with a long word today', learner: longWordLearner, path: '/', ready: '[data-testid="added-today-line"]:enabled' },
  // The themes row scrolls sideways, its third tile half out of view at first.
  { name: 'dialogues', learner: themedLearner, path: '/vocabularys?deck=dialogues', ready: '[data-testid="dialogues-segment"] button:has-text("#psychology"):enabled' },
  // The board ends on its duels, with the window buttons over whatever has scrolled beneath them.
  { name: 'practices in the desktop window', learner: () => login({ issuer: ISSUER, email: 'rich@quillo.test', password: PASSWORD }), path: '/practices', ready: '[data-testid="duel-row"]', desktop: true },
];

test.describe('phone layout: focus sweep by screen', () => {
  test.use({ viewport: { width: 390, height: 844 } });
  test.describe.configure({ mode: 'parallel' });
  for (const scheme of ['light', 'dark'] as const) {
    for (const { name, learner, path, ready, desktop } of PHONE_SCREENS) {
      test(`${name} in the ${scheme} scheme: each focus stop can be seen and shows its ring`, async ({ context, page }) => {
        await storeTokens(context, await learner());
        await useScheme(context, scheme);
        if (desktop) await addFakeDesktopHost(page);
        await openForSweep(page, path, ready);
        expect(await sweepProblems(page, name)).toEqual([]);
      });
    }
  }
});

/**
 * A screen area swept on its own, each in a test of its own so that the workers share them out:
 * `open` brings the area up (and into each state worth sweeping) and gives its states back one by
 * one through `sweep`.
 */
interface SweptArea {
  name: string;
  /** Who is signed in: the learner with every section filled unless given. */
  learner?: () => Promise<TokenAnswer>;
  open: (page: Page, sweep: (state: string, area: Locator) => Promise<void>, tokens: TokenAnswer) => Promise<void>;
}

const SWEEP_LEARNER = 'rich@quillo.test';

async function firstIdOf(tokens: TokenAnswer, path: string): Promise<string> {
  const answer = await fetch(`${SERVICE_URL}${path}`, { headers: { authorization: `Bearer ${tokens.access_token}` } });
  const id = ((await answer.json()) as { data?: Array<{ id: string }> }).data?.[0]?.id;
  if (!id) throw new Error(`the stand-in listed nothing at ${path}`);
  return id;
}

/** The screen of one saved item: the learner's first one listed at `list`, opened under `route`. */
function itemScreen(name: string, state: string, list: string, route: string, testId: string): SweptArea {
  return {
    name,
    open: async (page, sweep) => {
      const id = await firstId(SWEEP_LEARNER, list);
      await openForSweep(page, `${route}/${encodeURIComponent(id)}`, `[data-testid="${testId}"]`);
      await sweep(state, page.getByTestId(testId));
    },
  };
}

const SWEPT_AREAS: SweptArea[] = [
  itemScreen('word detail', 'the word', '/v1/user-vocabularies', '/vocabulary', 'word-detail-screen'),
  {
    name: 'phrasebook',
    open: async (page, sweep) => {
      await openForSweep(page, '/vocabularys?deck=phrases', '[data-testid="phrase-row"]');
      const book = page.getByTestId('phrasebook-list');
      await sweep('the list', book);
      await tabTo(page, page.getByRole('textbox', { name: 'Search your book, or ask something new' }), { max: 150 });
      await typeText(page, 'Wie spät ist es');
      const ask = page.getByRole('button', { name: 'Ask for this one' });
      await expect(ask).toBeEnabled();
      await sweep('the composer with a text', book);
      await ask.press('Enter');
      await expect(page.getByTestId('rendering-card').getByRole('button', { name: 'SAVE' })).toHaveCount(3);
      await sweep('the composer with its renderings', book);
    },
  },
  itemScreen('phrase detail', 'the phrase', '/v1/user-phrases?page=1&limit=1', '/phrase', 'phrase-screen'),
  {
    name: 'dialogues',
    open: async (page, sweep) => {
      await openForSweep(page, '/vocabularys?deck=dialogues', '[data-testid="dialogue-row"]');
      await sweep('the list', page.getByTestId('dialogues-segment'));
    },
  },
  {
    name: 'dialogue',
    // A learner of its own: the words its first dialogue uses are still in its bank, so a word's
    // definition panel shows the word, not the notice that it is gone.
    learner: async () => (await newLearner()).tokens,
    open: async (page, sweep, tokens) => {
      const dialogue = await firstIdOf(tokens, '/v1/dialogues');
      await openForSweep(page, `/dialogue/${encodeURIComponent(dialogue)}`, '[data-testid="dialogue-screen"]');
      const screen = page.getByTestId('dialogue-screen');
      await sweep('the dialogue', screen);
      await tabTo(page, page.locator('[data-span-kind]').first(), { max: 150 });
      await page.keyboard.press('Enter');
      await expect(page.getByTestId('definition-panel').getByRole('heading', { level: 2 })).toBeVisible();
      await sweep('the dialogue with its definition panel', screen);
    },
  },
  {
    name: 'capture panel',
    open: async (page, sweep) => {
      await addFakeDesktopHost(page, {
        label: 'capture',
        answers: { take_pending_capture: { text: 'A lantern drifted over the quiet harbour.', sourceUrl: null }, hide_capture_panel: true },
      });
      await openForSweep(page, '/capture', '[data-testid="capture-panel"]');
      const panel = page.getByTestId('capture-panel');
      for (const word of ['lantern', 'harbour']) {
        await tabTo(page, panel.getByRole('button', { name: word, exact: true }), { max: 150 });
        await page.keyboard.press('Space');
        await expect(panel.getByRole('button', { name: word, exact: true })).toHaveAttribute('aria-pressed', 'true');
      }
      const lookUp = panel.getByRole('button', { name: 'LOOK UP' });
      await expect(lookUp).toBeEnabled();
      await sweep('words picked', panel);
      await tabTo(page, lookUp, { max: 150 });
      await page.keyboard.press('Enter');
      await expect(panel.getByRole('tablist')).toBeVisible();
      await sweep('a lookup shown', panel);
    },
  },
  {
    name: 'share screen',
    open: async (page, sweep) => {
      await page.goto(`/share?${new URLSearchParams({ text: 'A persistent rumour spread quickly.', url: 'https://news.example/rumour' }).toString()}`);
      const modal = page.getByRole('dialog');
      // The shared text opens with a word picked, ready to look up.
      await expect(modal.getByRole('button', { name: 'persistent', exact: true })).toHaveAttribute('aria-pressed', 'true');
      const lookUp = modal.getByRole('button', { name: 'LOOK UP' });
      await expect(lookUp).toBeEnabled();
      await sweep('a word picked', modal);
      await tabTo(page, lookUp, { max: 150 });
      await page.keyboard.press('Enter');
      await expect(modal.getByRole('heading', { name: 'persistent' })).toBeVisible();
      await sweep('a lookup shown', modal);
    },
  },
];

test.describe('focus sweep by screen area', () => {
  // Each area and scheme is a test of its own: the workers run them side by side.
  test.describe.configure({ mode: 'parallel' });
  for (const scheme of ['light', 'dark'] as const) {
    for (const { name, learner, open } of SWEPT_AREAS) {
      test(`${name} in the ${scheme} scheme: each focus stop can be seen and shows its ring`, async ({ context, page }) => {
        const tokens = learner ? await learner() : await login({ issuer: ISSUER, email: SWEEP_LEARNER, password: PASSWORD });
        await storeTokens(context, tokens);
        await useScheme(context, scheme);
        const problems: string[] = [];
        await open(page, async (state, area) => {
          await test.step(state, async () => {
            problems.push(...(await sweepAreaProblems(page, area, `${name}, ${state}`)));
          });
        }, tokens);
        expect(problems).toEqual([]);
      });
    }
  }
});

test('phrasebook: asking and saving by keyboard leave the focus on a control that shows it, never on the page', async ({ context, page }) => {
  test.setTimeout(600_000);
  // A learner of its own: phrases are asked for and saved.
  const { tokens } = await newLearner();
  for (const text of ['Alles in Butter', 'Da steppt der Bär', 'Ich verstehe nur Bahnhof']) {
    const saved = await fetch(`${SERVICE_URL}/v1/user-phrases`, {
      method: 'POST',
      headers: { authorization: `Bearer ${tokens.access_token}`, 'content-type': 'application/json' },
      body: JSON.stringify({ sourceText: text, function: 'test', renderings: [{ text: `${text} (en)`, kind: 'fixed', register: 'informal', literalness: 'literal' }] }),
    });
    expect(saved.status).toBe(201);
  }
  await storeTokens(context, tokens);
  await withoutTours(context);
  await openForSweep(page, '/vocabularys?deck=phrases', '[data-testid="phrase-row"]');
  const rows = page.getByTestId('phrase-row');
  await expect(rows).toHaveCount(5);
  const field = page.getByRole('textbox', { name: 'Search your book, or ask something new' });

  await test.step('ask for a phrase and save each of its renderings', async () => {
    await tabTo(page, field);
    await typeText(page, `Wie spät ist es ${Date.now() % 100000}`);
    const ask = page.getByRole('button', { name: 'Ask for this one' });
    // The button turns to asking once the book has been searched for the text.
    await expect(ask).toBeEnabled();
    await tabTo(page, ask);
    await page.keyboard.press('Enter');
    const save = page.getByTestId('rendering-card').getByRole('button', { name: 'SAVE' });
    await expect(save).toHaveCount(3);
    await expectFocusKept(page, 'asking');
    for (const left of [2, 1, 0]) {
      await tabTo(page, save.first());
      await page.keyboard.press('Enter');
      await expect(save).toHaveCount(left);
      await expectFocusKept(page, `a rendering saved (${left} left)`);
    }
    // The field emptied by keyboard: the whole book is listed again.
    await tabTo(page, field, { back: true });
    await page.keyboard.press('ControlOrMeta+A');
    await page.keyboard.press('Backspace');
    await expect(rows).toHaveCount(8);
    await expectFocusKept(page, 'the field emptied');
  });
});

// A tab list is one Tab stop: the arrow keys (wrapping round), Home and End move between its tabs
// and open the one they reach, and Tab goes on past the list.
for (const entry of [
  {
    list: 'the side rail',
    viewport: { width: 1280, height: 832 },
    path: '/',
    tablist: (page: Page) => page.getByTestId('side-rail').getByRole('tablist'),
    from: 'Home',
    // Profile, drawn at the rail's foot, is its last tab.
    moves: [
      ['ArrowDown', 'Practices', /\/practices$/],
      ['ArrowDown', 'Profile', /\/profile$/],
      ['ArrowDown', 'Statistics', /\/statistics$/],
      ['End', 'Profile', /\/profile$/],
      ['Home', 'Statistics', /\/statistics$/],
      ['ArrowUp', 'Profile', /\/profile$/],
    ],
  },
  {
    list: 'the phone tab bar',
    viewport: { width: 390, height: 844 },
    path: '/',
    tablist: (page: Page) => page.getByTestId('tab-bar'),
    // The bar comes last in the page: reached backwards from the top.
    back: true,
    from: 'Home',
    moves: [
      ['ArrowRight', 'Practices', /\/practices$/],
      ['End', 'Profile', /\/profile$/],
      ['ArrowRight', 'Statistics', /\/statistics$/],
      ['ArrowLeft', 'Profile', /\/profile$/],
      ['Home', 'Statistics', /\/statistics$/],
    ],
  },
  ...[
    { layout: 'wide', viewport: { width: 1280, height: 832 } },
    { layout: 'phone', viewport: { width: 390, height: 844 } },
  ].map(({ layout, viewport }) => ({
    list: `the deck tabs, ${layout} layout`,
    viewport,
    path: '/vocabularys',
    tablist: (page: Page) => page.getByTestId('deck-segments'),
    from: 'WORDS',
    moves: [
      ['ArrowRight', 'PHRASES', /\/vocabularys/],
      ['End', 'TALKS', /\/vocabularys/],
      ['ArrowRight', 'WORDS', /\/vocabularys/],
      ['ArrowLeft', 'TALKS', /\/vocabularys/],
      ['Home', 'WORDS', /\/vocabularys/],
    ],
  })),
] as const) {
  const { list, viewport, path, tablist, from, moves } = entry;
  const back = 'back' in entry && entry.back;
  test.describe(`tab list: ${list}`, () => {
    test.use({ viewport });
    test('is one Tab stop moved by the arrow keys, Home and End', async ({ page }) => {
      const { tokens } = await newLearner({ words: 3 });
      await storeTokens(page.context(), tokens);
      await withoutTours(page.context());
      await page.goto(path);
      await expect(page.getByTestId('splash')).toHaveCount(0);
      const tabs = tablist(page);
      await expect(tabs.getByRole('tab', { name: from, exact: true })).toHaveAttribute('aria-selected', 'true');
      await tabTo(page, tabs.getByRole('tab', { name: from, exact: true }), { back });
      for (const [key, to, address] of moves as ReadonlyArray<readonly [string, string, RegExp]>) {
        await page.keyboard.press(key);
        const tab = tablist(page).getByRole('tab', { name: to, exact: true });
        await expectFocusOn(tab, `${key} moves to ${to}`);
        await expect(tab).toHaveAttribute('aria-selected', 'true');
        await expect(page).toHaveURL(address);
        await expectFocusShown(page, `${to} reached by ${key}`);
      }
      // Only the chosen tab is a stop: Tab leaves the list, and Shift+Tab comes back to that tab.
      await page.keyboard.press(back ? 'Shift+Tab' : 'Tab');
      await expect.poll(() => tablist(page).evaluate((node) => node.contains(document.activeElement)), { message: 'Tab leaves the tab list' }).toBe(false);
      await page.keyboard.press(back ? 'Tab' : 'Shift+Tab');
      await expectFocusOn(tablist(page).getByRole('tab', { name: moves[moves.length - 1][1], exact: true }), 'Shift+Tab comes back to the chosen tab');
    });
  });
}
