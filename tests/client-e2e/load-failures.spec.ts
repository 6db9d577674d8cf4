// A signed-in learner whose service cannot be reached, or whose every answer cannot be read:
// each screen that reads the service says it could not load (with Retry) and never draws an
// empty account or offers to create what may well exist. Each screen is opened afresh, so
// nothing loaded before can hide the failure. A screen that did load keeps what it has when a
// later refresh fails, and says it could not refresh until a refresh succeeds.
import { expect, test, type BrowserContext, type Locator, type Page } from '@playwright/test';
import { login } from '../../dev-service/test/support/login';
import { newLearner } from './fixtures/board-learner';
import { addFakeDesktopHost } from './fixtures/desktop-host-page';
import { deviceOnline } from './fixtures/device-online';
import { ISSUER, SERVICE_URL, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';

const FAILURES = {
  unreachable: { text: "Can't reach Quillo right now. Please try again.", cut: (route: Parameters<Parameters<BrowserContext['route']>[1]>[0]) => route.abort('connectionrefused') },
  unreadable: {
    text: "The service sent an answer this version of Quillo can't read. Please try again.",
    cut: (route: Parameters<Parameters<BrowserContext['route']>[1]>[0]) =>
      route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify({ data: 7, pagination: { page: 1, limit: 20, total: 0 } }) }),
  },
} as const;

// What an empty account looks like, and every offer to create something, in English.
const EMPTY_ACCOUNT = [
  'No words saved today yet',
  'No words saved yet',
  'Nothing in the bank yet.',
  'No phrases yet',
  'No dialogues yet',
  'Pick a theme above and one will be written from your own words.',
  'NOTHING SCHEDULED',
  'profile yet',
];

interface Visit {
  name: string;
  path: string;
  /** Where the failure is told: the screen's own error state or the shared one. */
  failure: (page: Page) => ReturnType<Page['getByTestId']>;
}

const shared = (page: Page) => page.getByTestId('load-failed');

const VISITS: Visit[] = [
  { name: 'home', path: '/', failure: shared },
  { name: 'statistics', path: '/statistics', failure: shared },
  { name: 'vocabulary', path: '/vocabularys', failure: (page) => page.getByRole('alert') },
  { name: 'phrases', path: '/vocabularys?deck=phrases', failure: shared },
  { name: 'dialogues', path: '/vocabularys?deck=dialogues', failure: shared },
  { name: 'practices', path: '/practices', failure: shared },
  { name: 'profile languages', path: '/profile?sheet=profiles', failure: shared },
];

async function noEmptyLook(page: Page, where: string): Promise<void> {
  for (const text of EMPTY_ACCOUNT) await expect(page.getByText(text), `${where} shows "${text}"`).toHaveCount(0);
}

async function noEmptyAccount(page: Page, where: string): Promise<void> {
  await noEmptyLook(page, where);
  await expect(page.locator('[data-testid^="add-tile-"]'), `${where} offers to add a language`).toHaveCount(0);
  await expect(page.getByRole('button', { name: /^(\+ )?ADD [A-Z]+$/ }), `${where} offers to add a language`).toHaveCount(0);
}

test.describe.configure({ mode: 'parallel' });

for (const [kind, failure] of Object.entries(FAILURES)) {
  test(`no screen draws an empty account when the service is ${kind}`, async ({ browser }) => {
    const { tokens } = await newLearner({ words: 4 });
    const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en' });
    await storeSession(context, tokens);
    await deviceOnline(context);
    await context.route(`${SERVICE_URL}/v1/**`, failure.cut);

    for (const visit of VISITS) {
      await test.step(visit.name, async () => {
        const page = await context.newPage();
        await addFakeDesktopHost(page);
        await page.goto(visit.path);
        await expect(page.getByTestId('app-frame')).toBeVisible();
        const told = visit.failure(page);
        await expect(told.filter({ hasText: failure.text }).first(), `${visit.name} tells the failure`).toBeVisible();
        await noEmptyAccount(page, visit.name);
        await page.close();
      });
    }

    await test.step('capture panel', async () => {
      const page = await context.newPage();
      await addFakeDesktopHost(page, {
        label: 'capture',
        answers: { take_pending_capture: { text: 'Ich habe heute leider keine Zeit für dich, mein Freund.', sourceUrl: null }, hide_capture_panel: true },
      });
      await page.goto('/capture');
      const panel = page.getByTestId('capture-panel');
      await expect(panel).toBeVisible();
      // Once the text's language is told the panel offers its action: a lookup, not a new profile.
      await expect(panel.getByRole('button', { name: 'LOOK UP' })).toBeVisible();
      await noEmptyAccount(page, 'capture panel');
      await page.close();
    });
    await context.close();
  });
}

test('a screen comes back by itself once the service answers again', async ({ browser }) => {
  const { tokens } = await newLearner({ words: 4 });
  const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en' });
  await storeSession(context, tokens);
  await context.route(`${SERVICE_URL}/v1/**`, FAILURES.unreachable.cut);
  const page = await context.newPage();
  await addFakeDesktopHost(page);
  await page.goto('/statistics');
  await expect(shared(page)).toBeVisible();
  await context.unroute(`${SERVICE_URL}/v1/**`);
  await expect(shared(page)).toHaveCount(0);
  await expect(page.getByTestId('statistics-screen')).toBeVisible();
  await noEmptyAccount(page, 'statistics');
  await context.close();
});

const REFRESH_FAILED = "Couldn't refresh. Showing what was loaded before.";
/** Past the time the client keeps an answer fresh: a focus of the window then reads it again. */
const PAST_FRESH_MS = 31_000;

/** A read of the service by its path, or by a pattern where the path holds an id. */
type Read = string | RegExp;

interface KeptVisit {
  name: string;
  path: string;
  /** Something only the learner's data draws. */
  kept: (page: Page) => Locator;
  /** The reads whose failure with nothing kept is the screen's failure state: all answered before the cut. */
  reads: Read[];
  /** Those a wide window makes as well, where it opens the first item beside the list. */
  wideReads?: Read[];
}

/** The window width of the tests that open an item beside its list. */
const WIDE_WINDOW_PX = 1280;

const KEPT_VISITS: KeptVisit[] = [
  {
    name: 'home',
    path: '/',
    kept: (page) => page.getByTestId('added-today-row').first(),
    reads: ['/v1/user-vocabularies/stats', '/v1/exercises/stats', '/v1/user-vocabularies'],
  },
  {
    name: 'statistics',
    path: '/statistics',
    kept: (page) => page.getByTestId('source-row').first(),
    reads: ['/v1/user-vocabularies/stats', '/v1/exercises/stats'],
  },
  {
    name: 'vocabulary',
    path: '/vocabularys',
    kept: (page) => page.locator('[data-row-id]').first(),
    reads: ['/v1/user-vocabularies'],
    wideReads: [/^\/v1\/user-vocabularies\/[^/]+$/, '/v1/vocabulary-contexts', /^\/v1\/practice\/words\/[^/]+\/log$/],
  },
  {
    name: 'phrases',
    path: '/vocabularys?deck=phrases',
    kept: (page) => page.getByTestId('phrase-row').first(),
    reads: ['/v1/user-phrases'],
    wideReads: [/^\/v1\/user-phrases\/[^/]+$/, /^\/v1\/practice\/phrases\/[^/]+\/log$/],
  },
  {
    name: 'dialogues',
    path: '/vocabularys?deck=dialogues',
    kept: (page) => page.getByTestId('dialogue-row').first(),
    reads: ['/v1/dialogues', '/v1/dialogues/themes'],
  },
  {
    name: 'practices',
    path: '/practices',
    kept: (page) => page.getByTestId('practice-board'),
    reads: ['/v1/practice/queue', '/v1/exercises/stats', '/v1/exercises/sessions'],
  },
  {
    name: 'profile languages',
    path: '/profile?sheet=profiles',
    kept: (page) => page.locator('[data-testid^="profile-tile-"]').first(),
    reads: ['/v1/preferences/profiles', '/v1/onboarding/options'],
  },
];

const refreshFailed = (page: Page) => page.getByRole('status').filter({ hasText: REFRESH_FAILED });

/** Answers a wait until each of these reads of the service has been answered since this call. */
function watchReads(page: Page): (paths: readonly Read[]) => Promise<void> {
  const answered = new Set<string>();
  page.on('requestfinished', (request) => answered.add(new URL(request.url()).pathname));
  const isAnswered = (read: Read) => (typeof read === 'string' ? answered.has(read) : [...answered].some((path) => read.test(path)));
  return (paths) => expect.poll(() => paths.filter((path) => !isAnswered(path)).map(String), 'reads not answered yet').toEqual([]);
}

/** The learner on a screen that loaded, with the page's clock under the test's hand. */
async function openLoaded(context: BrowserContext, visit: KeptVisit): Promise<Page> {
  const page = await context.newPage();
  await addFakeDesktopHost(page);
  await page.clock.install();
  const readsAnswered = watchReads(page);
  await page.goto(visit.path);
  await expect(visit.kept(page)).toBeVisible();
  // Some screens draw their frame before their data.
  const wide = (page.viewportSize()?.width ?? 0) >= WIDE_WINDOW_PX;
  await readsAnswered(wide ? [...visit.reads, ...(visit.wideReads ?? [])] : visit.reads);
  return page;
}

/** The learner comes back to the window a while later: what is on screen is read again. */
async function comeBackLater(page: Page): Promise<void> {
  await page.clock.fastForward(PAST_FRESH_MS);
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
}

test.describe('a refresh that fails keeps what was loaded', () => {
  for (const [kind, failure] of Object.entries(FAILURES)) {
    for (const visit of KEPT_VISITS) {
      test(`${visit.name}, service ${kind}`, async ({ browser }) => {
        const { tokens } = await newLearner({ words: 4 });
        const context = await browser.newContext({ viewport: { width: WIDE_WINDOW_PX, height: 832 }, locale: 'en' });
        await storeSession(context, tokens);
        await withoutTours(context);
        const page = await openLoaded(context, visit);
        await expect(refreshFailed(page)).toHaveCount(0);

        await context.route(`${SERVICE_URL}/v1/**`, failure.cut);
        await comeBackLater(page);
        await expect(refreshFailed(page)).toBeVisible();
        await expect(visit.kept(page), 'the data from before stays').toBeVisible();
        await expect(page.getByTestId('load-failed')).toHaveCount(0);
        // The languages the learner may add are offered beside their own: only the empty look is wrong here.
        await noEmptyLook(page, visit.name);

        await context.unroute(`${SERVICE_URL}/v1/**`);
        // The screen reads again by itself, whatever the failure was.
        await expect(refreshFailed(page)).toHaveCount(0);
        await expect(visit.kept(page)).toBeVisible();
        await context.close();
      });
    }
  }
});

const overlaps = (a: { x: number; y: number; width: number; height: number }, b: typeof a) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

test('the notice fits the window in English and German and covers nothing', async ({ browser }, testInfo) => {
  const { tokens } = await newLearner({ words: 4 });
  const visit = KEPT_VISITS.find((entry) => entry.name === 'phrases');
  if (!visit) throw new Error('no phrases visit');
  for (const language of ['en', 'de']) {
    for (const width of [1280, 600, 360]) {
      await test.step(`${language} at ${width} px`, async () => {
        const context = await browser.newContext({ viewport: { width, height: 832 }, locale: language });
        await storeSession(context, tokens, language);
        await withoutTours(context);
        const page = await openLoaded(context, visit);
        await context.route(`${SERVICE_URL}/v1/**`, FAILURES.unreachable.cut);
        await comeBackLater(page);
        const notice = page.getByTestId('refresh-failed');
        const retry = notice.getByRole('button');
        await expect(retry).toBeVisible();
        await page.keyboard.press('Tab');
        await retry.focus();
        await page.screenshot({ path: testInfo.outputPath(`refresh-failed-${language}-${width}.png`) });
        const box = await notice.boundingBox();
        const button = await retry.boundingBox();
        const data = await visit.kept(page).boundingBox();
        if (!box || !button || !data) throw new Error('the notice, its Retry or the data is not drawn');
        expect(box.x, 'inside the window').toBeGreaterThanOrEqual(0);
        expect(box.x + box.width, 'inside the window').toBeLessThanOrEqual(width);
        expect(button.x + button.width, 'Retry inside the notice').toBeLessThanOrEqual(box.x + box.width);
        expect(button.y + button.height, 'Retry inside the notice').toBeLessThanOrEqual(box.y + box.height);
        expect(overlaps(box, data), 'the notice covers the data').toBe(false);
        await context.close();
      });
    }
  }
});

test('the waiting notice takes no room on any screen that holds it', async ({ browser }) => {
  const { tokens } = await newLearner({ words: 4 });
  const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en' });
  await storeSession(context, tokens);
  await withoutTours(context);
  for (const visit of KEPT_VISITS) {
    await test.step(visit.name, async () => {
      const page = await openLoaded(context, visit);
      await expect(page.getByTestId('refresh-failed-region')).toHaveCount(1);
      // Measured with and without the empty region in one go: the screen's pieces may still be sliding in.
      const shifts = await visit.kept(page).evaluate((kept) => {
        const region = document.querySelector<HTMLElement>('[data-testid="refresh-failed-region"]');
        if (!region) return ['no region'];
        const place = () => {
          const box = kept.getBoundingClientRect();
          return [box.left, box.top, box.width, box.height];
        };
        const withRegion = place();
        region.style.setProperty('display', 'none');
        const withoutRegion = place();
        region.style.removeProperty('display');
        return withRegion.flatMap((value, index) => (value === withoutRegion[index] ? [] : [`${value} -> ${withoutRegion[index]}`]));
      });
      expect(shifts, 'the kept data moves when the empty notice is taken away').toEqual([]);
      await page.close();
    });
  }
  await context.close();
});

test.describe('a failure kept while its load is tried again', () => {
  test('a failure view opened during the retry names the cause from its first frame', async ({ browser }) => {
    const { tokens } = await newLearner({ words: 4 });
    const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en' });
    await storeSession(context, tokens);
    await withoutTours(context);
    await deviceOnline(context);
    // Every text the failure view ever holds, from its first frame on.
    await context.addInitScript(() => {
      const seen: string[] = [];
      (window as unknown as { __failureTexts: string[] }).__failureTexts = seen;
      new MutationObserver(() => {
        const text = document.querySelector('[data-testid="load-failed"]')?.textContent;
        if (text && seen.at(-1) !== text) seen.push(text);
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    let hold = false;
    let asked = 0;
    await context.route(`${SERVICE_URL}/v1/user-phrases?*`, (route) => {
      asked += 1;
      // Held, the second time on: the load is under way again while the screen opens.
      return hold ? undefined : FAILURES.unreadable.cut(route);
    });
    const page = await context.newPage();
    await page.goto('/vocabularys?deck=phrases');
    await expect(page.getByTestId('load-failed')).toContainText(FAILURES.unreadable.text);
    hold = true;
    const segments = page.getByTestId('deck-segments').getByRole('tab');
    await segments.nth(2).click();
    await expect(page.getByTestId('dialogue-row').first()).toBeVisible();
    const before = asked;
    await segments.nth(1).click();
    await expect.poll(() => asked).toBeGreaterThan(before);
    await expect(page.getByTestId('load-failed')).toContainText(FAILURES.unreadable.text);
    const texts = await page.evaluate(() => (window as unknown as { __failureTexts: string[] }).__failureTexts);
    expect(texts.filter((text) => !text.includes(FAILURES.unreadable.text))).toEqual([]);
    await context.close();
  });

  test('onboarding keeps its failure on view while the questions are asked for again', async ({ browser }) => {
    const tokens = await login({ issuer: ISSUER, email: 'new@quillo.test', password: 'quillo-test' });
    const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en' });
    await storeSession(context, tokens);
    await deviceOnline(context);
    let asked = 0;
    await context.route(`${SERVICE_URL}/v1/onboarding/options*`, (route) => {
      asked += 1;
      // The load and its quick retry are refused; every later attempt (in the background) is held under way.
      return asked <= 2 ? route.abort('connectionrefused') : undefined;
    });
    // Whether the failure is on view, at every change of the page once it first was.
    await context.addInitScript(() => {
      const seen: boolean[] = [];
      (window as unknown as { __failureShown: boolean[] }).__failureShown = seen;
      new MutationObserver(() => {
        const shown = document.body.innerText.includes("Couldn't load the questions");
        if ((seen.length > 0 || shown) && seen.at(-1) !== shown) seen.push(shown);
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    const page = await context.newPage();
    await page.goto('/onboarding');
    const failure = page.getByText("Couldn't load the questions - tap to retry");
    await expect(failure).toBeVisible();
    await expect.poll(() => asked).toBeGreaterThan(2);
    // Two frames of the page after the retry was sent: what it draws for the retry is drawn by then.
    for (let frame = 0; frame < 2; frame += 1) await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0))));
    await expect(failure).toBeVisible();
    expect(await page.evaluate(() => (window as unknown as { __failureShown: boolean[] }).__failureShown)).toEqual([true]);
    await context.close();
  });
});
