// Every screen and sheet checked with axe-core (WCAG A/AA and best practices) in English and
// German against the stand-in: a serious or critical finding fails, colour contrast aside (the
// palette's colours are fixed by the design and checked by eye), and so does a control, dialog,
// radio group, tab list or field without a name. Each screen also has one `main` landmark and a level-one heading.
import { expect, test, type Browser, type BrowserContext, type Page } from '@playwright/test';
import { desktopPage, findings, firstId, newPracticeSession, openScreen, signIn, type Finding } from './fixtures/accessibility';
import { newBoardLearner } from './fixtures/board-learner';
import { addFakeDesktopHost } from './fixtures/desktop-host-page';
import { registerLearner, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';

const LANGUAGES = ['en', 'de'] as const;
/** A device of each language in a country of its own, which onboarding takes as the learner's. */
const DEVICE_LOCALES = { en: 'en-US', de: 'de-DE' } as const;
/** The country step's "Change", and the word page's report flag, in each language. */
const CHANGE = { en: 'Change', de: 'Ändern' } as const;
/** The tour card's way on to its next step. */
const NEXT = { en: 'Next', de: 'Weiter' } as const;
const REPORT_WORD = { en: 'button[aria-label="Report"]', de: 'button[aria-label="Melden"]' } as const;
const PROFILE_SHEETS = [
  ['profile', 'profiles', 'account', 'learning', 'lookup', 'theme', 'appLanguage'],
  ['notification', 'desktop', 'devices', 'capture', 'history', 'feedback'],
] as const;

/** The contexts `pageIn` made: closed after each test, passed or failed, as the built-in one is. */
const opened = new Set<BrowserContext>();

/**
 * A page whose device speaks `language`: a learner whose interface follows the system language is
 * then shown the screens in it, not only a pinned one until the preferences arrive.
 */
async function pageIn(browser: Browser, language: (typeof LANGUAGES)[number]): Promise<Page> {
  const context = await browser.newContext({ locale: DEVICE_LOCALES[language] });
  opened.add(context);
  return desktopPage(context);
}

/** The screen is drawn in `language`, so a name in any other language shows as a finding. */
async function expectLanguage(page: Page, language: string): Promise<void> {
  await expect(page.locator('html')).toHaveAttribute('lang', language);
}

/** Opens a screen and checks it is drawn in `language` before anything on it is judged. */
async function openIn(page: Page, language: string, path: string, ready: string): Promise<void> {
  await openScreen(page, path, ready);
  await expectLanguage(page, language);
}

test.describe('accessibility', () => {
  // Each test runs axe over several screens: on a machine busy with other suites that alone takes
  // minutes. The limit catches a hang.
  test.describe.configure({ mode: 'parallel', timeout: 20 * 60_000 });
  // One click or fill that finds nothing fails within minutes, not at the end of the whole test.
  test.use({ actionTimeout: 3 * 60_000 });
  test.afterEach(async () => {
    await Promise.all([...opened].map((context) => context.close()));
    opened.clear();
  });

  for (const language of LANGUAGES) {
    test(`the tabs in ${language}`, async ({ browser }) => {
      const page = await pageIn(browser, language);
      const context = page.context();
      await signIn(context, 'rich@quillo.test', language);
      const found: Finding[] = [];
      for (const [name, path, ready] of [
        ['home', '/', '[data-testid="app-frame"] [role="main"]'],
        ['statistics', '/statistics', '[data-testid="app-frame"] [role="main"]'],
        ['vocabulary', '/vocabularys', '[data-testid="vocabulary-tab"]'],
        ['practices', '/practices', '[data-testid="app-frame"] [role="main"]'],
        ['profile', '/profile', '[data-testid="profile-screen"]'],
      ] as const) {
        await openIn(page, language, path, ready);
        found.push(...(await findings(page, name)));
      }
      expect(found).toEqual([]);
    });

    test(`word detail and practice in ${language}`, async ({ browser }) => {
      const page = await pageIn(browser, language);
      const context = page.context();
      await signIn(context, 'rich@quillo.test', language);
      const word = await firstId('rich@quillo.test', '/v1/user-vocabularies?page=1&limit=1');
      const session = await newPracticeSession('rich@quillo.test');
      const found: Finding[] = [];
      for (const [name, path, ready] of [
        ['word detail', `/vocabulary/${encodeURIComponent(word)}`, '[data-testid="app-frame"] [role="main"]'],
        ['practice session', `/practice/${encodeURIComponent(session)}`, '[data-testid="practice-runner"]'],
        ['quick practice', '/practice/quick', '[data-testid="app-frame"] [role="main"]'],
      ] as const) {
        await openIn(page, language, path, ready);
        found.push(...(await findings(page, name)));
      }
      expect(found).toEqual([]);
    });

    for (const [group, sheets] of PROFILE_SHEETS.entries()) {
      test(`profile sheets ${group + 1} in ${language}`, async ({ browser }) => {
        const page = await pageIn(browser, language);
        const context = page.context();
        await signIn(context, 'rich@quillo.test', language);
        // The profile tour would open over the sheet and, as the top layer, take the keyboard.
        await withoutTours(context);
        const found: Finding[] = [];
        for (const sheet of sheets) {
          await test.step(`sheet ${sheet}`, async () => {
            await page.goto(`/profile?sheet=${sheet}`);
            const dialog = page.locator('[data-testid="bottom-sheet"][data-open="true"] [role="dialog"]');
            await expect(dialog).toBeVisible();
            await expectLanguage(page, language);
            // Named by its title, and holding the keyboard while open.
            await expect(dialog).toHaveAccessibleName(/\S/);
            await expect(dialog).toBeFocused();
          });
          found.push(...(await findings(page, `profile sheet ${sheet}`, '[data-testid="bottom-sheet"][data-open="true"]')));
        }
        expect(found).toEqual([]);
      });
    }

    test(`phrasebook and dialogues in ${language}`, async ({ browser }) => {
      const page = await pageIn(browser, language);
      const context = page.context();
      await signIn(context, 'talk@quillo.test', language);
      const phrase = await firstId('talk@quillo.test', '/v1/user-phrases?page=1&limit=1');
      const dialogue = await firstId('talk@quillo.test', '/v1/dialogues');
      const found: Finding[] = [];
      for (const [name, segment] of [
        ['phrasebook', 1],
        ['dialogues', 2],
      ] as const) {
        await openIn(page, language, '/vocabularys', '[data-testid="vocabulary-tab"]');
        await page.getByTestId('deck-segments').getByRole('tab').nth(segment).click();
        await expect(page.getByTestId('vocabulary-tab')).toHaveAttribute('data-deck', name === 'phrasebook' ? 'phrases' : 'dialogues');
        found.push(...(await findings(page, name)));
      }
      for (const [name, path] of [
        ['phrase detail', `/phrase/${encodeURIComponent(phrase)}`],
        ['dialogue', `/dialogue/${encodeURIComponent(dialogue)}`],
      ] as const) {
        await openIn(page, language, path, '[data-testid="app-frame"] [role="main"]');
        found.push(...(await findings(page, name)));
      }
      expect(found).toEqual([]);
    });

    test(`sign-in, onboarding and capture in ${language}`, async ({ browser }) => {
      const found: Finding[] = [];
      const signedOut = await browser.newContext({ locale: DEVICE_LOCALES[language] });
      const signedOutPage = await signedOut.newPage();
      await signedOut.addInitScript((lang) => localStorage.setItem('@quillo/app-language', lang), language);
      await openIn(signedOutPage, language, '/login', '[data-testid="app-frame"] [role="main"]');
      found.push(...(await findings(signedOutPage, 'sign-in')));
      await signedOut.close();

      const fresh = await browser.newContext({ locale: DEVICE_LOCALES[language] });
      const freshPage = await fresh.newPage();
      await signIn(fresh, 'new@quillo.test', language);
      await openIn(freshPage, language, '/onboarding', '[data-testid="app-frame"] [role="main"]');
      found.push(...(await findings(freshPage, 'onboarding')));
      await fresh.close();

      const capture = await browser.newContext({ locale: DEVICE_LOCALES[language] });
      const capturePage = await capture.newPage();
      await signIn(capture, 'ada@quillo.test', language);
      await addFakeDesktopHost(capturePage, {
        label: 'capture',
        answers: { take_pending_capture: { text: 'A lantern drifted over the quiet harbour.', sourceUrl: null }, hide_capture_panel: true },
      });
      await openIn(capturePage, language, '/capture', '[data-testid="capture-panel"]');
      found.push(...(await findings(capturePage, 'capture')));
      // The same panel with a lookup shown.
      const panel = capturePage.getByTestId('capture-panel');
      await panel.locator('[aria-pressed]').filter({ hasText: 'lantern' }).click();
      // LOOK UP pulses in scale while it can be used, so it is never still enough for a plain click.
      const lookUp = panel.locator('header button').first();
      await expect(lookUp).toBeEnabled();
      await lookUp.click({ force: true });
      await expect(panel.getByRole('heading', { name: 'lantern' })).toBeVisible();
      await expect(panel.getByRole('tablist')).toBeVisible();
      found.push(...(await findings(capturePage, 'capture with a lookup')));
      await capture.close();
      expect(found).toEqual([]);
    });
    test(`layers over the screens in ${language}`, async ({ browser }) => {
      const page = await pageIn(browser, language);
      const context = page.context();
      await signIn(context, 'talk@quillo.test', language);
      await withoutTours(context);
      const dialogue = await firstId('talk@quillo.test', '/v1/dialogues');
      const found: Finding[] = [];

      await test.step('the share modal', async () => {
        await page.goto(`/share?${new URLSearchParams({ text: 'A persistent rumour spread quickly.' }).toString()}`);
        const modal = page.getByRole('dialog');
        await expect(modal.getByRole('button', { name: 'persistent' })).toBeVisible();
        await expectLanguage(page, language);
        await expect(modal).toHaveAccessibleName(/\S/);
        found.push(...(await findings(page, 'share modal', '[role="dialog"]')));
      });

      await test.step('selection mode', async () => {
        await openIn(page, language, '/vocabularys', '[data-testid="vocabulary-tab"]');
        await page.getByTestId('row-check').first().click();
        await expect(page.getByTestId('selection-bar')).toBeVisible();
        found.push(...(await findings(page, 'selection mode')));
      });

      await test.step('the dialogue with its definition panel', async () => {
        await openIn(page, language, `/dialogue/${encodeURIComponent(dialogue)}`, '[data-testid="dialogue-screen"]');
        await page.locator('[data-span-kind]').first().click();
        await expect(page.getByRole('complementary').getByRole('heading', { level: 2 })).toBeVisible();
        found.push(...(await findings(page, 'dialogue definition panel')));
      });
      expect(found).toEqual([]);
    });

    test(`every onboarding step in ${language}`, async ({ browser }) => {
      const page = await pageIn(browser, language);
      const context = page.context();
      const email = `a11y-${language}-${Date.now()}@quillo.test`;
      await registerLearner(email, 'quillo-test', 'Ida');
      await signIn(context, email, language);
      await openIn(page, language, '/onboarding', '[data-testid="onboarding-step"]');
      const step = page.getByTestId('onboarding-step');
      const next = page.getByTestId('onboarding-next');
      const cards = step.getByRole('checkbox');
      const found: Finding[] = [];
      const check = async (name: string) => found.push(...(await findings(page, name)));
      const goOn = async (to: number) => {
        await next.click();
        await expect(step).toHaveAttribute('data-step', String(to));
      };

      await check('onboarding: country');
      await step.getByRole('button', { name: CHANGE[language] }).click();
      const picker = page.getByTestId('country-picker');
      await expect(picker.getByRole('searchbox')).toBeFocused();
      await check('onboarding: country picker');
      await page.keyboard.press('Escape');
      await expect(picker).toBeHidden();
      await goOn(1);
      await check('onboarding: first language');
      await cards.first().click();
      await goOn(2);
      await check('onboarding: language learnt');
      await cards.and(page.locator(':not([aria-disabled="true"])')).first().click();
      await goOn(3);
      // The second purpose is the exam, which brings its own field.
      await cards.nth(1).click();
      await expect(step.getByRole('textbox')).toBeVisible();
      await check('onboarding: purpose');
      await goOn(4);
      // A level below B1 brings the notice to acknowledge.
      await step.getByRole('checkbox', { name: /^A2/ }).click();
      await expect(page.getByTestId('below-threshold-notice')).toBeVisible();
      await check('onboarding: level');
      await page.getByTestId('below-threshold-notice').getByRole('checkbox').click();
      await goOn(5);
      await check('onboarding: interests');
      await goOn(6);
      await cards.first().click();
      await check('onboarding: rhythm');
      await goOn(7);
      await check('onboarding: colours');
      expect(found).toEqual([]);
    });

    test(`the opening splash in ${language}`, async ({ browser }) => {
      const page = await pageIn(browser, language);
      await signIn(page.context(), 'rich@quillo.test', language);
      // The page's clock moves only when the test moves it: the splash stays up, however slow the
      // machine, while axe (which waits on timers of its own) is given a millisecond at a time.
      await page.clock.install();
      await page.clock.pauseAt(Date.now() + 60_000);
      await page.goto('/');
      const splash = page.getByTestId('splash');
      await expect(splash).toBeVisible();
      let judged = false;
      const judging = findings(page, 'splash', '[data-testid="splash"]').finally(() => {
        judged = true;
      });
      while (!judged) await page.clock.runFor(1);
      await expect(splash, 'the splash was still up while axe judged it').toBeVisible();
      expect(await judging).toEqual([]);
    });

    test(`every tour in ${language}`, async ({ browser }) => {
      const found: Finding[] = [];
      for (const [name, path, words] of [
        ['home', '/', undefined],
        ['statistics', '/statistics', undefined],
        ['practices', '/practices', undefined],
        ['collection', '/vocabularys', undefined],
        ['empty collection', '/vocabularys', 0],
        ['word', 'word', undefined],
        ['profile', '/profile', undefined],
      ] as const) {
        await test.step(`the ${name} tour`, async () => {
          const { email, tokens } = await newBoardLearner(words, []);
          const page = await pageIn(browser, language);
          const context = page.context();
          await storeSession(context, tokens, language);
          // One language at a quarter to midnight of the page's day, where a day ends (the page's clock
          // runs on from there). The test runs in the pages' zone, so its midnight is theirs.
          if (language === 'de') {
            const now = new Date();
            await page.clock.install({ time: new Date(now.getFullYear(), now.getMonth(), now.getDate(), 23, 45) });
          }
          await page.goto(path === 'word' ? `/vocabulary/${encodeURIComponent(await firstId(email, '/v1/user-vocabularies?page=1&limit=1'))}` : path);
          await expect(page.getByTestId('splash')).toHaveCount(0);
          await expectLanguage(page, language);
          if (language === 'de') expect(await page.evaluate(() => new Date().getHours()), 'the page\'s hour').toBe(23);
          const tour = page.getByTestId('spotlight-tour');
          // Every step card, from the first to the last, as the learner goes on with Next.
          for (;;) {
            await expect(tour).toBeVisible();
            const key = (await tour.getAttribute('data-step')) ?? '';
            await expect(tour).toHaveAccessibleName(/\S/);
            found.push(...(await findings(page, `${name} tour: ${key}`)));
            const onward = tour.getByRole('button', { name: NEXT[language], exact: true });
            if ((await onward.count()) === 0) break;
            await onward.click();
            await expect(tour).not.toHaveAttribute('data-step', key);
          }
          await context.close();
        });
      }
      expect(found).toEqual([]);
    });

    test(`both report sheets in ${language}`, async ({ browser }) => {
      const page = await pageIn(browser, language);
      const context = page.context();
      await signIn(context, 'rich@quillo.test', language);
      await withoutTours(context);
      const word = await firstId('rich@quillo.test', '/v1/user-vocabularies?page=1&limit=1');
      const session = await newPracticeSession('rich@quillo.test');
      const sheet = '[data-testid="bottom-sheet"][data-open="true"]';
      const found: Finding[] = [];
      for (const [name, path, ready, opener] of [
        ['word report', `/vocabulary/${encodeURIComponent(word)}`, '[data-testid="app-frame"] [role="main"]', REPORT_WORD[language]],
        ['practice item report', `/practice/${encodeURIComponent(session)}`, '[data-testid="practice-runner"]', '[data-testid="report-flag"]'],
      ] as const) {
        await openIn(page, language, path, ready);
        await page.locator(opener).first().click();
        const dialog = page.locator(`${sheet} [role="dialog"]`);
        await expect(dialog).toBeVisible();
        await expect(dialog.getByRole('radiogroup')).toBeVisible();
        await expect(dialog).toHaveAccessibleName(/\S/);
        // With an issue chosen, so the chosen radio is checked as well.
        await dialog.getByRole('radio').first().click();
        await expect(dialog.getByRole('radio').first()).toHaveAttribute('aria-checked', 'true');
        found.push(...(await findings(page, name, sheet)));
      }
      expect(found).toEqual([]);
    });
  }
});
