// The guided tours of the practices board, the collection, the word page and the profile for a
// learner who has seen none of them: which steps show over which elements, and the three ways out
// (finish, skip for this page, never again). With TOUR_SHOTS_DIR set, every step is photographed
// at the window's full and minimum size in English and German.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { expect, test, type Browser, type Locator, type Page } from '@playwright/test';
import { callService } from '../../dev-service/test/support/call';
import { newBoardLearner } from './fixtures/board-learner';
import { SERVICE_URL, storeSession } from './fixtures/session';
import { isLearnersPreferenceWrite } from './fixtures/preference-writes';

const SHOTS_DIR = process.env.TOUR_SHOTS_DIR;
const WIDE = { width: 1280, height: 832 };
const MINIMUM = { width: 1024, height: 700 };
const NARROW = { width: 699, height: 900 };
const TOURS = ['home-v4', 'statistics-v1', 'practices-v4', 'vocabulary-v4', 'vocabulary-detail-v1', 'profile-v2'];

interface Learner {
  page: Page;
  api: (method: string, path: string, body?: unknown) => Promise<any>;
}

/** A fresh onboarded learner who has seen every tour but the ones named, signed in on a new page. */
async function newLearner(
  browser: Browser,
  unseen: readonly string[],
  options: { words?: number; language?: string; viewport?: { width: number; height: number }; motion?: boolean } = {},
): Promise<Learner> {
  const { tokens } = await newBoardLearner(options.words, TOURS.filter((code) => !unseen.includes(code)));
  const api = async (method: string, path: string, body?: unknown) =>
    (await callService(SERVICE_URL, method, path, body, tokens.access_token)).json;
  const language = options.language ?? 'en';
  // Still rings, so the spotlight's hole can be compared with its target; with motion the screens slide in.
  const reducedMotion = options.motion ? 'no-preference' : 'reduce';
  const context = await browser.newContext({ viewport: options.viewport ?? WIDE, locale: language, reducedMotion });
  await storeSession(context, tokens, language);
  return { page: await context.newPage(), api };
}

const tourOf = (page: Page) => page.getByTestId('spotlight-tour');

/** Goes through the tour with Next and answers the step keys and titles seen, ending on the last step. */
async function walkTour(page: Page, onStep?: (key: string) => Promise<void>): Promise<Array<[string, string]>> {
  const tour = tourOf(page);
  const seen: Array<[string, string]> = [];
  for (;;) {
    await expect(tour).toBeVisible();
    const key = (await tour.getAttribute('data-step')) ?? '';
    seen.push([key, (await tour.getAttribute('aria-label')) ?? '']);
    await onStep?.(key);
    const next = tour.getByRole('button', { name: 'Next', exact: true });
    if ((await next.count()) === 0) return seen;
    await next.click();
    await expect(tour).not.toHaveAttribute('data-step', key);
  }
}

/** The ring sits around the target with the hole's few pixels of room. */
async function expectRingAround(page: Page, target: Locator) {
  await expect
    .poll(async () => {
      const ring = await page.getByTestId('spotlight-ring').boundingBox();
      const box = await target.boundingBox();
      if (!ring || !box) return Number.POSITIVE_INFINITY;
      return Math.max(
        Math.abs(ring.x + 4 - box.x),
        Math.abs(ring.y + 4 - box.y),
        Math.abs(ring.width - 8 - box.width),
        Math.abs(ring.height - 8 - box.height),
      );
    })
    .toBeLessThanOrEqual(1);
}

/**
 * The ring ends up around the target where it rests: its own place is read, not its pulsing
 * picture, against the target's box at the end of every move.
 */
async function expectRingResting(page: Page, target: Locator, what: string) {
  const off = () =>
    target.evaluate((element) => {
      const ring = document.querySelector<HTMLElement>('[data-testid="spotlight-ring"]');
      const overlay = ring?.parentElement?.getBoundingClientRect();
      if (!ring || !overlay) return Number.POSITIVE_INFINITY;
      const box = element.getBoundingClientRect();
      return Math.max(
        Math.abs(overlay.left + ring.offsetLeft + 4 - box.left),
        Math.abs(overlay.top + ring.offsetTop + 4 - box.top),
        Math.abs(ring.offsetWidth - 8 - box.width),
        Math.abs(ring.offsetHeight - 8 - box.height),
      );
    });
  await expect.poll(off, { message: `${what}: the ring around the target` }).toBeLessThanOrEqual(1);
}

function completion(page: Page, code: string) {
  return page.waitForRequest((request) => request.method() === 'POST' && request.url().endsWith(`/v1/onboarding/tours/${code}`));
}

async function expectNoTourAfterSettling(page: Page) {
  // Long enough for the preferences to load and the tour's late measuring to have run.
  await page.waitForTimeout(800);
  await expect(tourOf(page)).toHaveCount(0);
}

async function shoot(page: Page, name: string) {
  if (!SHOTS_DIR) return;
  mkdirSync(SHOTS_DIR, { recursive: true });
  await page.screenshot({ path: join(SHOTS_DIR, `${name}.png`) });
}

test('the practices board explains itself once; finishing saves it for good', async ({ browser }) => {
  const { page, api } = await newLearner(browser, ['practices-v4']);
  await page.goto('/practices');
  const tour = tourOf(page);
  await expect(tour).toHaveAttribute('data-step', 'quick');
  await expect(tour).toContainText('Start one now');
  await expect(tour).toContainText('Press here to practise whatever is due right now.');
  await expectRingAround(page, page.getByTestId('practice-board'));
  await expect(tour.getByRole('button', { name: 'Back', exact: true })).toBeDisabled();

  const saved = completion(page, 'practices-v4');
  await tour.getByRole('button', { name: 'Done', exact: true }).click();
  await saved;
  await expect(tour).toHaveCount(0);
  await expect.poll(async () => (await api('GET', '/v1/preferences')).data.completedTours).toContain('practices-v4');
  // The board takes presses again.
  await page.getByTestId('phrasebook-row').click();
  await expect(page).toHaveURL(/\/vocabularys/);

  await page.goto('/practices');
  await expect(page.getByTestId('practice-board')).toBeVisible();
  await expectNoTourAfterSettling(page);
});

test.describe('the ring follows its target to where it rests', () => {
  // Each move starts once the step is up, ends somewhere else than where it began, and answers once it has ended.
  const MOVES: ReadonlyArray<{ move: string; make: (target: HTMLElement) => Promise<void> }> = [
    {
      move: 'a transition of a box around it',
      make: (target) => {
        const box = target.parentElement!;
        const ended = new Promise<void>((resolve) => box.addEventListener('transitionend', () => resolve(), { once: true }));
        box.style.transition = 'transform 300ms ease-out';
        box.getBoundingClientRect();
        box.style.transform = 'translate(36px, 20px)';
        return ended;
      },
    },
    {
      move: 'an animation of the target itself',
      make: (target) => {
        const ended = new Promise<void>((resolve) => target.addEventListener('animationend', () => resolve(), { once: true }));
        const keyframes = document.createElement('style');
        keyframes.textContent = '@keyframes tour-test-shift { to { transform: translate(-30px, 18px); } }';
        document.head.append(keyframes);
        target.style.animation = 'tour-test-shift 300ms ease-in forwards';
        return ended;
      },
    },
    {
      move: 'a change of its size',
      make: async (target) => {
        target.style.boxSizing = 'border-box';
        target.style.width = `${Math.round(target.getBoundingClientRect().width * 0.7)}px`;
      },
    },
  ];
  for (const { move, make } of MOVES) {
    test(`after ${move}`, async ({ browser }) => {
      const { page } = await newLearner(browser, ['practices-v4']);
      await page.goto('/practices');
      await expect(tourOf(page)).toHaveAttribute('data-step', 'quick');
      const board = page.getByTestId('practice-board');
      await expectRingResting(page, board, 'before the move');
      await board.evaluate(make);
      await expectRingResting(page, board, move);
    });
  }

  test('after the home tab\'s late answers slide its cards in under the first step', async ({ browser }) => {
    const { page } = await newLearner(browser, ['home-v4'], { motion: true });
    // The home tab's reads wait until its waiting state is up: the cards come in after it.
    let release = () => {};
    const released = new Promise<void>((resolve) => (release = resolve));
    for (const path of ['**/v1/user-vocabularies*', '**/v1/exercises/stats*', '**/v1/motivations*']) {
      await page.route(path, async (route) => {
        await released;
        await route.continue();
      });
    }
    await page.goto('/');
    await expect(page.getByTestId('dashboard-waiting')).toBeVisible();
    release();
    await expect(tourOf(page)).toHaveAttribute('data-step', 'overview');
    // Every entrance has ended (the ring's pulse goes on for ever): the cards are where they rest.
    const moving = () =>
      page.evaluate(() => document.getAnimations().filter((animation) => animation.playState === 'running' && Number.isFinite(animation.effect?.getComputedTiming().endTime)).length);
    await expect.poll(moving, { message: 'entrances still running' }).toBe(0);
    await expectRingResting(page, page.locator('[data-tour-target="overview"]'), 'the overview card at rest');
  });
});

test.describe('the collection tour', () => {
  for (const [layout, viewport, steps] of [
    ['wide', WIDE, ['adding', 'filters', 'stack']],
    ['narrow', NARROW, ['adding', 'filters', 'swipe']],
  ] as const) {
    test(`${layout}: the steps whose targets the layout has; "Skip all" holds until the page reloads`, async ({ browser }) => {
      const { page, api } = await newLearner(browser, ['vocabulary-v4'], { viewport });
      const posts: string[] = [];
      page.on('request', (request) => {
        if (request.method() === 'POST' && request.url().includes('/v1/onboarding/tours/')) posts.push(request.url());
      });
      await page.goto('/vocabularys');
      const seen = await walkTour(page, async (key) => {
        if (key === 'adding' && layout === 'wide') await expectRingAround(page, page.getByTestId('master-column'));
        if (key === 'filters') await expectRingAround(page, page.getByTestId('list-header').locator('> div'));
      });
      expect(seen.map(([key]) => key)).toEqual(steps);
      expect(seen[0]?.[1]).toBe('Where words come from');
      expect(seen[1]?.[1]).toBe('Finding one again');

      await tourOf(page).getByRole('button', { name: 'Skip all' }).click();
      await expect(tourOf(page)).toHaveCount(0);
      // Skipped for this page: another tab and back does not bring it again.
      await page.getByRole('tab', { name: 'Practices' }).click();
      await expect(page.getByTestId('practice-board')).toBeVisible();
      await page.getByRole('tab', { name: 'Vocabulary' }).click();
      await expect(page.getByTestId('vocabulary-tab')).toBeVisible();
      await expectNoTourAfterSettling(page);
      expect(posts).toEqual([]);
      expect((await api('GET', '/v1/preferences')).data.completedTours).not.toContain('vocabulary-v4');

      await page.reload();
      await expect(tourOf(page)).toHaveAttribute('data-step', 'adding');
    });
  }

  test('an empty collection explains only how the first word gets in, and that completes the whole tour', async ({ browser }) => {
    const { page, api } = await newLearner(browser, ['vocabulary-v4'], { words: 0 });
    await page.goto('/vocabularys');
    const tour = tourOf(page);
    await expect(tour).toHaveAttribute('data-step', 'howTo');
    await expect(tour).toContainText('Getting your first word in');
    await expectRingAround(page, page.getByTestId('list-placeholder'));
    const saved = completion(page, 'vocabulary-v4');
    await tour.getByRole('button', { name: 'Done', exact: true }).click();
    await saved;
    await expect.poll(async () => (await api('GET', '/v1/preferences')).data.completedTours).toContain('vocabulary-v4');
    await page.reload();
    await expect(page.getByTestId('vocabulary-empty')).toBeVisible();
    await expectNoTourAfterSettling(page);
  });

  test('the word page has its own tour; "Don\'t show again" switches the guide off everywhere', async ({ browser }) => {
    const { page, api } = await newLearner(browser, TOURS);
    const first = (await api('GET', '/v1/user-vocabularies?page=1&limit=1')).data[0].id as string;
    await page.goto(`/vocabulary/${first}`);
    const tour = tourOf(page);
    await expect(tour).toHaveAttribute('data-step', 'stack');
    await expect(tour).toContainText('A stack, not a page');
    const patch = page.waitForRequest(isLearnersPreferenceWrite);
    await tour.getByRole('button', { name: "Don't show again" }).click();
    expect((await patch).postDataJSON()).toEqual({ helpGuideEnabled: false });
    await expect(tour).toHaveCount(0);
    await expect.poll(async () => (await api('GET', '/v1/preferences')).data.helpGuideEnabled).toBe(false);
    await page.goto('/vocabularys');
    await expect(page.getByTestId('master-column')).toBeVisible();
    await expectNoTourAfterSettling(page);
  });
});

for (const [layout, viewport] of [['wide', WIDE], ['narrow', { width: 699, height: 700 }]] as const) {
  test(`${layout}: the profile tour goes over its six cards in order, each brought into view, and is saved when finished`, async ({ browser }) => {
    const { page, api } = await newLearner(browser, ['profile-v2'], { viewport });
    await page.goto('/profile');
    const expected = [
      ['profile', 'Profile'],
      ['account', 'Account'],
      ['learning', 'Learning'],
      ['notification', 'Notifications'],
      ['theme', 'Theme'],
      ['lookup', 'Lookup'],
    ];
    const seen = await walkTour(page, async (key) => {
      await expectRingAround(page, page.getByTestId(`card-${key}`));
      const ring = await page.getByTestId('spotlight-ring').boundingBox();
      expect(ring && ring.y >= 0 && ring.y + ring.height <= viewport.height).toBe(true);
    });
    expect(seen).toEqual(expected);
    const saved = completion(page, 'profile-v2');
    await tourOf(page).getByRole('button', { name: 'Done', exact: true }).click();
    await saved;
    await expect(tourOf(page)).toHaveCount(0);
    await expect.poll(async () => (await api('GET', '/v1/preferences')).data.completedTours).toContain('profile-v2');
  });
}

test('turning the help guide off and on again brings back a tour skipped on this page, without a reload', async ({ browser }) => {
  const { page } = await newLearner(browser, ['profile-v2']);
  await page.goto('/profile');
  await expect(tourOf(page)).toHaveAttribute('data-step', 'profile');
  await tourOf(page).getByRole('button', { name: 'Skip all' }).click();
  await expect(tourOf(page)).toHaveCount(0);

  const guide = page.getByTestId('identity-panel').getByRole('switch', { name: 'Help guide' });
  await guide.click();
  await expect(guide).toHaveAttribute('aria-checked', 'false');
  await guide.click();
  await expect(guide).toHaveAttribute('aria-checked', 'true');

  // Every tour runs again: the statistics tab shows its own, and the profile's comes back too.
  await page.getByRole('tab', { name: 'Statistics' }).click();
  await expect(tourOf(page)).toHaveAttribute('data-step', 'rates');
  await tourOf(page).getByRole('button', { name: 'Skip all' }).click();
  await page.getByRole('navigation', { name: 'Quillo' }).getByRole('tab', { name: 'Profile' }).click();
  await expect(tourOf(page)).toHaveAttribute('data-step', 'profile');
});

test.describe('screenshots', () => {
  test.skip(!SHOTS_DIR, 'set TOUR_SHOTS_DIR to a folder to write them');
  for (const language of ['en', 'de']) {
    for (const [size, viewport] of [['1280', WIDE], ['1024', MINIMUM]] as const) {
      test(`every step in ${language} at ${size}`, async ({ browser }) => {
        test.slow();
        for (const [screen, words] of [['practices', 26], ['vocabularys', 26], ['vocabularys', 0], ['word', 26], ['profile', 26]] as const) {
          const { page, api } = await newLearner(browser, TOURS, { language, viewport, words });
          const route = screen === 'word' ? `/vocabulary/${(await api('GET', '/v1/user-vocabularies?page=1&limit=1')).data[0].id}` : `/${screen}`;
          await page.goto(route);
          await expect(page.getByTestId('splash')).toHaveCount(0);
          await walkTour(page, async (key) => {
            await page.waitForTimeout(300);
            await shoot(page, `tour-${screen}-${key}-${language}-${size}`);
          });
          await page.context().close();
        }
      });
    }
  }
});
