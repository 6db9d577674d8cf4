// What the keyboard and a screen reader meet on a few controls that draw more than their name or
// sit where nobody can see them: the phone home's ring and count, the word stack's covered cards,
// the tour card's buttons, and the names of every tab list and layer in two languages and layouts.
import { expect, test, type Page } from '@playwright/test';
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
  await expect(card.getByRole('button', { name: 'Next', exact: true })).toBeFocused();
  // Skip all, Don't show again, Back and Next (and Done on the last step), each with a ring that reads on the card.
  await expectFocusKeptIn(page, card, 4);
  await context.close();
});

test('phone word list: a word is selected, shared and removed from the keyboard alone', async ({ browser }) => {
  const { tokens } = await newBoardLearner(3, TOURS);
  // A browser that lets the page write the clipboard, as the learner's does after a key press.
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 },
    locale: 'en',
    reducedMotion: 'reduce',
    permissions: ['clipboard-read', 'clipboard-write'],
  });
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

const LAYOUTS = [
  { layout: 'wide', viewport: { width: 1280, height: 832 } },
  { layout: 'phone', viewport: { width: 390, height: 844 } },
] as const;

/** The words each tab list, layer and control below is named by, in each language. */
const NAMES = {
  en: {
    sections: 'Sections',
    sectionTabs: ['Statistics', 'Vocabulary', 'Home', 'Practices', 'Profile'],
    collection: 'Collection',
    decks: ['WORDS', 'PHRASES', 'TALKS'],
    filters: 'FILTER WORDS',
    share: 'QUILLO AI',
    lookUp: 'LOOK UP',
    aboutWord: 'About this word',
    devices: 'DEVICES',
    drawerOpener: 'Avatar and notifications',
    notifications: 'Notifications',
    change: 'Change',
    countries: 'Search countries',
    tour: { back: 'Back', next: 'Next', done: 'Done', firstStep: 'Where words come from' },
  },
  de: {
    sections: 'Bereiche',
    sectionTabs: ['Statistik', 'Wortschatz', 'Start', 'Übungen', 'Profil'],
    collection: 'Sammlung',
    decks: ['WÖRTER', 'WENDUNGEN', 'GESPRÄCHE'],
    filters: 'WÖRTER FILTERN',
    share: 'QUILLO AI',
    lookUp: 'NACHSCHLAGEN',
    aboutWord: 'Zu diesem Wort',
    devices: 'GERÄTE',
    drawerOpener: 'Avatar und Benachrichtigungen',
    notifications: 'Benachrichtigungen',
    change: 'Ändern',
    countries: 'Länder durchsuchen',
    tour: { back: 'Zurück', next: 'Weiter', done: 'Fertig', firstStep: 'Woher die Wörter kommen' },
  },
} as const;

/** Every tab list and layer that a screen reader meets on the page, as its role and its name ("" when it has none). */
async function tabListsAndLayers(page: Page): Promise<string[]> {
  const tree = await page.locator('body').ariaSnapshot();
  return tree
    .split('\n')
    .flatMap((line) => {
      const match = /^\s*- (tablist|dialog)(?: "((?:[^"\\]|\\.)*)")?/.exec(line);
      return match ? [`${match[1]} "${match[2] ?? ''}"`] : [];
    })
    .sort();
}

async function expectTabListsAndLayers(page: Page, state: string, expected: string[]): Promise<void> {
  await expect.poll(() => tabListsAndLayers(page), { message: state }).toEqual([...expected].sort());
}

for (const language of ['en', 'de'] as const) {
  const names = NAMES[language];
  for (const { layout, viewport } of LAYOUTS) {
    test(`every tab list and layer is named in ${language}, ${layout} layout`, async ({ browser }) => {
      const context = await browser.newContext({ viewport, locale: language, reducedMotion: 'reduce' });
      await signIn(context, 'talk@quillo.test', language);
      await withoutTours(context);
      const page = await context.newPage();
      await addFakeDesktopHost(page);
      const sections = `tablist "${names.sections}"`;

      await test.step('the collection', async () => {
        await page.goto('/vocabularys');
        await expect(page.getByTestId('deck-segments')).toBeVisible();
        await expectTabListsAndLayers(page, 'the collection', [sections, `tablist "${names.collection}"`]);
        // Profile is one of the app's sections on the rail as on the phone's bar.
        const sectionTabs = page.getByRole('tablist', { name: names.sections, exact: true }).getByRole('tab');
        await expect(sectionTabs).toHaveCount(names.sectionTabs.length);
        for (const [at, name] of names.sectionTabs.entries()) await expect(sectionTabs.nth(at)).toHaveAccessibleName(name);
        await expect(page.getByRole('tablist', { name: names.collection, exact: true }).getByRole('tab')).toHaveText(names.decks);
      });

      await test.step('the filters', async () => {
        if (layout === 'wide') await page.locator('[data-filter-button="cefr"]').click();
        else await page.getByTestId('filter-stamp-open').click();
        await expectTabListsAndLayers(page, 'the filters', [sections, `tablist "${names.collection}"`, `dialog "${names.filters}"`]);
      });

      await test.step('the share screen with a lookup', async () => {
        await page.goto(`/share?${new URLSearchParams({ text: 'A persistent rumour spread quickly.' }).toString()}`);
        const modal = page.getByRole('dialog', { name: names.share, exact: true });
        const lookUp = modal.getByRole('button', { name: names.lookUp });
        await expect(lookUp).toBeEnabled();
        await tabTo(page, lookUp);
        await page.keyboard.press('Enter');
        await expect(modal.getByRole('heading', { name: 'persistent' })).toBeVisible();
        await expectTabListsAndLayers(page, 'the share screen with a lookup', [sections, `dialog "${names.share}"`, `tablist "${names.aboutWord}"`]);
      });

      await test.step('a profile sheet, then the notifications', async () => {
        await page.goto('/profile?sheet=devices');
        await expect(page.locator('[data-testid="bottom-sheet"][data-open="true"] [role="dialog"]')).toBeVisible();
        await expectTabListsAndLayers(page, 'the devices sheet', [sections, `dialog "${names.devices}"`]);
        await page.keyboard.press('Escape');
        await expect(page.getByTestId('bottom-sheet')).toHaveAttribute('data-open', 'false');
        await page.getByRole('button', { name: names.drawerOpener }).click();
        await expect(page.getByTestId('notification-drawer')).toBeVisible();
        await expectTabListsAndLayers(page, 'the notifications', [sections, `dialog "${names.notifications}"`]);
      });
      await context.close();

      await test.step("onboarding's country picker", async () => {
        const fresh = await browser.newContext({ viewport, locale: language === 'en' ? 'en-US' : 'de-DE', reducedMotion: 'reduce' });
        await signIn(fresh, 'new@quillo.test', language);
        const onboarding = await fresh.newPage();
        await onboarding.goto('/onboarding');
        await onboarding.getByTestId('onboarding-step').getByRole('button', { name: names.change, exact: true }).click();
        await expect(onboarding.getByTestId('country-picker').getByRole('searchbox')).toBeFocused();
        await expectTabListsAndLayers(onboarding, "onboarding's country picker", [`dialog "${names.countries}"`]);
        await fresh.close();
      });
    });
  }

  test(`the tour card's buttons are named by what they do in ${language}`, async ({ browser }) => {
    const { tokens } = await newBoardLearner(3, ['home-v4', 'statistics-v1', 'practices-v4', 'vocabulary-detail-v1', 'profile-v2']);
    const context = await browser.newContext({ viewport: LAYOUTS[0].viewport, locale: language, reducedMotion: 'reduce' });
    await storeSession(context, tokens, language);
    const page = await context.newPage();
    await page.goto('/vocabularys');
    const tour = page.getByTestId('spotlight-tour');
    await expect(tour).toHaveAccessibleName(names.tour.firstStep);
    const card = page.getByTestId('spotlight-card');
    const button = (name: string) => card.getByRole('button', { name, exact: true });
    await expect(button(names.tour.back)).toBeDisabled();
    await expect(button(names.tour.next)).toBeFocused();
    for (let steps = 1; (await button(names.tour.done).count()) === 0; steps += 1) {
      expect(steps, 'the tour ends within its four steps').toBeLessThan(4);
      await button(names.tour.next).click();
      await expect(button(names.tour.back)).toBeEnabled();
    }
    await expect(button(names.tour.next)).toHaveCount(0);
    // No button is read as a glyph.
    expect(await card.ariaSnapshot()).not.toMatch(/[‹›✓]/);
    await button(names.tour.done).click();
    await expect(tour).toHaveCount(0);
    await context.close();
  });
}
