// Values from the service that this version cannot use as they are, in Chromium against the
// stand-in: a word whose language is no valid locale tag still shows on the home, its tag in plain
// upper case, and a practice in a status a newer service added says it cannot be opened here,
// with the way back, instead of failing as an unreadable answer. One odd value in one item of a
// list costs that item at most, never the list, its screen or its counts; fields named like the
// members of every object (`toString`, `__proto__`, `constructor`) cost nothing.
import { expect, test, type APIResponse, type Locator, type Page, type Route } from '@playwright/test';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { ISSUER, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';

type Json = Record<string, unknown>;
type User = 'ada' | 'talk' | 'rich';

const BAD_TAGS = ['pt_BR', 'zz-ZZZZ-1', 'constructor'];

const signedIn: Partial<Record<User, TokenAnswer>> = {};

test.beforeAll(async () => {
  for (const user of ['ada', 'talk', 'rich'] as const) signedIn[user] = await login({ issuer: ISSUER, email: `${user}@quillo.test`, password: 'quillo-test' });
});

test.beforeEach(async ({ page }) => {
  await withoutTours(page);
});

/** What no screen may say beside data it received, in English. */
const FALSE_CLAIMS = ['No words saved today yet', 'No words saved yet', 'Nothing in the bank yet.', 'No phrases yet', 'No dialogues yet'];

async function noFailureOrFalseClaim(page: Page): Promise<void> {
  await expect(page.getByTestId('load-failed')).toHaveCount(0);
  await expect(page.getByTestId('route-error')).toHaveCount(0);
  for (const claim of FALSE_CLAIMS) await expect(page.getByText(claim)).toHaveCount(0);
}

/** Answers `pattern` with the service's own answer, changed by `change`. */
/**
 * The body of the service's answer to a routed request, or undefined when the page gave the
 * request up meanwhile (a newer read replaced it): its answer is then nobody's to change.
 */
async function answerText(route: Route): Promise<{ response: APIResponse; text: string } | undefined> {
  try {
    const response = await route.fetch();
    return { response, text: await response.text() };
  } catch {
    return undefined;
  }
}

async function changeAnswer(page: Page, pattern: string | RegExp, change: (body: Json) => void): Promise<void> {
  await page.route(pattern, async (route) => {
    if (route.request().method() !== 'GET') return route.fallback();
    const answer = await answerText(route);
    if (!answer) return;
    const body = JSON.parse(answer.text) as Json;
    change(body);
    await route.fulfill({ response: answer.response, json: body }).catch(() => undefined);
  });
}

const listOf = (body: Json, field?: string): Json[] => (field ? (body.data as Json)[field] : body.data) as Json[];

interface OddRow {
  name: string;
  user: User;
  path: string;
  endpoint: string | RegExp;
  /** The list inside `data`, when `data` is not the list itself. */
  field?: string;
  /** Makes the first item odd in one value. */
  odd: (item: Json) => void;
  /** What shows of the second item, which is fine. */
  shownOf: (item: Json) => string;
  /** The first item stays, marked, rather than being left out. */
  marked?: (page: Page, item: Json) => Locator;
  /** Makes a copy of the first item another item, for a list that holds only one. */
  twin?: (item: Json) => void;
}

const ODD_ROWS: OddRow[] = [
  {
    name: 'word bank: a word whose source text is not a text',
    user: 'ada',
    path: '/vocabularys',
    endpoint: '**/v1/user-vocabularies?*',
    odd: (item) => ((item.vocabulary as Json).sourceText = ['a']),
    shownOf: (item) => (item.vocabulary as Json).lemma as string,
  },
  {
    name: 'phrasebook: a phrase whose source text is null',
    user: 'talk',
    path: '/vocabularys?deck=phrases',
    endpoint: '**/v1/user-phrases?*',
    odd: (item) => (item.sourceText = null),
    shownOf: (item) => item.sourceText as string,
  },
  {
    name: 'dialogues: a dialogue in a status this version does not know',
    user: 'talk',
    path: '/vocabularys?deck=dialogues',
    endpoint: /\/v1\/dialogues(\?.*)?$/,
    odd: (item) => (item.status = 'archived'),
    shownOf: (item) => item.title as string,
    twin: (item) => Object.assign(item, { id: `${item.id as string}-twin`, title: `${item.title as string} (2)` }),
    // The row of a status this version does not know carries none (other tests may add a dialogue of the same title).
    marked: (page, item) => page.locator('[data-testid="dialogue-row"]:not([data-status])').filter({ has: page.getByText(item.title as string, { exact: true }) }),
  },
];

for (const row of ODD_ROWS) {
  test(`one odd item costs only itself: ${row.name}`, async ({ context, page }) => {
    await storeSession(context, signedIn[row.user] as TokenAnswer);
    let first: Json | undefined;
    let second: Json | undefined;
    await changeAnswer(page, row.endpoint, (body) => {
      const items = listOf(body, row.field);
      if (items.length === 1 && row.twin) {
        const twin = structuredClone(items[0]);
        row.twin(twin);
        items.push(twin);
      }
      // Every answer with two items to tell apart alike (the screen may read the list again).
      if (items.length < 2) return;
      first ??= structuredClone(items[0]);
      second ??= items[1];
      row.odd(items[0]);
    });
    await page.goto(row.path);
    await expect.poll(() => second !== undefined).toBe(true);
    await expect(page.getByText(row.shownOf(second as Json), { exact: true }).first()).toBeVisible();
    if (row.marked) await expect(row.marked(page, first as Json)).toBeVisible();
    await noFailureOrFalseClaim(page);
  });
}

/** One dialogue by its id (not its list, nor the themes). */
const DIALOGUE_ANSWER = /\/v1\/dialogues\/(?!themes)[^/?]+$/;

test('a dialogue in a status this version does not know says it cannot be opened here, with the way back', async ({ context, page }) => {
  await storeSession(context, signedIn.talk as TokenAnswer);
  await changeAnswer(page, DIALOGUE_ANSWER, (body) => ((body.data as Json).status = 'archived'));
  await page.goto('/vocabularys?deck=dialogues');
  await page.getByTestId('dialogue-row').first().click();
  await expect(page.getByText("This dialogue can't be opened in this version of Quillo.")).toBeVisible();
  await page.getByRole('button', { name: 'Back' }).click();
  await expect(page.getByTestId('dialogue-row').first()).toBeVisible();
});

test('a line by a speaker this version does not know is shown as the other party', async ({ context, page }) => {
  await storeSession(context, signedIn.talk as TokenAnswer);
  let line = '';
  await changeAnswer(page, DIALOGUE_ANSWER, (body) => {
    const turns = (body.data as Json).turns as Json[];
    turns[0].speaker = 'narrator';
    line = turns[0].text as string;
  });
  await page.goto('/vocabularys?deck=dialogues');
  await page.locator('[data-testid="dialogue-row"][data-status="ready"]').first().click();
  await expect(page.getByTestId('transcript')).toBeVisible();
  await expect(page.getByTestId('transcript').getByText(line.slice(0, 12))).toBeVisible();
  await noFailureOrFalseClaim(page);
});

test("words saved today without a lemma count on the home: no claim that none were saved", async ({ context, page }) => {
  await storeSession(context, signedIn.rich as TokenAnswer);
  await changeAnswer(page, '**/v1/user-vocabularies?*', (body) => {
    const entries = (body.data as Json[]).slice(0, 3);
    for (const entry of entries) {
      entry.createdAt = new Date().toISOString();
      (entry.vocabulary as Json).lemma = '';
    }
    body.data = entries;
  });
  await page.goto('/');
  await expect(page.getByTestId('added-today-row')).toHaveCount(3);
  await expect(page.getByTestId('added-today-row').first()).toContainText('—');
  await noFailureOrFalseClaim(page);
});

test('words at levels this version does not know: the level card shows the bank, not an empty one', async ({ context, page }) => {
  await storeSession(context, signedIn.rich as TokenAnswer);
  await changeAnswer(page, '**/v1/user-vocabularies/stats*', (body) => {
    const stats = body.data as Json;
    stats.cefrDistribution = [{ level: 'pre-a1', count: 14 }, { level: 'native', count: 12 }];
  });
  await page.goto('/statistics');
  await expect(page.getByTestId('level-card')).toBeVisible();
  await expect(page.getByTestId('level-bar-unplaced')).toBeVisible();
  await noFailureOrFalseClaim(page);
});

// Parsed from text by the page, as every answer is: "__proto__" there is a field of its own.
const HOSTILE_FIELDS = '"toString":1,"valueOf":[],"hasOwnProperty":1,"constructor":{"a":1},"__proto__":{"polluted":1},';

const HOSTILE_VISITS: Array<[name: string, user: User, path: string, ready: (page: Page) => Locator]> = [
  ['home', 'rich', '/', (page) => page.getByTestId('added-today-row').first()],
  ['statistics', 'rich', '/statistics', (page) => page.getByText('#Technology')],
  ['word bank', 'ada', '/vocabularys', (page) => page.locator('[data-row-id]').first()],
  ['phrasebook', 'talk', '/vocabularys?deck=phrases', (page) => page.getByTestId('phrase-row').first()],
  ['practices', 'rich', '/practices', (page) => page.getByTestId('review-queue')],
  ['profile', 'rich', '/profile', (page) => page.getByTestId('identity-target')],
];

for (const [name, user, path, ready] of HOSTILE_VISITS) {
  test(`fields named toString, __proto__ and constructor in every object cost nothing: ${name}`, async ({ context, page }) => {
    await storeSession(context, signedIn[user] as TokenAnswer);
    await page.route('**/v1/**', async (route) => {
      const answer = await answerText(route);
      if (!answer) return;
      const { response, text } = answer;
      const body = (response.headers()['content-type'] ?? '').includes('json') ? text.replace(/\{(?=")/g, `{${HOSTILE_FIELDS}`) : text;
      await route.fulfill({ response, body }).catch(() => undefined);
    });
    await page.goto(path);
    await expect(ready(page)).toBeVisible();
    await noFailureOrFalseClaim(page);
    expect(await page.evaluate(() => ({} as Record<string, unknown>).polluted)).toBeUndefined();
  });
}

test('fields named toString, __proto__ and constructor in every object cost nothing: a word with translations', async ({ context, page }) => {
  await storeSession(context, signedIn.ada as TokenAnswer);
  await page.route(/\/v1\/user-vocabularies\/(?!stats)[^/?]+$/, async (route) => {
    const answer = await answerText(route);
    if (!answer) return;
    const body = JSON.parse(answer.text) as { data: { vocabulary: Json } };
    body.data.vocabulary.translations = { de: { translation: 'Probe' } };
    await route.fulfill({ response: answer.response, body: JSON.stringify(body).replace(/\{(?=")/g, `{${HOSTILE_FIELDS}`) }).catch(() => undefined);
  });
  await page.goto('/vocabularys');
  const id = await page.locator('[data-row-id]').first().getAttribute('data-row-id');
  await page.goto(`/vocabulary/${id ?? ''}`);
  await expect(page.getByTestId('word-detail-screen').getByRole('heading').first()).toBeVisible();
  await noFailureOrFalseClaim(page);
});

test('words saved today whose language is no locale tag show on the home with a plain tag', async ({ context, page }) => {
  await storeSession(context, signedIn.ada as TokenAnswer);
  await page.route('**/v1/user-vocabularies?*', async (route) => {
    const response = await route.fetch();
    const body = (await response.json()) as { data: Array<{ createdAt: string; vocabulary: Record<string, unknown> }> };
    // Only these words count as saved today, whatever else the shared stand-in holds.
    body.data = body.data.slice(0, BAD_TAGS.length);
    body.data.forEach((entry, index) => {
      entry.createdAt = new Date().toISOString();
      Object.assign(entry.vocabulary, { language: BAD_TAGS[index], partOfSpeech: 'noun', cefrLevel: 'b1' });
    });
    await route.fulfill({ response, json: body });
  });
  await page.goto('/');
  const rows = page.getByTestId('added-today-row');
  await expect(rows).toHaveCount(BAD_TAGS.length);
  for (const row of await rows.all()) await expect(row).toContainText('NOUN · B1');
  await expect(page.getByTestId('route-error')).toHaveCount(0);
});

test('a practice in a status this version does not know says it cannot be opened, with the way back', async ({ context, page }) => {
  await storeSession(context, signedIn.ada as TokenAnswer);
  await page.route('**/v1/exercises/sessions/paused-1', (route) =>
    route.fulfill({ json: { data: { id: 'paused-1', status: 'Paused', items: [], totalScore: null } } }),
  );
  await page.goto('/practice/paused-1');
  await expect(page.getByText("This practice can't be opened in this version of Quillo.")).toBeVisible();
  await page.getByRole('button', { name: 'Back to practices' }).click();
  await expect(page).toHaveURL(/\/practices$/);
});
