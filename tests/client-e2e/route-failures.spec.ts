// Every route of the app, opened by a signed-in learner while the service fails in each way it
// can: the connection is refused, a proxy answers 503 with its own page, the answer is cut off,
// or the service takes the request and never answers. No screen says anything false meanwhile
// (an empty account, a missing item, a bad code, a count of none, all choices picked): it shows
// the failure with Retry, and once the service is back it loads by itself. The table is checked
// against the route files, so a new route without a row fails here.
import { readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import { expect, test, type BrowserContext, type Locator, type Page, type Request, type Route } from '@playwright/test';
import { callService } from '../../dev-service/test/support/call';
import { newLearner } from './fixtures/board-learner';
import { addFakeDesktopHost } from './fixtures/desktop-host-page';
import { deviceOnline } from './fixtures/device-online';
import { noteFailureDrawn, runOutOneDeadline, STALL_DEADLINE_MS, toldAfterOneDeadline } from './fixtures/one-deadline';
import { SERVICE_URL, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';

const TIME_LIMITS_KEY = '@quillo/network-time-limits';
// Short enough for a stall to end well within a test, long enough for a busy machine's answers.
const DEADLINE_MS = 6_000;

const NOT_FROM_QUILLO = "That answer didn't come from Quillo but from something on your network, such as a Wi-Fi sign-in page. Please try again.";

const FAILURES = {
  refused: (route: Route) => route.abort('connectionrefused'),
  'service error page': (route: Route) =>
    route.fulfill({ status: 503, contentType: 'text/html', body: '<html><body><h1>503 Service Unavailable</h1></body></html>' }),
  'cut-off answer': (route: Route) => route.fulfill({ status: 200, contentType: 'application/json', body: '{"data": [{"id": "w1", "lem' }),
  // Held by the browser: nothing ever arrives, until the client's deadline gives up.
  stalled: () => undefined,
  // A newer or broken service: JSON, but not what the screen's answer must hold.
  'wrong-shape answer': (route: Route) => route.fulfill({ status: 200, contentType: 'application/json', body: '{"data":{"unexpected":true}}' }),
  // A gateway's 404 without the service's envelope: it says nothing of the learner's items.
  'bare 404': (route: Route) => route.fulfill({ status: 404, body: '' }),
  // The service limits this client for a moment and says when to come back.
  'limited with Retry-After': (route: Route) =>
    route.fulfill({
      status: 429,
      contentType: 'application/json',
      headers: { 'Retry-After': String(RETRY_AFTER_S) },
      body: JSON.stringify({ error: { errorCode: 'common.rate_limited', params: {}, message: 'Too many requests', code: 429 } }),
    }),
  // A Wi-Fi network's sign-in page in place of every answer, or a redirect to it.
  'Wi-Fi sign-in page': (route: Route) =>
    route.fulfill({ status: 200, contentType: 'text/html', body: '<html><body><h1>Welcome to Harbour Cafe Wi-Fi</h1><form>Accept</form></body></html>' }),
  'redirect to a sign-in page': (route: Route) => route.fulfill({ status: 302, headers: { Location: 'http://127.0.0.1:9/portal/login' } }),
} as const;
type Failure = keyof typeof FAILURES;

const RETRY_AFTER_S = 3;

/** What the failure is told as, on every screen that names a cause. */
const TOLD_AS: Partial<Record<Failure, string>> = {
  'bare 404': NOT_FROM_QUILLO,
  'Wi-Fi sign-in page': NOT_FROM_QUILLO,
  'redirect to a sign-in page': NOT_FROM_QUILLO,
  'limited with Retry-After': 'Too many requests',
};

/** Failures the screens come back from by themselves, the time the answer named once past, with no focus or press. */
const BY_ITSELF = new Set<Failure>(['limited with Retry-After']);

/** What no screen may say while its load failed, in English. */
const FALSE_CLAIMS = [
  'No words saved today yet',
  'No words saved yet',
  'Nothing in the bank yet.',
  'No phrases yet',
  'No dialogues yet',
  'NOTHING SCHEDULED',
  'profile yet',
  'Couldn\u2019t find this word.',
  'That dialogue is gone.',
  'This phrase could not be found.',
  'That code did not work',
  'Something went wrong while showing this screen.',
  /WORD BANK · 0/,
  'Perfect run.',
  'There is nothing to show for this practice.',
  'Time spent: 0s',
  'No browser is connected yet.',
];

/** Screens whose failure says only what could not be loaded, with a retry, and names no cause. */
const TELLS_NO_CAUSE = new Set(['profile', 'capture settings']);

/** An offer to learn a language: made from a failed load of the profiles, it would be false. */
const ADD_LANGUAGE = /^(\+ )?ADD [A-Z]+$/;

interface Ids {
  word: string;
  phrase: string;
  dialogue: string;
  session: string;
  finished: string;
}

/** A text the capture panel is opened with, the word the learner looks up and its dictionary form. */
interface Capture {
  text: string;
  word: string;
  lemma: string;
  /** The learner also learns German, beside English. */
  twoProfiles?: boolean;
}

interface Visit {
  name: string;
  path: (ids: Ids) => string;
  /** Drawn only from the learner's data: the screen has loaded. */
  ready: (page: Page) => Locator;
  phone?: boolean;
  /** What the learner does before the screen reads the service (the pairing's Connect). */
  act?: (page: Page) => Promise<void>;
  /** Where the screen tells its failure, when not in the shared failure state. */
  failure?: (page: Page) => Locator;
  /** Why the screen is not read again under the learner, when it is not. */
  noRefresh?: string;
  /** The capture panel, opened by the host on a text: the learner looks a word up. */
  capture?: Capture;
}

const testId = (id: string) => (page: Page) => page.getByTestId(id).first();

/** Rows by route file; a route not visited here says why. */
const ROUTES: Record<string, Visit[] | { notVisited: string }> = {
  '(protected)/index.tsx': [{ name: 'home', path: () => '/', ready: testId('added-today-row') }],
  '(protected)/statistics.tsx': [{ name: 'statistics', path: () => '/statistics', ready: testId('source-row') }],
  '(protected)/vocabularys.tsx': [
    { name: 'collection', path: () => '/vocabularys', ready: (page) => page.locator('[data-row-id]').first() },
    { name: 'phrasebook', path: () => '/vocabularys?deck=phrases', ready: testId('phrase-row') },
    { name: 'dialogues', path: () => '/vocabularys?deck=dialogues', ready: testId('dialogue-row') },
  ],
  '(protected)/practices.tsx': [{ name: 'practices', path: () => '/practices', ready: testId('practice-board') }],
  '(protected)/profile.tsx': [
    { name: 'profile', path: () => '/profile', ready: testId('identity-target') },
    { name: 'languages', path: () => '/profile?sheet=profiles', ready: (page) => page.locator('[data-testid^="profile-tile-"]').first() },
    { name: 'learning settings', path: () => '/profile?sheet=learning', ready: testId('learning-sheet') },
    { name: 'lookup settings', path: () => '/profile?sheet=lookup', ready: testId('lookup-sheet') },
    { name: 'notification settings', path: () => '/profile?sheet=notification', ready: testId('notification-sheet') },
    { name: 'interface language', path: () => '/profile?sheet=appLanguage', ready: testId('app-language-sheet') },
    { name: 'capture settings', path: () => '/profile?sheet=capture', ready: testId('capture-key-row') },
  ],
  'vocabulary/[id].tsx': [
    { name: 'word detail', path: (ids) => `/vocabulary/${ids.word}`, ready: (page) => page.getByTestId('word-detail-screen').getByRole('heading').first() },
    { name: 'word detail (phone)', phone: true, path: (ids) => `/vocabulary/${ids.word}`, ready: (page) => page.getByTestId('word-detail-screen').getByRole('heading').first() },
  ],
  'phrase/[id].tsx': [{ name: 'phrase detail', path: (ids) => `/phrase/${ids.phrase}`, ready: testId('phrase-screen') }],
  'dialogue/[id].tsx': [{ name: 'a dialogue', path: (ids) => `/dialogue/${ids.dialogue}`, ready: testId('transcript') }],
  'pair/[code].tsx': [
    {
      name: 'pairing',
      path: () => '/pair/QX7-4KD',
      ready: (page) => page.getByRole('heading', { name: /That code did not work|Browser connected/ }),
      act: (page) => page.getByTestId('pairing-connect').click(),
    },
  ],
  'pair/scan.tsx': { notVisited: 'reads nothing: it tells that scanning is not offered here' },
  'capture.tsx': [
    {
      name: 'capture',
      path: () => '/capture',
      ready: (page) => page.getByTestId('capture-panel').getByRole('heading', { name: 'harbour' }),
      capture: { text: 'The quiet harbour wall kept the small boats safe from the winter storm.', word: 'harbour', lemma: 'harbour' },
      noRefresh: 'the panel reads the profiles again with each capture; a capture while they fail is its first load',
    },
    {
      name: 'capture with two profiles',
      path: () => '/capture',
      ready: (page) => page.getByTestId('capture-panel').getByRole('heading', { name: 'Zeit' }),
      capture: { text: 'Ich habe heute leider keine Zeit für dich, mein Freund.', word: 'Zeit', lemma: 'Zeit', twoProfiles: true },
      noRefresh: 'the panel reads the profiles again with each capture; a capture while they fail is its first load',
    },
  ],
  'practice/[id].tsx': [
    {
      name: 'practice runner',
      path: (ids) => `/practice/${ids.session}`,
      ready: testId('practice-runner'),
      failure: testId('practice-load-error'),
      noRefresh: 'a practice under way is not read again under the learner',
    },
    {
      name: 'results',
      path: (ids) => `/practice/${ids.finished}`,
      ready: testId('result-score'),
      failure: testId('practice-load-error'),
      noRefresh: 'a finished practice does not change: it is not read again under the learner',
    },
  ],
  'practice/mistakes.tsx': [
    {
      name: 'mistakes',
      path: (ids) => `/practice/mistakes?session=${ids.finished}`,
      ready: (page) => page.getByTestId('perfect-run').or(page.getByTestId('mistake-card')).or(page.getByTestId('mistakes-unanswered')).first(),
      noRefresh: 'a finished practice\u2019s answers do not change: they are not read again under the learner',
    },
  ],
  'practice/quick.tsx': [{ name: 'quick practice', path: () => '/practice/quick', ready: testId('quick-card') }],
  'share.tsx': { notVisited: 'opens over another screen with what that screen holds' },
  'onboarding.tsx': { notVisited: 'for a learner not yet onboarded; its load failure has its own test' },
  'callback.tsx': { notVisited: 'the sign-in return; talks to the identity provider only' },
  '(public)/login.tsx': { notVisited: 'signed out' },
  '(public)/register.tsx': { notVisited: 'signed out' },
};

function routeFiles(): string[] {
  const root = join(__dirname, '../../client/app');
  const walk = (dir: string): string[] =>
    readdirSync(dir, { withFileTypes: true }).flatMap((entry) => (entry.isDirectory() ? walk(join(dir, entry.name)) : [join(dir, entry.name)]));
  return walk(root)
    .map((file) => relative(root, file))
    .filter((file) => file.endsWith('.tsx') && !file.endsWith('.test.tsx') && !file.endsWith('_layout.tsx'))
    .sort();
}

test('every route file has a row', () => {
  expect(Object.keys(ROUTES).sort()).toEqual(routeFiles());
});

const VISITS = Object.values(ROUTES).flatMap((rows) => (Array.isArray(rows) ? rows : []));

type Tokens = Awaited<ReturnType<typeof newLearner>>['tokens'];
let learner: { tokens: Tokens; ids: Ids; day: string } | undefined;
let bilingual: Tokens | undefined;

async function firstId(path: string, token: string): Promise<string> {
  const answer = await callService(SERVICE_URL, 'GET', path, undefined, token);
  const id = (answer.json.data as Array<{ id: string }>)[0]?.id;
  if (!id) throw new Error(`no entry at ${path}`);
  return id;
}

async function theLearner() {
  // Home and the quick practice show the words added today: a learner made before midnight has none after it.
  const today = new Date().toDateString();
  if (learner && learner.day === today) return learner;
  const { tokens, email } = await newLearner({ words: 4 });
  const token = tokens.access_token;
  const session = await callService(SERVICE_URL, 'POST', '/dev/practice/sessions', { email, types: ['Matching'] });
  const finished = await callService(SERVICE_URL, 'POST', '/dev/practice/sessions', { email, types: ['Matching'], status: 'Completed' });
  // A browser connected, so the capture settings have a key to list.
  const pairing = await callService(SERVICE_URL, 'POST', '/dev/pairings', { label: 'Firefox on Linux' });
  const claimed = await callService(SERVICE_URL, 'POST', `/v1/capture-keys/pairings/${pairing.json.code as string}/claim`, undefined, token);
  expect(claimed.status).toBe(200);
  const ids = {
    session: (session.json as { data: { id: string } }).data.id,
    finished: (finished.json as { data: { id: string } }).data.id,
    word: await firstId('/v1/user-vocabularies?page=1&limit=1', token),
    phrase: await firstId('/v1/user-phrases?page=1&limit=1', token),
    dialogue: await firstId('/v1/dialogues?page=1&limit=1', token),
  };
  learner = { tokens, ids, day: today };
  return learner;
}

/** A learner of English who added German, and then went back to English: two profiles. */
async function theBilingualLearner(): Promise<Tokens> {
  if (bilingual) return bilingual;
  const { tokens } = await newLearner({ words: 1 });
  for (const targetLanguage of ['de', 'en']) {
    const switched = await callService(SERVICE_URL, 'PATCH', '/v1/preferences', { targetLanguage }, tokens.access_token);
    expect(switched.status).toBe(200);
  }
  const profiles = await callService(SERVICE_URL, 'GET', '/v1/preferences/profiles', undefined, tokens.access_token);
  expect((profiles.json.data as unknown[]).length).toBe(2);
  bilingual = tokens;
  return bilingual;
}

async function openContext(
  browser: import('@playwright/test').Browser,
  visit: Visit,
  deadlineMs = DEADLINE_MS,
): Promise<{ context: BrowserContext; ids: Ids }> {
  const { tokens: first, ids } = await theLearner();
  const tokens = visit.capture?.twoProfiles ? await theBilingualLearner() : first;
  const context = await browser.newContext({ viewport: visit.phone ? { width: 390, height: 844 } : { width: 1280, height: 832 }, locale: 'en' });
  await storeSession(context, tokens);
  await withoutTours(context);
  await deviceOnline(context);
  await context.addInitScript(({ key, limits }) => localStorage.setItem(key, JSON.stringify(limits)), {
    key: TIME_LIMITS_KEY,
    limits: { requestDeadlineMs: deadlineMs, streamIdleMs: deadlineMs },
  });
  return { context, ids };
}

interface ClaimWatch {
  __falseClaims: string[];
  /** Set once the test lets the service answer: what the data then shows is the data's business. */
  __serviceBack?: boolean;
}

/**
 * Records, from the page's first script on, every false claim the page holds at any moment while
 * its loads are on their way or failed (not only once the failure shows). Read back with
 * `falseClaimsDrawn`.
 */
async function watchForFalseClaims(page: Page): Promise<void> {
  const claims = FALSE_CLAIMS.map((claim) => (typeof claim === 'string' ? { text: claim.toLowerCase() } : { pattern: claim.source }));
  await page.addInitScript((watched) => {
    const watch = window as unknown as ClaimWatch;
    const seen = new Set<string>();
    watch.__falseClaims = [];
    const look = () => {
      if (watch.__serviceBack) return;
      const text = (document.body?.textContent ?? '').replace(/\s+/g, ' ');
      const lower = text.toLowerCase();
      for (const claim of watched) {
        const found = 'text' in claim ? lower.includes(claim.text ?? '') : new RegExp(claim.pattern ?? '').test(text);
        const name = 'text' in claim ? (claim.text ?? '') : `/${claim.pattern ?? ''}/`;
        if (found && !seen.has(name)) {
          seen.add(name);
          watch.__falseClaims.push(name);
        }
      }
    };
    new MutationObserver(look).observe(document, { subtree: true, childList: true, characterData: true });
  }, claims);
}

/** The false claims drawn so far; from now on the page is not watched (the service answers again). */
async function falseClaimsDrawn(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const watch = window as unknown as ClaimWatch;
    watch.__serviceBack = true;
    return watch.__falseClaims;
  });
}

async function saysNothingFalse(page: Page, where: string): Promise<void> {
  for (const claim of FALSE_CLAIMS) await expect(page.getByText(claim), `${where} says "${String(claim)}"`).toHaveCount(0);
}

/** With nothing loaded, no settings sheet shows choices: they would be defaults, not the learner's. */
async function showsNoChoices(page: Page, where: string): Promise<void> {
  await expect(page.locator('[data-testid^="module-"]'), `${where} shows practice kinds as picked`).toHaveCount(0);
  await expect(page.getByRole('radio').or(page.getByRole('switch')).or(page.getByRole('checkbox')), `${where} shows choices`).toHaveCount(0);
}

/** The failure told, with a way to try again. */
async function tellsTheFailure(page: Page, visit: Visit): Promise<void> {
  const where = visit.name;
  const told = visit.failure?.(page) ?? page.getByTestId('load-failed').or(page.getByTestId('refresh-failed')).first();
  await expect(told, `${where} tells the failure`).toBeVisible();
  await expect(page.getByRole('button', { name: /retry/i }).first(), `${where} offers Retry`).toBeVisible();
}

const SERVICE = `${SERVICE_URL}/v1/**`;
const FAILURE_SHOWN = '[data-testid="load-failed"], [data-testid="refresh-failed"], [data-testid="practice-load-error"]';

/** What every start reads, whatever the screen: the preferences (the gate in front of the tabs) and the device's session. */
const START_READS = new Set(['/v1/preferences', '/v1/sessions/current']);

/**
 * A screen's loads run side by side, none waiting for another to run out first: once the screen
 * has asked for its own data, before anything ran out, one deadline of the page's time tells the
 * stall. A load asked only after another ran out would need a second one.
 */
async function tellsAStallAfterOneDeadline(page: Page, visit: Visit, asked: ReadonlySet<string>, ranOut: readonly string[]): Promise<void> {
  await expect.poll(() => [...asked].some((path) => !START_READS.has(path)), `${visit.name} asks for its data`).toBe(true);
  expect(ranOut, `reads that ran out before ${visit.name} asked`).toEqual([]);
  const before = await runOutOneDeadline(page);
  await tellsTheFailure(page, visit);
  await toldAfterOneDeadline(page, before, visit.name);
}

/**
 * The panel opens on a capture while the service fails: the learner's profiles cannot be read,
 * so it offers no language to add and names none as the learner's; the lookup says why it failed,
 * and is looked up once the service is back.
 */
async function capturesWhileFailing(page: Page, context: BrowserContext, path: string, visit: Visit, capture: Capture, cut: (route: Route) => unknown) {
  await context.route(SERVICE, cut);
  await addFakeDesktopHost(page, {
    label: 'capture',
    answers: { take_pending_capture: { text: capture.text, sourceUrl: null }, hide_capture_panel: true },
  });
  await page.goto(path);
  const panel = page.getByTestId('capture-panel');
  await expect(panel).toBeVisible();
  await panel.getByRole('button', { name: capture.word, exact: true }).click();
  const lookUp = panel.getByRole('button', { name: 'LOOK UP' });
  await expect(lookUp).toBeEnabled();
  await lookUp.click({ force: true });
  // Told beside the words, with the look-up button still there to try again.
  const told = panel.getByText(
    /^((Can't reach Quillo|Quillo is taking too long|Something went wrong|The service sent an answer|That answer didn't come from Quillo).*Please try again\.|Too many requests)$/,
  );
  await expect(told, `${visit.name} tells the failure`).toBeVisible();
  await expect(lookUp).toBeEnabled();
  await expect(page.getByRole('button', { name: ADD_LANGUAGE }), `${visit.name} offers to add a language`).toHaveCount(0);
  await saysNothingFalse(page, visit.name);
  await context.unroute(SERVICE);
  await lookUp.click({ force: true });
  await expect(visit.ready(page), `${visit.name} recovers`).toBeVisible();
  await expect(told).toHaveCount(0);
  await expect(page.getByRole('button', { name: ADD_LANGUAGE }), `${visit.name} offers to add a language it has`).toHaveCount(0);
}

test.describe.configure({ mode: 'parallel' });

for (const [failure, cut] of Object.entries(FAILURES) as Array<[Failure, (route: Route) => unknown]>) {
  test.describe(`service ${failure}`, () => {
    for (const visit of VISITS) {
      test(`${visit.name}: first load`, async ({ browser }) => {
        // A stall runs out on the page's clock, moved on by the test (the pairing's claim and the
        // panel's look-up run theirs out by the machine's).
        const onTheTestsClock = failure === 'stalled' && !visit.act && !visit.capture;
        const { context, ids } = await openContext(browser, visit, onTheTestsClock ? STALL_DEADLINE_MS : DEADLINE_MS);
        const page = await context.newPage();
        const asked = new Set<string>();
        const ranOut: string[] = [];
        if (visit.capture) {
          await capturesWhileFailing(page, context, visit.path(ids), visit, visit.capture, cut);
          await context.close();
          return;
        }
        await addFakeDesktopHost(page);
        if (visit.act) {
          await page.goto(visit.path(ids));
          await context.route(SERVICE, cut);
          await visit.act(page);
        } else {
          await noteFailureDrawn(page, FAILURE_SHOWN);
          await watchForFalseClaims(page);
          await context.route(SERVICE, (route) => {
            asked.add(new URL(route.request().url()).pathname);
            return cut(route);
          });
          if (onTheTestsClock) {
            page.on('requestfailed', (request) => {
              if (request.url().startsWith(`${SERVICE_URL}/v1/`)) ranOut.push(new URL(request.url()).pathname);
            });
            await page.clock.install();
          }
          await page.goto(visit.path(ids));
        }
        await expect(page.getByTestId('app-frame')).toBeVisible();
        if (visit.act) {
          // A claim that got no answer says why and offers Retry, which the learner presses.
          await expect(page.getByRole('alert')).toBeVisible();
          await expect(page.getByTestId('pairing-retry')).toBeVisible();
          await saysNothingFalse(page, visit.name);
          await context.unroute(SERVICE);
          await page.getByTestId('pairing-retry').click();
          await expect(visit.ready(page)).toBeVisible();
        } else {
          if (onTheTestsClock) await tellsAStallAfterOneDeadline(page, visit, asked, ranOut);
          else await tellsTheFailure(page, visit);
          const toldAs = TOLD_AS[failure];
          if (toldAs && !TELLS_NO_CAUSE.has(visit.name)) await expect(page.getByText(toldAs).first(), `${visit.name} names the cause`).toBeVisible();
          await saysNothingFalse(page, visit.name);
          if (visit.name.endsWith('settings') || visit.name === 'interface language') await showsNoChoices(page, visit.name);
          expect(await falseClaimsDrawn(page), `${visit.name} said while it waited or failed`).toEqual([]);
          await context.unroute(SERVICE);
          // A stalled screen tries again by itself a few seconds after telling the failure; on a busy
          // machine that try may come before the service is back, and then it hangs as the first did,
          // until its deadline (coming back to the window does not start a second read beside it). The
          // deadline is run out on the page's clock, as the stall's was.
          if (onTheTestsClock) await runOutOneDeadline(page);
          // Coming back to the window reads again at once; without it the screen tries again by itself.
          if (!BY_ITSELF.has(failure)) await page.evaluate(() => window.dispatchEvent(new Event('focus')));
          await expect(visit.ready(page), `${visit.name} recovers`).toBeVisible();
          await expect(page.getByTestId('load-failed')).toHaveCount(0);
          if (visit.failure) await expect(visit.failure(page)).toHaveCount(0);
        }
        await context.close();
      });

      if (visit.act || visit.noRefresh) continue;
      test(`${visit.name}: refresh after a good load`, async ({ browser }) => {
        const { context, ids } = await openContext(browser, visit);
        const page = await context.newPage();
        await addFakeDesktopHost(page);
        await page.clock.install();
        await page.goto(visit.path(ids));
        // Drawn only from the learner's data: the screen's loads are in (a lull in the network
        // is no sign of that: a busy machine has one before the screen has even asked).
        await expect(visit.ready(page)).toBeVisible();
        await context.route(SERVICE, cut);
        // Past the time an answer stays fresh, coming back to the window reads the screen again.
        await page.clock.fastForward(31_000);
        await page.evaluate(() => window.dispatchEvent(new Event('focus')));
        await expect(page.getByTestId('refresh-failed').first(), `${visit.name} tells the refresh failed`).toBeVisible();
        await expect(visit.ready(page), `${visit.name} keeps what it showed`).toBeVisible();
        await saysNothingFalse(page, visit.name);
        await context.unroute(SERVICE);
        await page.evaluate(() => window.dispatchEvent(new Event('focus')));
        await expect(page.getByTestId('refresh-failed')).toHaveCount(0);
        await expect(visit.ready(page)).toBeVisible();
        await context.close();
      });
    }
  });
}

test('a failed screen comes back by itself, without focus or a press, once the service answers', async ({ browser }) => {
  const visit = VISITS.find((entry) => entry.name === 'word detail');
  if (!visit) throw new Error('no word detail row');
  const { context, ids } = await openContext(browser, visit);
  await context.route(SERVICE, FAILURES['service error page']);
  const page = await context.newPage();
  await addFakeDesktopHost(page);
  await page.goto(visit.path(ids));
  await tellsTheFailure(page, visit);
  await context.unroute(SERVICE);
  await expect(visit.ready(page)).toBeVisible();
  await context.close();
});

test('an unknown word, phrase or dialogue is not found, with a way back', async ({ browser }) => {
  const { tokens } = await theLearner();
  const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en' });
  await storeSession(context, tokens);
  await withoutTours(context);
  const page = await context.newPage();
  await addFakeDesktopHost(page);
  for (const [path, text] of [
    ['/vocabulary/no-such-word', 'Couldn\u2019t find this word.'],
    ['/phrase/no-such-phrase', 'This phrase could not be found. It may have been removed.'],
    ['/dialogue/no-such-dialogue', 'That dialogue is gone.'],
  ] as const) {
    await test.step(path, async () => {
      await page.goto(path);
      const missing = page.getByTestId('load-not-found');
      await expect(missing).toContainText(text);
      await missing.getByRole('button', { name: 'Back' }).click();
      await expect(page).toHaveURL(/\/vocabularys/);
    });
  }
  await context.close();
});

test('a settings sheet whose own load fails while the profile has loaded says so, never that it has nothing', async ({ browser }) => {
  const visit = VISITS.find((entry) => entry.name === 'capture settings');
  if (!visit) throw new Error('no capture settings row');
  const { context, ids } = await openContext(browser, visit);
  const keys = `${SERVICE_URL}/v1/capture-keys`;
  await context.route(keys, FAILURES['service error page']);
  const page = await context.newPage();
  await addFakeDesktopHost(page);
  await page.goto(visit.path(ids));
  await expect(page.getByTestId('connections-card')).toBeVisible();
  await tellsTheFailure(page, visit);
  await saysNothingFalse(page, visit.name);
  await context.unroute(keys);
  await page.getByTestId('load-failed').getByRole('button', { name: /retry/i }).click();
  await expect(visit.ready(page)).toBeVisible();
  await expect(page.getByTestId('load-failed')).toHaveCount(0);
  await context.close();
});

test('an answer cut off mid-transfer is told as cut off on every screen, never as a service out of reach', async ({ browser }) => {
  test.slow();
  const { context, ids } = await openContext(browser, VISITS[0]!);
  const page = await context.newPage();
  await addFakeDesktopHost(page);
  // Every read is answered with its status and half its body, and held there; once its status has
  // reached the page, the test cuts its connection.
  const base = `cut-${Date.now()}`;
  const tags = new Map<Request, string>();
  const isRead = (request: Request) => request.method() === 'GET' && request.url().startsWith(`${SERVICE_URL}/v1/`);
  await context.route(SERVICE, (route) => {
    if (!isRead(route.request())) return route.fallback();
    const tag = `${base}-${tags.size}`;
    tags.set(route.request(), tag);
    return route.continue({ headers: { ...route.request().headers(), 'x-stand-in-withhold': 'after-headers', 'x-stand-in-withhold-tag': tag } });
  });
  page.on('response', (response) => {
    const tag = tags.get(response.request());
    if (tag) void callService(SERVICE_URL, 'POST', `/dev/withheld-answers/cut?tag=${tag}`);
  });

  const cutOff = page.getByText("Quillo's answer was cut off on the way. Please try again.").first();
  const unreachable = page.getByText("Can't reach Quillo");
  for (const visit of VISITS.filter((entry) => !entry.capture && !entry.act)) {
    await test.step(visit.name, async () => {
      await page.setViewportSize(visit.phone ? { width: 390, height: 844 } : { width: 1280, height: 832 });
      await page.goto(visit.path(ids));
      await tellsTheFailure(page, visit);
      await expect(unreachable, `${visit.name} names an unreachable service`).toHaveCount(0);
      if (!TELLS_NO_CAUSE.has(visit.name)) await expect(cutOff, `${visit.name} names the cut-off answer`).toBeVisible();
    });
  }
  await context.close();
});

test("a field whose own load failed while its screen loaded says so, never a dash or an empty history, and loads again", async ({ browser }) => {
  const visit = VISITS.find((entry) => entry.name === 'profile');
  if (!visit) throw new Error('no profile row');
  const { context, ids } = await openContext(browser, visit);
  const page = await context.newPage();
  await addFakeDesktopHost(page);

  await test.step("the profile's address and device, read from the sessions and sign-ins", async () => {
    // The lists fail; this device's registration goes through, so there is a device to name.
    const sessions = `${SERVICE_URL}/v1/sessions**`;
    await context.route(sessions, (route) => (route.request().method() === 'GET' ? FAILURES.refused(route) : route.fallback()));
    await page.goto(visit.path(ids));
    await expect(visit.ready(page)).toBeVisible();
    const address = page.getByTestId('identity-ip');
    const device = page.getByTestId('identity-device');
    for (const row of [address, device]) {
      await expect(row).toContainText("Couldn't load");
      await expect(row).not.toContainText('\u2014');
    }
    await context.unroute(sessions);
    await address.click();
    // An address (v4 or v6) and a device name, read this time.
    await expect(address).toHaveText(/^IP\s*[0-9a-f:.]+$/i);
    await expect(device).not.toHaveText(/Couldn't load|\u2014|\u2026/);
  });

  await test.step("a phrase's logbook, read apart from the phrase", async () => {
    const log = `${SERVICE_URL}/v1/practice/phrases/*/log`;
    await context.route(log, FAILURES['service error page']);
    await page.goto(`/phrase/${ids.phrase}`);
    const deck = page.getByTestId('phrase-deck');
    await deck.getByRole('button', { name: 'LOGBOOK' }).click({ position: { x: 40, y: 14 } });
    await expect(deck).toHaveAttribute('data-front', 'logbook');
    const failed = deck.getByTestId('logbook-load-failed');
    await expect(failed).toHaveText("Couldn't load this phrase's reviews - tap to retry");
    await expect(deck.getByText('No reviews yet')).toHaveCount(0);
    await context.unroute(log);
    await failed.click();
    await expect(failed).toHaveCount(0);
    await expect(deck.getByText(/No reviews yet|reviews? · /)).toBeVisible();
  });
  await context.close();
});

test('a screen outside the frame whose item failed to load offers Retry and a way back', async ({ browser }) => {
  const { tokens, ids } = await theLearner();
  const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en' });
  await storeSession(context, tokens);
  await withoutTours(context);
  await deviceOnline(context);
  const page = await context.newPage();
  await addFakeDesktopHost(page);
  for (const [path, back] of [
    [`/vocabulary/${ids.word}`, /\/vocabularys$/],
    [`/phrase/${ids.phrase}`, /\/vocabularys\?deck=phrases$/],
    [`/dialogue/${ids.dialogue}`, /\/vocabularys\?deck=dialogues$/],
  ] as const) {
    await test.step(path, async () => {
      await context.route(SERVICE, FAILURES['service error page']);
      await page.goto(path);
      const failed = page.getByTestId('load-failed');
      await expect(failed.getByRole('button', { name: 'Retry' })).toBeVisible();
      await failed.getByRole('button', { name: 'Back' }).click();
      await expect(page).toHaveURL(back);
      await context.unroute(SERVICE);
    });
  }
  await context.close();
});


test('preferences of the wrong shape never send an onboarded learner into the onboarding nor start a write, and home comes back by itself', async ({ browser }) => {
  const home = VISITS.find((entry) => entry.name === 'home');
  if (!home) throw new Error('no home row');
  const { context } = await openContext(browser, home);
  const page = await context.newPage();
  await addFakeDesktopHost(page);
  // The service already holds this device's language and time zone: a good answer starts no report of them.
  const timezone = await page.evaluate(() => Intl.DateTimeFormat().resolvedOptions().timeZone);
  const { tokens } = await theLearner();
  const reported = await callService(SERVICE_URL, 'PATCH', '/v1/preferences', { timezone, deviceLocale: 'en' }, tokens.access_token);
  expect(reported.status).toBe(200);
  // Every place the page has been, from its first script on.
  await page.addInitScript(() => {
    const seen = new Set<string>();
    (window as unknown as { __placesSeen: Set<string> }).__placesSeen = seen;
    new MutationObserver(() => seen.add(location.pathname)).observe(document, { subtree: true, childList: true });
  });
  const placesSeen = () => page.evaluate(() => [...(window as unknown as { __placesSeen: Set<string> }).__placesSeen]);
  const writes: string[] = [];
  page.on('request', (request) => {
    if (request.url().startsWith(`${SERVICE_URL}/v1/`) && request.method() !== 'GET') writes.push(`${request.method()} ${new URL(request.url()).pathname} ${request.postData() ?? ''}`);
  });
  const preferences = `${SERVICE_URL}/v1/preferences`;
  let oddAnswers = 0;
  const odd = (route: Route) => {
    if (route.request().method() !== 'GET') return route.fallback();
    oddAnswers += 1;
    return route.fulfill({ status: 200, contentType: 'application/json', body: '{"data":{"unexpected":true}}' });
  };
  const goodAnswer = () => page.waitForResponse((response) => response.url() === preferences && response.request().method() === 'GET' && response.ok());
  const noPreferenceWrites = () => writes.filter((write) => write.startsWith('PATCH /v1/preferences') || write.startsWith('POST /v1/onboarding'));
  /** The service answers right again: the retries read it by themselves, and the learner is still at home, nothing written. */
  const rightAgainAtHome = async () => {
    await context.unroute(preferences);
    const good = goodAnswer();
    await page.clock.fastForward(2 * 60_000);
    await good;
    await expect(home.ready(page)).toBeVisible();
    expect(await placesSeen()).toEqual(['/']);
    expect(noPreferenceWrites()).toEqual([]);
  };

  await test.step('at the first load', async () => {
    await context.route(preferences, odd);
    await page.clock.install();
    await page.goto('/');
    await expect(home.ready(page)).toBeVisible();
    // Read, found odd, and read again by the retries.
    await expect.poll(() => oddAnswers).toBeGreaterThanOrEqual(2);
    await rightAgainAtHome();
  });

  await test.step('after a good load', async () => {
    oddAnswers = 0;
    await context.route(preferences, odd);
    // Past the time an answer stays fresh, coming back to the window reads it again.
    await page.clock.fastForward(31_000);
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await expect.poll(() => oddAnswers).toBeGreaterThanOrEqual(1);
    await rightAgainAtHome();
  });
  await context.close();
});
