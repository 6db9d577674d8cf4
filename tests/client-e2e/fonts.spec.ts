// Every visible text of the main screens, in Chromium against the stand-in service, is set in one
// of the app's own faces: a text that names no family falls back to the browser's default serif
// (Times), which the app never uses.
import { expect, test, type Page } from '@playwright/test';
import { callService } from '../../dev-service/test/support/call';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { newLearner } from './fixtures/board-learner';
import { ISSUER, SERVICE_URL, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';

const SIZES = [
  { width: 1280, height: 832 },
  { width: 699, height: 900 },
] as const;

// Every sheet of the profile tab but the desktop one, which only the desktop host offers.
const PROFILE_SHEETS = ['profile', 'profiles', 'account', 'learning', 'lookup', 'theme', 'appLanguage', 'notification', 'devices', 'capture', 'history', 'feedback'];

// Each test only reads: they spread over the workers instead of holding one for the whole file.
test.describe.configure({ mode: 'parallel' });

let rich: TokenAnswer;

test.beforeAll(async () => {
  rich = await login({ issuer: ISSUER, email: 'rich@quillo.test', password: 'quillo-test' });
});


/** Each visible text whose face is the browser's default serif, with the family it computed to. */
function findDefaultSerifTexts(): string[] {
  const DEFAULT_FACES = new Set(['times new roman', 'times', 'serif', 'tinos', 'liberation serif', 'dejavu serif']);
  const found = new Set<string>();
  // A text kept for screen readers in a clipped box of a pixel is drawn in no face at all.
  const drawnNowhere = (element: Element) => {
    for (let current: Element | null = element; current; current = current.parentElement) {
      const box = current.getBoundingClientRect();
      if (box.width <= 1 && box.height <= 1 && getComputedStyle(current).overflow === 'hidden') return true;
    }
    return false;
  };
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node.textContent?.trim() ?? '';
    const owner = node.parentElement;
    if (!text || !owner || owner.closest('script, style, noscript')) continue;
    const style = getComputedStyle(owner);
    if (style.visibility === 'hidden' || style.display === 'none') continue;
    const range = document.createRange();
    range.selectNodeContents(node);
    const box = range.getBoundingClientRect();
    if (box.width === 0 || box.height === 0 || drawnNowhere(owner)) continue;
    const first = style.fontFamily.split(',')[0]?.trim().replace(/^["']|["']$/g, '').toLowerCase() ?? '';
    if (DEFAULT_FACES.has(first)) found.add(`"${text.slice(0, 50)}" in ${style.fontFamily}`);
  }
  return [...found];
}

async function expectAppFaces(page: Page, screen: string): Promise<void> {
  await page.evaluate(() => document.fonts.ready);
  // Soft: one run names every screen that has such texts.
  expect.soft(await page.evaluate(findDefaultSerifTexts), `${screen}: texts in the browser's default serif`).toEqual([]);
}

async function openTab(page: Page, path: string, testId: string): Promise<void> {
  await page.goto(path);
  await expect(page.getByTestId(testId)).toBeVisible();
  await expect(page.getByTestId('splash')).toHaveCount(0);
}

for (const size of SIZES) {
  const at = `${size.width}x${size.height}`;

  test.describe(`at ${at}`, () => {
    test.use({ viewport: size });

    test('sign-in screen', async ({ page }) => {
      await openTab(page, '/login', 'login-screen');
      await expectAppFaces(page, 'sign-in');
    });

    test('home and statistics tabs', async ({ page, context }) => {
      await storeSession(context, rich);
      await withoutTours(context);
      await openTab(page, '/', 'dashboard-screen');
      await expect(page.getByTestId('context-tile').first()).toBeVisible();
      await expectAppFaces(page, 'home');

      await openTab(page, '/statistics', 'statistics-board');
      await expect(page.getByTestId('duel-row').first()).toBeVisible();
      await expectAppFaces(page, 'statistics');
    });

    test('collection tab: words, filters, a word, phrases and dialogues', async ({ page, context }) => {
      await storeSession(context, rich);
      await withoutTours(context);
      await openTab(page, '/vocabularys', 'vocabulary-tab');
      const firstWord = page.locator('[data-testid="word-list"] [data-row-id]').first();
      await expect(firstWord).toBeVisible();
      await expectAppFaces(page, 'words');
      // The filters open in a popover on the wide layout, in a sheet on the narrow one.
      if (size.width >= 700) {
        await page.locator('[data-filter-button="cefr"]').click();
        await expect(page.getByTestId('filter-popover')).toBeVisible();
        await expectAppFaces(page, 'filter popover');
        await page.getByTestId('filter-popover-backdrop').click();
      } else {
        await page.getByTestId('filter-stamp-result').click();
        await expect(page.getByTestId('filter-sheet')).toBeVisible();
        await expectAppFaces(page, 'filter sheet');
        await page.keyboard.press('Escape');
        await expect(page.locator('[data-testid="bottom-sheet"][data-open="true"]')).toHaveCount(0);
      }
      // The word opens beside the list on the wide layout, as its own screen on the narrow one.
      await firstWord.click();
      await expect(page.getByTestId('detail-word').first()).toBeVisible();
      await expectAppFaces(page, 'word');

      await openTab(page, '/vocabularys', 'vocabulary-tab');
      const segments = page.getByTestId('deck-segments').getByRole('tab');
      await segments.nth(1).click();
      await expect(page.getByTestId('phrase-row').first()).toBeVisible();
      await page.getByTestId('phrase-row').first().click();
      await expect(page.getByTestId('phrase-deck')).toBeVisible();
      await expectAppFaces(page, 'phrase');

      await openTab(page, '/vocabularys', 'vocabulary-tab');
      await segments.nth(2).click();
      await expect(page.getByTestId('dialogue-row').first()).toBeVisible();
      await expectAppFaces(page, 'dialogues');
    });

    test('profile tab and its sheets', async ({ page, context }) => {
      await storeSession(context, rich);
      await withoutTours(context);
      await openTab(page, '/profile', 'profile-screen');
      await expectAppFaces(page, 'profile');
      for (const sheet of PROFILE_SHEETS) {
        await page.goto(`/profile?sheet=${sheet}`);
        await expect(page.getByTestId('bottom-sheet')).toHaveAttribute('data-open', 'true');
        await expectAppFaces(page, `${sheet} sheet`);
      }
    });

    test('onboarding', async ({ page, context }) => {
      await storeSession(context, await login({ issuer: ISSUER, email: 'new@quillo.test', password: 'quillo-test' }));
      await page.goto('/onboarding');
      await expect(page.getByRole('button', { name: 'Continue' })).toBeVisible();
      await expectAppFaces(page, 'onboarding');
    });

    test('practices board and the duel picker, empty and with a practice', async ({ page, context }) => {
      const { email, tokens } = await newLearner();
      await storeSession(context, tokens);
      await withoutTours(context);
      await openTab(page, '/practices', 'practice-board');
      await expectAppFaces(page, 'practices');

      await page.getByTestId('challenge-card').click();
      await expect(page.getByText('Finish a practice and you will have something worth sending.').last()).toBeVisible();
      await expectAppFaces(page, 'empty duel picker');

      await callService(SERVICE_URL, 'POST', '/dev/practice/sessions', { email, types: ['Flashcard'], status: 'Completed' });
      await page.reload();
      await expect(page.getByTestId('practice-board')).toBeVisible();
      await page.getByTestId('challenge-card').click();
      await expect(page.getByTestId('duel-source-row')).toHaveCount(1);
      await expectAppFaces(page, 'duel picker');
    });
  });
}
