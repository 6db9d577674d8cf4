// What the keyboard and a screen reader meet on a few controls that draw more than their name or
// sit where nobody can see them: the phone home's ring and count, the word stack's covered cards,
// and the tour card's buttons in the dark scheme.
import { expect, test } from '@playwright/test';
import { findings, signIn } from './fixtures/accessibility';
import { newBoardLearner } from './fixtures/board-learner';
import { addFakeDesktopHost } from './fixtures/desktop-host-page';
import { expectFocusKeptIn, expectFocusShown, tabTo } from './fixtures/keyboard';
import { storeSession } from './fixtures/session';
import { withoutTours, withPreferences } from './fixtures/without-tours';

const TOURS = ['home-v4', 'statistics-v1', 'practices-v4', 'vocabulary-v4', 'vocabulary-detail-v1', 'profile-v2'];

test.describe.configure({ mode: 'parallel' });

test('the phone home names its quick-practice ring by what it shows and hides no Tab stop from a screen reader', async ({ browser }) => {
  // One word today: the ring still asks for more.
  const { tokens } = await newBoardLearner(1, TOURS);
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, locale: 'en', reducedMotion: 'reduce' });
  await storeSession(context, tokens);
  const page = await context.newPage();
  await addFakeDesktopHost(page);
  await page.goto('/');
  const ring = page.getByTestId('quick-practice-ring');
  await expect(ring).toBeVisible();
  await expect(ring).toContainText('MORE');
  // The name holds the count drawn in the ring, as its visible text does.
  const shown = ((await ring.locator(':scope > span').last().innerText()) ?? '').replace(/\s+/g, ' ').trim();
  expect(shown).toMatch(/^\+\d+ MORE$/);
  await expect(ring).toHaveAccessibleName(`Quick Practice ${shown}`);
  // The count badge beside "Added today" is a picture: nothing in the hidden part takes the focus.
  const hiddenStops = await page
    .getByTestId('added-today')
    .locator('[aria-hidden="true"]')
    .evaluateAll((parts) => parts.flatMap((part) => [...part.querySelectorAll<HTMLElement>('button, a[href], [tabindex]')]).filter((element) => element.tabIndex >= 0).length);
  expect(hiddenStops).toBe(0);
  const found = (await findings(page, 'phone home')).filter((finding) => ['aria-hidden-focus', 'label-content-name-mismatch'].includes(finding.rule));
  expect(found).toEqual([]);
  await context.close();
});

test('a card behind the word stack\'s front card offers nothing to Tab to', async ({ browser }) => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en', reducedMotion: 'reduce' });
  await signIn(context, 'collector@quillo.test', 'en');
  await withoutTours(context);
  const page = await context.newPage();
  await addFakeDesktopHost(page);
  await page.goto('/vocabularys?wordId=uv-c00002');
  const stack = page.getByTestId('word-detail-panel').getByTestId('word-stack');
  await expect(stack).toHaveAttribute('data-front', 'definition');
  // The logbook card, behind, names the word's source without offering its link.
  await expect(stack.locator('[data-card="logbook"]')).toContainText('The Crown');
  const covered = await stack
    .locator('[data-card]:not([data-card="definition"])')
    .evaluateAll((cards) => cards.flatMap((card) => [...card.querySelectorAll<HTMLElement>('button, a[href], input, [tabindex]')]).filter((element) => element.tabIndex >= 0).map((element) => element.textContent ?? ''));
  expect(covered).toEqual([]);
  await context.close();
});

test('the tour card\'s buttons show their focus ring in the dark scheme', async ({ browser }) => {
  const { tokens } = await newBoardLearner(4, TOURS.filter((tour) => tour !== 'home-v4'));
  const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en', reducedMotion: 'reduce' });
  await storeSession(context, tokens);
  await context.addInitScript(() => localStorage.setItem('quillo.theme.mode', 'dark'));
  await withPreferences(context, { themeMode: 'dark' });
  const page = await context.newPage();
  await addFakeDesktopHost(page);
  await page.goto('/');
  const card = page.getByTestId('spotlight-card');
  await expect(card).toBeVisible();
  await expect(card.getByRole('button', { name: '›' })).toBeFocused();
  // Skip all, Don't show again, ‹ and › (and ✓ on the last step), each with a ring that reads on the card.
  await expectFocusKeptIn(page, card, 4);
  await context.close();
});

test('phone word list: a word is selected, shared and removed from the keyboard alone', async ({ browser }) => {
  const { tokens } = await newBoardLearner(3, TOURS);
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, locale: 'en', reducedMotion: 'reduce' });
  await storeSession(context, tokens);
  const page = await context.newPage();
  const dialogs: string[] = [];
  page.on('dialog', (dialog) => {
    dialogs.push(dialog.message());
    void dialog.accept();
  });
  await page.goto('/vocabularys');
  const cards = page.locator('[data-row-id][role="button"]');
  await expect(cards).toHaveCount(3);
  const first = cards.first();
  const firstId = await first.getAttribute('data-row-id');
  await tabTo(page, first);

  // The menu key brings out the swipe's actions with the keyboard on the first; Escape puts them back.
  await page.keyboard.press('Shift+F10');
  await expect(page.locator('[data-swipe-action="remove"]')).toBeFocused();
  await page.keyboard.press('Escape');
  await expect(page.locator('[data-swipe-action]')).toHaveCount(0);
  await expect(first).toBeFocused();

  // SELECT starts the selection with this word; the keyboard stays on the row.
  await page.keyboard.press('Shift+F10');
  await page.keyboard.press('Tab');
  await expect(page.locator('[data-swipe-action="select"]')).toBeFocused();
  await page.keyboard.press('Enter');
  await expect(first).toHaveAttribute('aria-pressed', 'true');
  await expect(first).toBeFocused();
  await expectFocusShown(page, 'after SELECT');

  // SHARE makes the word's link.
  await page.keyboard.press('Shift+F10');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await expect(page.locator('[data-swipe-action="share"]')).toBeFocused();
  await page.keyboard.press('Enter');
  await expect.poll(() => dialogs.join('\n')).toContain('Link copied');
  await expect(first).toBeFocused();

  // Delete asks, then removes the word.
  await page.keyboard.press('Delete');
  await expect.poll(() => dialogs.some((message) => message.includes('will be removed from your vocabulary'))).toBe(true);
  await expect(page.locator(`[data-row-id="${firstId}"]`)).toHaveCount(0);
  await expect(cards).toHaveCount(2);
  await context.close();
});

test('phone: Tab never leaves the focused control under the floating tab bar', async ({ browser }) => {
  test.setTimeout(600_000);
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, locale: 'en', reducedMotion: 'reduce' });
  await signIn(context, 'rich@quillo.test', 'en');
  await withoutTours(context);
  const page = await context.newPage();
  await addFakeDesktopHost(page);
  const covered: string[] = [];
  for (const [name, path, ready] of [
    ['home', '/', '[data-testid="added-today"]'],
    ['vocabulary', '/vocabularys', '[data-row-id]'],
    ['practices', '/practices', '[data-testid="app-frame"] [role="main"]'],
    ['profile', '/profile', '[data-testid="profile-screen"]'],
  ] as const) {
    await page.goto(path);
    await expect(page.locator(ready).first()).toBeVisible();
    await expect(page.getByTestId('tab-bar')).toBeVisible();
    // The screen as it stays: content still arriving above a focused control moves it down.
    await expect(page.getByTestId('splash')).toHaveCount(0);
    await expect(page.locator('[data-testid="screen-loading"], [aria-busy="true"]')).toHaveCount(0);
    const seen = new Set<string>();
    for (let presses = 0; presses < 80; presses += 1) {
      await page.keyboard.press('Tab');
      const stop = await page.evaluate(() => {
        const element = document.activeElement as HTMLElement | null;
        const bar = document.querySelector('[data-testid="tab-bar"]');
        if (!element || element === document.body || !bar) return null;
        const label = `${element.tagName.toLowerCase()} "${(element.getAttribute('aria-label') ?? element.textContent ?? '').trim().slice(0, 30)}"`;
        if (bar.contains(element)) return { label, under: false };
        const box = element.getBoundingClientRect();
        const barTop = bar.getBoundingClientRect().top;
        // Under the bar: the control's lower part sits below the bar's top edge, inside the window.
        return { label, under: box.height > 0 && box.bottom > barTop + 1 && box.top < window.innerHeight };
      });
      if (!stop) continue;
      if (seen.has(stop.label)) break;
      seen.add(stop.label);
      if (stop.under) covered.push(`${name}: ${stop.label}`);
    }
  }
  expect(covered).toEqual([]);
  await context.close();
});
