// The dashboard and the statistics tab against the stand-in: a learner with every section filled,
// one with nothing yet, and the guided tours of both screens.
import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import { login } from '../../dev-service/test/support/login';
import { newBoardLearner } from './fixtures/board-learner';
import { allAtRest, AT_REST, expectSwapToSettle, restState } from './fixtures/rest-state';
import { isLearnersPreferenceWrite } from './fixtures/preference-writes';

const SERVICE_URL = process.env.QUILLO_SERVICE_URL ?? 'http://127.0.0.1:8787';
const ISSUER = `${SERVICE_URL}/realms/quillo`;
const PASSWORD = 'quillo-test';

async function signIn(context: BrowserContext, email: string, options: { tours?: boolean; language?: string } = {}) {
  const tokens = await login({ issuer: ISSUER, email, password: PASSWORD });
  await context.addInitScript(
    ({ session, language }) => {
      localStorage.setItem('quillo_access_token', session.access_token);
      if (session.refresh_token) localStorage.setItem('quillo_refresh_token', session.refresh_token);
      localStorage.setItem('@quillo/app-language', language);
    },
    { session: tokens, language: options.language ?? 'en' },
  );
  // The interface language follows the preferences once signed in; screens under test without
  // their tours see the guide reported off. Both for this page only.
  await context.route('**/v1/preferences', async (route) => {
    if (route.request().method() !== 'GET') return route.fallback();
    try {
      const response = await route.fetch();
      const body = await response.json();
      body.data.appLanguage = options.language ?? 'en';
      if (!options.tours) body.data.helpGuideEnabled = false;
      await route.fulfill({ response, json: body });
    } catch {
      // The page cancelled this read on its way (saving a tour cancels preference reads in flight).
    }
  });
  return tokens.access_token;
}

/** A learner of the test's own who has seen no tour yet. */
async function learnerWithoutTours(words?: number): Promise<string> {
  return (await newBoardLearner(words, [])).email;
}

async function servicePreferences(token: string): Promise<Record<string, unknown>> {
  const response = await fetch(`${SERVICE_URL}/v1/preferences`, { headers: { authorization: `Bearer ${token}` } });
  return ((await response.json()) as { data: Record<string, unknown> }).data;
}

declare global {
  interface Window {
    __visitedPaths?: string[];
  }
}

/**
 * Records every path the page goes to, history pushes included: the collection takes its
 * filter parameters from the address and then removes them, so the address bar alone shows
 * only where the learner ended up.
 */
async function recordVisitedPaths(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const visited: string[] = [];
    window.__visitedPaths = visited;
    const record = () => visited.push(`${location.pathname}${location.search}`);
    for (const name of ['pushState', 'replaceState'] as const) {
      const original = history[name].bind(history);
      history[name] = (...args: Parameters<History['pushState']>) => {
        original(...args);
        record();
      };
    }
  });
}

/**
 * Waits until the home tab's pieces rest in place. They slide in each time the tab shows, a frame
 * or two after it did, and may first wait hidden for its data: a click on a piece that stands
 * still only until it starts moving lands beside it.
 */
async function piecesAtRest(page: Page): Promise<void> {
  const pieces = page.getByTestId('dashboard-screen').locator('[data-puzzle-piece]');
  const twoFrames = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await expect
    .poll(async () => {
      if (!(await allAtRest(pieces))) return false;
      await twoFrames();
      return allAtRest(pieces);
    })
    .toBe(true);
}

const visitedPaths = (page: Page) => page.evaluate(() => window.__visitedPaths ?? []);
const forgetVisitedPaths = (page: Page) => page.evaluate(() => window.__visitedPaths?.splice(0));

const pathAndQuery = (page: Page) => {
  const url = new URL(page.url());
  return `${url.pathname}${url.search}`;
};

test.describe('dashboard', () => {
  test('a rich learner sees every section, and each element opens its screen', async ({ context, page }) => {
    await signIn(context, 'rich@quillo.test');
    await recordVisitedPaths(page);
    await page.goto('/');
    const screen = page.getByTestId('dashboard-screen');
    await expect(screen.getByTestId('dashboard-bento')).toBeVisible();
    await expect(screen.getByText('Rosa!')).toBeVisible();
    await expect(screen.getByTestId('level-badge')).toBeVisible();
    await expect(screen.getByTestId('added-today')).toContainText('ADDED TODAY · 7');
    await expect(screen.getByTestId('added-today-row').first()).toContainText('lucid');
    await expect(screen.getByTestId('quick-practice-bar')).toHaveText(/QUICK PRACTICE →/);
    await expect(screen.getByTestId('vocabulary-card')).toContainText(/^\D*40\D*$/);
    await expect(screen.getByTestId('practices-card')).toContainText(/^12DUE/);
    // Named by everything it shows, the caption drawn round the ring too.
    await expect(screen.getByTestId('practices-card')).toHaveAccessibleName('12 DUE SETTLED 40 Practices');
    await expect(screen.getByTestId('settled-ring')).toHaveAttribute('data-percent', '33');
    const tiles = screen.getByTestId('context-tile');
    await expect(tiles).toHaveCount(4);
    await expect(tiles.first()).toContainText('9 · %35');
    // Each tile draws its subject's own picture, not the "#" fallback: the context glyphs are
    // registered in the built client too.
    const glyphs: Array<[string, string, string]> = [
      ['Technology', 'microchip', 'lucide-cpu'],
      ['Literature', 'book', 'lucide-book'],
      ['Psychology', 'brain', 'lucide-brain'],
      ['Travel', 'plane', 'lucide-plane'],
    ];
    for (const [index, [label, name, drawing]] of glyphs.entries()) {
      const glyph = tiles.nth(index).locator('svg[data-icon]');
      await expect(tiles.nth(index), label).toContainText(label);
      await expect(glyph, label).toHaveAttribute('data-icon', name);
      await expect(glyph, label).toHaveClass(new RegExp(`\\b${drawing}\\b`));
    }
    await expect(screen.getByTestId('level-tile')).toHaveCount(3);

    const opens: Array<[string, () => Promise<void>, string]> = [
      ['a context tile', () => tiles.first().click(), '/vocabularys?context=technology'],
      ['a level tile', () => screen.getByTestId('level-tile').first().click(), '/vocabularys?cefrLevel=b1'],
      ['a word of today', () => screen.getByTestId('added-today-row').first().click(), '/vocabularys?wordId=rich-001'],
      ['the quick practice', () => screen.getByTestId('quick-practice-bar').click(), '/practice/quick'],
      ['the overview card', () => screen.getByTestId('overview-card').click(), '/statistics'],
      ['the vocabulary card', () => screen.getByTestId('vocabulary-card').click(), '/vocabularys'],
      ['the practices card', () => screen.getByTestId('practices-card').click(), '/practices'],
    ];
    for (const [name, press, target] of opens) {
      await piecesAtRest(page);
      await forgetVisitedPaths(page);
      await press();
      await expect.poll(() => visitedPaths(page), { message: name }).toContain(target);
      await page.goBack();
      await expect(screen.getByTestId('dashboard-bento')).toBeVisible();
    }
  });

  test('an empty learner sees the empty states, and the quick practice waits for five words', async ({ context, page }) => {
    await signIn(context, 'empty@quillo.test');
    await page.goto('/');
    const screen = page.getByTestId('dashboard-screen');
    await expect(screen.getByText('No words saved today yet')).toBeVisible();
    await expect(screen.getByTestId('motivation-typewriter')).toBeVisible();
    await expect(screen.getByTestId('quick-practice-bar')).toHaveText(/QUICK PRACTICE · \+5 MORE/);
    await expect(screen.getByTestId('quick-practice-bar')).toBeDisabled();
    // Statistics arrived without a level: the badge shows a dash rather than nothing.
    await expect(screen.getByTestId('level-badge').getByRole('img')).toHaveAccessibleName('—');
    await expect(screen.getByTestId('vocabulary-card')).toContainText(/^\D*0\D*$/);
    await expect(screen.getByTestId('settled-ring')).toHaveAttribute('data-percent', '0');
    await expect(screen.getByTestId('context-empty')).toContainText("Your words' subjects show up here");
    await expect(screen.getByTestId('level-empty')).toContainText("Your words' levels show up here");
    await expect(screen.getByTestId('context-tile')).toHaveCount(0);
  });

  test('the narrow layout stacks the sections and rotates today\'s words', async ({ context, page }) => {
    await signIn(context, 'rich@quillo.test');
    await recordVisitedPaths(page);
    await page.setViewportSize({ width: 480, height: 800 });
    await page.goto('/');
    const screen = page.getByTestId('dashboard-screen');
    await expect(screen.getByTestId('dashboard-bento')).toHaveCount(0);
    await expect(screen.getByTestId('quick-practice-ring')).toBeEnabled();
    const line = screen.getByTestId('added-today-line');
    const first = await line.textContent();
    await expect.poll(() => line.textContent()).not.toBe(first);
    await forgetVisitedPaths(page);
    await piecesAtRest(page);
    await screen.getByTestId('level-tile').first().click();
    await expect.poll(() => visitedPaths(page)).toContain('/vocabularys?cefrLevel=b1');
  });

  test('German labels the week with two-letter day names', async ({ context, page }) => {
    await signIn(context, 'rich@quillo.test', { language: 'de' });
    await page.goto('/');
    await expect(page.getByTestId('overview-card')).toContainText('Rosa!');
    await expect(page.getByTestId('overview-card').getByRole('img', { name: 'Di', exact: true })).toBeVisible();
  });
});

test.describe('statistics', () => {
  test('a rich learner sees every card', async ({ context, page }) => {
    await signIn(context, 'rich@quillo.test');
    await page.goto('/statistics');
    const board = page.getByTestId('statistics-board');
    await expect(board.getByTestId('summary-tile')).toHaveText(['40WORDS', /^\+\d+THIS WEEK$/, /^\+\d+THIS MONTH$/, /^\d+\.\dAVG \/ DAY$/]);
    await expect(board.getByTestId('source-row')).toHaveCount(5);
    await expect(board.getByTestId('context-chip')).toHaveText(['#Technology9', '#Literature7', '#Psychology7', '#Travel3', '#Other3']);
    await expect(board.getByTestId('trend-run')).toHaveCount(2);
    await expect(board.getByTestId('rate-column').first()).toContainText('Flash Cards90%');
    await expect(board.getByTestId('level-chip')).toHaveCount(6);
    // What a screen reader says for each kind of button: the name alone, not the swatch letter and count.
    for (const [testId, name] of [
      ['source-row', 'YouTube'],
      ['context-chip', '#Technology'],
      ['level-chip', 'A1 · 0'],
    ] as const) {
      await expect(board.getByTestId(testId).first(), testId).toHaveAccessibleName(name);
    }
    await expect(board.getByTestId('learner-title')).toContainText('collector · B2');
    await expect(board.getByTestId('duel-record')).toHaveText('1 – 1');
    await expect(board.getByTestId('duel-state')).toHaveText(['WON', 'LOST', 'WAITING', 'NO ANSWER']);
    await expect(board.getByTestId('duel-score')).toHaveText(['8 – 7', '5 – 9', '8 – ?', '—']);
    // The wide board fills the page between its top inset (44) and the tab bar's room (56) plus that inset again.
    const viewport = page.viewportSize()!;
    const frame = (await board.boundingBox())!;
    expect(Math.round(frame.y)).toBe(44);
    expect(Math.round(viewport.height - frame.y - frame.height)).toBe(56 + 44);

    const opens: Array<[string, () => Promise<void>, string]> = [
      ['the "other" chip', () => board.getByTestId('context-chip').last().click(), '/vocabularys'],
      ['a source row', () => board.getByTestId('source-row').first().click(), '/vocabularys'],
      ['a level chip with no words', () => board.getByTestId('level-chip').first().click(), '/vocabularys'],
      ['a duel', () => board.getByTestId('duel-row').first().click(), '/practice/session-won'],
    ];
    for (const [name, press, target] of opens) {
      await press();
      await expect.poll(() => pathAndQuery(page), { message: name }).toBe(target);
      await page.goBack();
      await expect(board).toBeVisible();
    }
  });

  test('figures and sources are written as the interface language writes them', async ({ context, page }) => {
    for (const [language, words, other] of [
      ['en', '10,000WORDS', 'Other'],
      ['de', '10.000WÖRTER', 'Andere'],
    ] as const) {
      await signIn(context, 'collector@quillo.test', { language });
      await page.goto('/statistics');
      const board = page.getByTestId('statistics-board');
      await expect(board.getByTestId('summary-tile').first(), language).toHaveText(words);
      // The rest of the web stands beside BBC and Wikipedia in the same case, in the learner's language.
      await signIn(context, 'ada@quillo.test', { language });
      await page.goto('/statistics');
      await expect(board.getByTestId('source-row'), language).toHaveCount(3);
      await expect(board.getByTestId('source-row').filter({ hasText: other }), language).toHaveAccessibleName(other);
    }
  });

  test('one practised type is named neither strongest nor weakest', async ({ context, page }) => {
    await signIn(context, 'rich@quillo.test');
    await context.route('**/v1/exercises/stats', async (route) => {
      const answer = await route.fetch();
      const body = (await answer.json()) as { data: Record<string, unknown> };
      body.data.accuracyByType = [{ type: 'Flashcard', correct: 0, total: 1 }];
      await route.fulfill({ response: answer, json: body });
    });
    await page.goto('/statistics');
    const quality = page.getByTestId('quality-card');
    await expect(page.getByTestId('trend-run').first()).toBeVisible();
    await expect(quality.getByTestId('rate-column')).toHaveCount(0);
    await expect(quality).not.toContainText('STRONGEST');
  });

  test('an empty learner sees every empty state and the invitation to a duel', async ({ context, page }) => {
    await signIn(context, 'empty@quillo.test');
    await page.goto('/statistics');
    const board = page.getByTestId('statistics-board');
    await expect(board.getByTestId('summary-tile')).toHaveText(['0WORDS', '+0THIS WEEK', '+0THIS MONTH', '0.0AVG / DAY']);
    await expect(board).toContainText('None of your words carry a source yet.');
    await expect(board).toContainText('Answer a few questions and the curve starts here.');
    await expect(board.getByTestId('quality-card')).toContainText('0%');
    await expect(board).toContainText('Nothing in the bank yet.');
    await board.getByRole('button', { name: 'INVITE A FRIEND' }).click();
    await expect.poll(() => pathAndQuery(page)).toBe('/practices');
  });
});

test.describe('guided tours', () => {
  test('a tour whose completion failed shows again; a finished one is saved and never shows twice', async ({ context, page }) => {
    const token = await signIn(context, await learnerWithoutTours(), { tours: true });
    let failing = true;
    await context.route('**/v1/onboarding/tours/*', (route) =>
      failing ? route.fulfill({ status: 500, json: { error: { errorCode: 'common.internal', message: 'Down.', code: 500 } } }) : route.fallback(),
    );
    await page.goto('/statistics');
    const tour = page.getByTestId('spotlight-tour');
    await expect(tour).toHaveAttribute('data-step', 'rates');
    await expect(tour).toContainText("How you're doing, by type");
    await tour.getByRole('button', { name: 'Done', exact: true }).click();
    await expect(tour).toHaveCount(0);

    // The home tour is in the way of the tabs: skip it for this page.
    await page.getByRole('tab', { name: 'Home' }).click();
    await page.getByTestId('spotlight-tour').getByRole('button', { name: 'Skip all' }).click();
    await page.getByRole('tab', { name: 'Statistics' }).click();
    await expect(tour).toHaveAttribute('data-step', 'rates');

    failing = false;
    const completion = page.waitForRequest((request) => request.method() === 'POST' && request.url().endsWith('/v1/onboarding/tours/statistics-v1'));
    await tour.getByRole('button', { name: 'Done', exact: true }).click();
    await completion;
    await expect.poll(async () => (await servicePreferences(token)).completedTours).toContain('statistics-v1');
    // The tour shows once the page has the learner's preferences: after their answer has been drawn.
    const preferencesRead = page.waitForResponse(
      (response) => response.request().method() === 'GET' && new URL(response.url()).pathname === '/v1/preferences',
    );
    await page.reload();
    await expect(page.getByTestId('statistics-board')).toBeVisible();
    await preferencesRead;
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await expect(tour).toHaveCount(0);
  });

  test('the home tour rings the overview card once it has slid in, however late the home answers come', async ({ context, page }) => {
    await signIn(context, await learnerWithoutTours(), { tours: true });
    // The tab's pieces wait hidden for these, then slide in while the tour is already up.
    const late = new Set(['/v1/user-vocabularies/stats', '/v1/exercises/stats', '/v1/user-vocabularies', '/v1/motivations']);
    await context.route(
      (url) => late.has(url.pathname),
      async (route) => {
        await new Promise((resolve) => setTimeout(resolve, 2_000));
        await route.fallback();
      },
    );
    await page.goto('/');
    const tour = page.getByTestId('spotlight-tour');
    await expect(tour).toHaveAttribute('data-step', 'overview');
    const target = page.locator('[data-tour-target="overview"]');
    // The ring's own place, not its pulsing picture: the pulse scales it by up to 6 %.
    const ringPlace = () =>
      page.getByTestId('spotlight-ring').evaluate((ring: HTMLElement) => {
        const overlay = ring.parentElement!.getBoundingClientRect();
        return { x: overlay.x + ring.offsetLeft, y: overlay.y + ring.offsetTop, width: ring.offsetWidth, height: ring.offsetHeight };
      });
    await expect
      .poll(async () => {
        const ring = await ringPlace().catch(() => null);
        const box = await target.boundingBox();
        if (!ring || !box || box.x < 0) return Number.POSITIVE_INFINITY;
        return Math.max(Math.abs(ring.x + 4 - box.x), Math.abs(ring.y + 4 - box.y), Math.abs(ring.width - 8 - box.width));
      })
      .toBeLessThanOrEqual(1);
  });

  test('the keyboard stays in the home tour\'s card: Tab cycles its controls and the page beneath is out of reach', async ({ context, page }) => {
    await signIn(context, await learnerWithoutTours(), { tours: true });
    await page.goto('/');
    const tour = page.getByTestId('spotlight-tour');
    await expect(tour).toHaveAttribute('data-step', 'overview');
    await expect(tour.getByRole('button', { name: 'Next', exact: true })).toBeFocused();
    await page.keyboard.press('Enter');
    await expect(tour).toHaveAttribute('data-step', 'capture');

    const focusInCard = () => page.evaluate(() => Boolean(document.activeElement?.closest('[data-testid="spotlight-card"]')));
    // Around the card both ways, past its first and its last control, and back to Next.
    for (const key of [...Array<string>(5).fill('Tab'), ...Array<string>(5).fill('Shift+Tab')]) {
      await page.keyboard.press(key);
      expect(await focusInCard(), key).toBe(true);
    }
    await expect(tour.getByRole('button', { name: 'Next', exact: true })).toBeFocused();
    // Focus sent to the rail from outside the card comes straight back, and Enter acts in the card.
    await page.getByRole('tab', { name: 'Vocabulary' }).focus();
    await expect(tour.getByRole('button', { name: 'Next', exact: true })).toBeFocused();
    await page.keyboard.press('Enter');
    await expect(tour).toHaveAttribute('data-step', 'stats');
    expect(new URL(page.url()).pathname).toBe('/');
  });

  test('the home tour of a learner without words explains the empty sections; "Don\'t show again" sends only the guide switch', async ({ context, page }) => {
    const token = await signIn(context, await learnerWithoutTours(0), { tours: true });
    await page.goto('/');
    const tour = page.getByTestId('spotlight-tour');
    await expect(tour).toHaveAttribute('data-step', 'overview');
    const seen: string[] = [];
    for (let step = 0; step < 5; step += 1) {
      seen.push((await tour.getAttribute('data-step')) ?? '');
      if (step < 4) await tour.getByRole('button', { name: 'Next', exact: true }).click();
    }
    expect(seen).toEqual(['overview', 'capture', 'stats', 'context', 'levels']);
    await expect(tour).toContainText('Once you save words, this shows how they spread across the CEFR levels.');

    const patch = page.waitForRequest(isLearnersPreferenceWrite);
    await tour.getByRole('button', { name: "Don't show again" }).click();
    expect((await patch).postDataJSON()).toEqual({ helpGuideEnabled: false });
    await expect(tour).toHaveCount(0);
    await expect.poll(async () => (await servicePreferences(token)).helpGuideEnabled).toBe(false);
  });
});

// The home tab's decorations play on the browser's own animation engine: each comes to rest where
// the screen shows it still, and the tour's pulse rests while the page is hidden.
test.describe('home tab motion', () => {
  async function setHidden(page: Page, hidden: boolean) {
    await page.evaluate((value) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  test("narrow, the pieces slide in and today's words take turns, each coming to rest", async ({ context, page }) => {
    await signIn(context, 'rich@quillo.test');
    await page.setViewportSize({ width: 420, height: 860 });
    await page.goto('/');
    const pieces = page.locator('[data-puzzle-piece]');
    await expect(pieces).toHaveCount(5);
    for (const piece of await pieces.all()) await expect.poll(() => restState(piece)).toEqual(AT_REST);
    await expectSwapToSettle(page.getByTestId('added-today-line').locator('span'));
  });

  test('the how-to video fades in over the home tab and is gone once it has faded out', async ({ context, page }) => {
    await signIn(context, 'empty@quillo.test');
    await page.goto('/');
    await piecesAtRest(page);
    await page.getByTestId('context-empty').click();
    const ground = page.getByTestId('how-to-backdrop');
    await expect.poll(() => restState(ground)).toEqual(AT_REST);
    await page.keyboard.press('Escape');
    await expect(ground).toHaveCount(0);
  });

  test('the home tour pulses its ring while shown and rests it while the page is hidden', async ({ context, page }) => {
    await signIn(context, await learnerWithoutTours(), { tours: true });
    await page.goto('/');
    const ring = page.getByTestId('spotlight-ring');
    await expect.poll(async () => (await restState(ring)).running, { message: 'pulsing while shown' }).toBe(1);
    await setHidden(page, true);
    await expect.poll(() => restState(ring), { message: 'at rest while hidden' }).toEqual({ opacity: '0.9', transform: 'none', running: 0 });
    await setHidden(page, false);
    await expect.poll(async () => (await restState(ring)).running, { message: 'pulsing once shown again' }).toBe(1);
  });
});
