// The collection in Chromium against the stand-in's 10,000-word learner: the list pages in,
// scrolls under its header and filters; selection, bulk delete and its rollback; the
// word detail; exports through the host's save command and as browser downloads; the empty
// state of a learner without words. Screenshots land in the test's output folder.
import { readFileSync } from 'node:fs';
import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import { buildCollection } from '../../dev-service/src/fixtures/collection';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { addFakeDesktopHost, hostInvokes } from './fixtures/desktop-host-page';
import { withoutTours } from './fixtures/without-tours';
import { swipeRowOpen, wordRows } from './fixtures/word-list';

const SERVICE_URL = process.env.QUILLO_SERVICE_URL ?? 'http://127.0.0.1:8787';
const ISSUER = `${SERVICE_URL}/realms/quillo`;
const COLLECTOR = 'collector@quillo.test';
const WORDS = 10_000;
/** The bank's size as the English interface writes it. */
const WORDS_SHOWN = WORDS.toLocaleString('en');

const tokens = new Map<string, { answer: TokenAnswer; at: number }>();
/** Fresh tokens now and then: a loaded machine runs this file for longer than a token may live. */
const TOKEN_REUSE_MS = 120_000;

async function tokensFor(email: string): Promise<TokenAnswer> {
  const known = tokens.get(email);
  if (known && Date.now() - known.at < TOKEN_REUSE_MS) return known.answer;
  const answer = await login({ issuer: ISSUER, email, password: 'quillo-test' });
  tokens.set(email, { answer, at: Date.now() });
  return answer;
}

async function signIn(context: BrowserContext, email: string, language?: string): Promise<void> {
  await context.addInitScript(
    ([session, pinned]) => {
      localStorage.setItem('quillo_access_token', session.access_token);
      if (session.refresh_token) localStorage.setItem('quillo_refresh_token', session.refresh_token);
      if (pinned) localStorage.setItem('@quillo/app-language', pinned);
    },
    [await tokensFor(email), language ?? ''] as const,
  );
  // The learner without words has seen no tour; here the screens are under test, not their tours.
  await withoutTours(context);
}

async function reseed(count = WORDS): Promise<void> {
  const answer = await fetch(`${SERVICE_URL}/dev/seed-vocabulary`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ email: COLLECTOR, count }),
  });
  expect(answer.status).toBe(200);
}

async function serviceTotal(query = ''): Promise<number> {
  const answer = await fetch(`${SERVICE_URL}/v1/user-vocabularies?limit=1${query}`, {
    headers: { authorization: `Bearer ${(await tokensFor(COLLECTOR)).access_token}` },
  });
  return ((await answer.json()) as { pagination: { total: number } }).pagination.total;
}

const listRequest = (page: Page, test: (url: URL) => boolean) =>
  page.waitForRequest((request) => {
    const url = new URL(request.url());
    return request.method() === 'GET' && url.pathname === '/v1/user-vocabularies' && url.searchParams.has('page') && test(url);
  });

async function openTab(page: Page, query = ''): Promise<void> {
  await page.goto(`/vocabularys${query}`);
  await expect(wordRows(page).first()).toBeVisible();
}

async function pickFilter(page: Page, group: string, token: string): Promise<void> {
  await page.locator(`[data-filter-button="${group}"]`).click();
  await page.locator(`[data-testid="filter-popover"] [data-filter-token="${token}"]`).click();
  await page.getByTestId('filter-popover').getByRole('button', { name: 'DONE' }).click();
}

test.describe.configure({ mode: 'serial' });

test.beforeAll(async () => {
  await reseed();
});

test.use({ viewport: { width: 1280, height: 832 } });

test('the list pages in ahead of the view, under a header that stays on top', async ({ context, page }) => {
  // Pages through a 10,000-word bank: slow on a busy machine.
  test.slow();
  await signIn(context, COLLECTOR);
  const firstPages: string[] = [];
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (url.pathname === '/v1/user-vocabularies' && url.searchParams.get('page') === '1') firstPages.push(request.url());
  });
  await openTab(page);
  // Twenty rows do not fill two views of 832: the second page comes without any scrolling.
  await expect(page.getByTestId('word-bank-title')).toHaveText(`WORD BANK · 40 / ${WORDS_SHOWN}`);
  // The first page is asked for once, though the learner's profile is known only after it left.
  expect(firstPages).toHaveLength(1);
  const list = page.getByTestId('word-list');
  const header = page.getByTestId('list-header');
  const headerTop = (await header.boundingBox())?.y ?? 0;
  for (let round = 0; round < 4; round += 1) {
    const more = listRequest(page, (url) => Number(url.searchParams.get('page')) >= 3);
    await list.evaluate((element) => element.scrollTo({ top: element.scrollHeight }));
    await more;
  }
  await expect(page.getByTestId('word-bank-title')).not.toHaveText(`WORD BANK · 40 / ${WORDS_SHOWN}`);
  expect(Math.abs(((await header.boundingBox())?.y ?? -1) - headerTop)).toBeLessThan(1);
  await expect(header.getByRole('tab', { name: 'WORDS' })).toBeInViewport();
  // Only the rows in view (and a few around them) are in the page.
  expect(await wordRows(page).count()).toBeLessThan(30);
});

test('a list that grows taller asks for the rows that now fall within two views of it', async ({ context, page }) => {
  await signIn(context, COLLECTOR);
  // Three views of a list this low are shorter than the first page's twenty rows.
  await page.setViewportSize({ width: 1280, height: 360 });
  const laterPages: string[] = [];
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (url.pathname === '/v1/user-vocabularies' && Number(url.searchParams.get('page')) > 1) laterPages.push(request.url());
  });
  await openTab(page);
  const list = page.getByTestId('word-list');
  const rowHeight = (await wordRows(page).first().boundingBox())?.height ?? 0;
  expect(3 * (await list.evaluate((element) => element.clientHeight))).toBeLessThan(20 * rowHeight);
  // The check after the first page has run once the page has drawn twice more.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  expect(laterPages).toEqual([]);
  await page.setViewportSize({ width: 1280, height: 832 });
  await expect(page.getByTestId('word-bank-title')).toHaveText(`WORD BANK · 40 / ${WORDS_SHOWN}`);
});

/**
 * Whether the component that drew `selector` rendered again since `markRenders`: React keeps
 * the props it last rendered into an element on the element, and a component that renders
 * again hands its elements new props.
 */
async function markRenders(page: Page, selectors: readonly string[]): Promise<void> {
  await page.evaluate((list) => {
    const marks: Record<string, unknown> = {};
    for (const selector of list) {
      const element = document.querySelector(selector) as (Element & Record<string, unknown>) | null;
      const key = element ? Object.keys(element).find((name) => name.startsWith('__reactProps$')) : undefined;
      if (!element || !key) throw new Error(`nothing rendered at ${selector}`);
      marks[selector] = element[key];
    }
    (window as unknown as { renderMarks: Record<string, unknown> }).renderMarks = marks;
  }, selectors);
}

async function renderedAgain(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const marks = (window as unknown as { renderMarks: Record<string, unknown> }).renderMarks;
    return Object.keys(marks).filter((selector) => {
      const element = document.querySelector(selector) as (Element & Record<string, unknown>) | null;
      const key = element ? Object.keys(element).find((name) => name.startsWith('__reactProps$')) : undefined;
      return !element || !key || element[key] !== marks[selector];
    });
  });
}

test('new pages and searches re-render the list alone; a search keeps the word shown while it matches', async ({ context, page }) => {
  await signIn(context, COLLECTOR);
  await openTab(page);
  const panel = page.getByTestId('word-detail-panel');
  const lemmaOf = async (id: string) => (await page.locator(`[data-row-id="${id}"] [data-testid="row-lemma"]`).textContent()) ?? '';
  const first = await lemmaOf('uv-c00001');
  await expect(panel.getByTestId('detail-word')).toHaveText(first);
  await expect(page.getByTestId('word-bank-title')).toHaveText(`WORD BANK · 40 / ${WORDS_SHOWN}`);
  // The export sheet, opened once and closed, stays in the page.
  await wordRows(page).nth(0).getByTestId('row-check').click();
  await page.getByTestId('selection-bar').getByRole('button', { name: 'EXPORT' }).click();
  await expect(page.locator('[data-testid="bottom-sheet"][data-open="true"]')).toHaveCount(1);
  await page.keyboard.press('Escape');
  await expect(page.locator('[data-testid="bottom-sheet"][data-open="false"]')).toHaveCount(1);
  await page.getByTestId('selection-bar').getByRole('button', { name: 'DONE' }).click();
  const watched = ['[data-testid="word-detail-panel"]', '[data-testid="export-sheet"]'];
  const entryReads: string[] = [];
  page.on('request', (request) => {
    if (/\/v1\/user-vocabularies\/uv-/.test(new URL(request.url()).pathname)) entryReads.push(request.url());
  });

  await markRenders(page, watched);
  await page.getByTestId('word-list').evaluate((element) => element.scrollTo({ top: element.scrollHeight }));
  await expect(page.getByTestId('word-bank-title')).not.toHaveText(`WORD BANK · 40 / ${WORDS_SHOWN}`);
  await page.getByTestId('word-list').evaluate((element) => element.scrollTo({ top: 0 }));
  expect(await renderedAgain(page)).toEqual([]);

  // A search that keeps the shown word: the rows change, the panel does not.
  await page.getByTestId('vocabulary-search').fill('(entry 1');
  await expect(wordRows(page).nth(1)).toHaveAttribute('data-row-id', 'uv-c00010');
  expect(await renderedAgain(page)).toEqual([]);

  // A search without it shows its first match; the shown word then stays when the search is cleared.
  await page.getByTestId('vocabulary-search').fill('(entry 2)');
  await expect(panel.getByTestId('detail-word')).toHaveText(await lemmaOf('uv-c00002'));
  await markRenders(page, watched);
  entryReads.length = 0;
  await page.getByTestId('vocabulary-search').fill('');
  await expect(wordRows(page).first()).toHaveAttribute('data-row-id', 'uv-c00001');
  await expect(panel.getByTestId('detail-word')).toHaveText(await lemmaOf('uv-c00002'));
  expect(await renderedAgain(page)).toEqual([]);
  expect(entryReads).toEqual([]);
});

test('a row that a search gives to another word keeps neither the swipe nor the highlight of the word before', async ({ context, page }) => {
  await signIn(context, COLLECTOR);
  await openTab(page);
  const first = wordRows(page).first();
  await expect(first).toHaveAttribute('data-row-id', 'uv-c00001');
  await expect(first).toHaveAttribute('aria-current', 'true');
  await swipeRowOpen(page, first);
  await expect(page.locator('[data-swipe-action="remove"]')).toBeVisible();

  // Another word takes the first place: it shows shut, and it is the panel's word now.
  await page.getByTestId('vocabulary-search').fill('(entry 2)');
  await expect(first).toHaveAttribute('data-row-id', 'uv-c00002');
  await expect(page.locator('[data-swipe-action]')).toHaveCount(0);
  expect(await first.evaluate((element) => getComputedStyle(element).transform)).toBe('none');
  await expect(first).toHaveAttribute('aria-current', 'true');

  // Cleared, the panel keeps its word, and the word back in the first place is not highlighted.
  await page.getByTestId('vocabulary-search').fill('');
  await expect(first).toHaveAttribute('data-row-id', 'uv-c00001');
  await expect(first).not.toHaveAttribute('aria-current');
  await expect(page.locator('[data-row-id="uv-c00002"]')).toHaveAttribute('aria-current', 'true');
});

test('the search field clears with its own button only: the browser draws no second one', async ({ context, page }) => {
  await signIn(context, COLLECTOR);
  await openTab(page);
  const search = page.getByTestId('vocabulary-search');
  await search.fill('entry');
  // The browser's own clear button would sit at the field's right end.
  const box = (await search.boundingBox())!;
  await page.mouse.click(box.x + box.width - 7, box.y + box.height / 2);
  await expect(search).toHaveValue('entry');
  await page.getByTestId('vocabulary-tab').getByRole('button', { name: 'CLEAR', exact: true }).click();
  await expect(search).toHaveValue('');
});

test('search runs over the loaded rows without asking the service', async ({ context, page }) => {
  await signIn(context, COLLECTOR);
  // Every word the tab loads, from the service's own answers: what the search runs over.
  const loaded = new Map<string, { lemma?: string; definition?: string }>();
  const asked: string[] = [];
  page.on('response', async (response) => {
    const url = new URL(response.url());
    if (url.pathname !== '/v1/user-vocabularies' || !url.searchParams.has('page')) return;
    asked.push(decodeURIComponent(response.url()).toLowerCase());
    const body = (await response.json().catch(() => ({ data: [] }))) as { data?: Array<{ id: string; vocabulary?: { lemma?: string; definition?: string } }> };
    for (const entry of body.data ?? []) loaded.set(entry.id, entry.vocabulary ?? {});
  });
  await openTab(page);
  const shownAt = await page.evaluate(() => Date.now());
  await expect.poll(() => loaded.size).toBeGreaterThanOrEqual(20);
  const matching = (query: string) =>
    [...loaded]
      .filter(([, word]) => `${word.lemma ?? ''} ${word.definition ?? ''}`.toLowerCase().includes(query.toLowerCase()))
      .map(([id]) => id)
      .sort();
  const lemmas = [...loaded.values()].map((word) => word.lemma ?? '');
  // A piece of a word that a few of the first words share.
  const shared = lemmas
    .flatMap((word) => [...word].map((_, start) => word.slice(start, start + 3)))
    .find((piece) => piece.length === 3 && matching(piece).length >= 2 && matching(piece).length <= 6);
  expect(shared).toBeDefined();
  // A whole word in capitals, and the shared piece: the rows shown are the loaded words that
  // hold it (the list draws only the rows in view, so the title tells how many there are).
  for (const query of [(lemmas[0] ?? '').toUpperCase(), shared ?? '']) {
    await page.getByTestId('vocabulary-search').fill(query);
    await expect
      .poll(async () => {
        const expected = matching(query);
        const shown = await wordRows(page).evaluateAll((elements) => elements.map((element) => element.getAttribute('data-row-id') ?? ''));
        const title = await page.getByTestId('word-bank-title').textContent();
        return shown.length > 0 && shown.every((id) => expected.includes(id)) && title === `WORD BANK · ${expected.length} / ${WORDS_SHOWN}`;
      })
      .toBe(true);
  }
  // Rows that mount within the tab's first 700 ms slide in as part of its entrance: what follows
  // looks at the rows a search brings back after that.
  await page.waitForFunction((since) => Date.now() - since > 700, shownAt);
  await page.getByTestId('vocabulary-search').fill('zzzz-nothing');
  await expect(page.getByText('No words match this search')).toBeVisible();
  await expect(wordRows(page)).toHaveCount(0);
  // The rows that come back do not play the tab's entrance again: it belongs to the tab's display.
  await page.evaluate(() => {
    const counted = window as unknown as { pieceEntrances: number };
    counted.pieceEntrances = 0;
    const animate = Element.prototype.animate;
    Element.prototype.animate = function (this: Element, ...args: Parameters<Element['animate']>) {
      if (this.matches('[data-puzzle-piece]')) counted.pieceEntrances += 1;
      return animate.apply(this, args);
    };
  });
  await page.getByText('CLEAR', { exact: true }).click();
  await expect(page.getByTestId('vocabulary-search')).toHaveValue('');
  await expect(wordRows(page).first()).toBeVisible();
  expect(await page.evaluate(() => (window as unknown as { pieceEntrances: number }).pieceEntrances)).toBe(0);
  // Checked last, so that a request sent a while after the typing (debounced) is caught too:
  // no list request ever carried a search, whatever its parameter is called.
  const queries = [(lemmas[0] ?? '').toLowerCase(), (shared ?? '').toLowerCase(), 'zzzz-nothing'];
  const searched = asked.filter((url) => queries.some((query) => url.includes(query)) || new URL(url).searchParams.has('search'));
  expect(searched).toEqual([]);
});

test('each filter asks the service with its query values and narrows the list', async ({ context, page }) => {
  await signIn(context, COLLECTOR);
  await openTab(page);

  let asked = listRequest(page, (url) => url.searchParams.getAll('cefrLevel').join() === 'b1');
  await pickFilter(page, 'cefr', 'cefr-b1');
  await asked;
  await expect(page.getByTestId('word-bank-title')).toHaveText(`WORD BANK · 40 / ${WORDS_SHOWN}`);
  await expect(page.locator('[data-testid="active-filters"] [data-filter-pill="cefr-b1"]')).toBeVisible();
  for (const meta of await wordRows(page).locator('span').allTextContents()) if (/·/.test(meta)) expect(meta).toContain('B1');

  asked = listRequest(page, (url) => url.searchParams.get('context') === 'everyday' && url.searchParams.get('cefrLevel') === 'b1');
  await pickFilter(page, 'context', 'context-everyday');
  await asked;

  asked = listRequest(page, (url) => /^\d{4}-\d\d-\d\dT\d\d:\d\d:00\.000Z$/.test(url.searchParams.get('createdAt[gte]') ?? ''));
  await pickFilter(page, 'captured', 'captured-week');
  await asked;

  // Removing the chips one by one ends with the unfiltered list.
  for (const pill of ['captured-week', 'context-everyday', 'cefr-b1']) {
    await page.locator(`[data-testid="active-filters"] [data-filter-pill="${pill}"]`).click();
  }
  await expect(page.getByTestId('active-filters')).toHaveCount(0);

  // Other screens open the tab filtered by source; the parameters leave the address.
  asked = listRequest(page, (url) => url.searchParams.get('sourcePlatform') === 'youtube' && url.searchParams.get('sourceTitle') === 'Deep Sea Documentary');
  await page.goto('/vocabularys?sourcePlatform=youtube&sourceTitle=Deep%20Sea%20Documentary');
  await asked;
  await expect(page).toHaveURL(/\/vocabularys$/);
  await expect(page.locator('[data-filter-pill="source-active"]')).toHaveText(/YOUTUBE · DEEP SEA DOCUMENTARY/);
  const youtube = await serviceTotal('&sourcePlatform=youtube&sourceTitle=Deep%20Sea%20Documentary');
  await expect(page.getByTestId('word-bank-title')).toHaveText(`WORD BANK · 40 / ${WORDS_SHOWN}`);
  expect(youtube).toBeGreaterThan(40);

  asked = listRequest(page, (url) => url.searchParams.get('cefrLevel') === 'c2' && url.searchParams.get('context') === 'travel' && !url.searchParams.has('sourcePlatform'));
  await page.goto('/vocabularys?context=travel&cefrLevel=C2');
  await asked;
  await page.locator('[data-filter-pill="cefr-c2"]').click();
  await page.locator('[data-filter-pill="context-travel"]').click();
});

test('a failed bulk delete puts the words back and keeps the selection; a second try deletes them', async ({ context, page }) => {
  await reseed();
  await signIn(context, COLLECTOR);
  await openTab(page);
  const [first, second] = await wordRows(page).evaluateAll((elements) => elements.slice(0, 2).map((element) => element.getAttribute('data-row-id')));
  await wordRows(page).nth(0).getByTestId('row-check').click();
  await wordRows(page).nth(1).getByTestId('row-check').click();
  await expect(page.getByTestId('selection-count')).toHaveText('2 items selected');

  let release: () => void = () => undefined;
  const held = new Promise<void>((resolve) => {
    release = resolve;
  });
  await page.route('**/v1/user-vocabularies/bulk-delete', async (route) => {
    await held;
    await route.fulfill({ status: 500, contentType: 'application/json', body: JSON.stringify({ error: { errorCode: 'common.internal', params: {}, message: 'Internal error.', code: 500 } }) });
  });
  const dialogs: string[] = [];
  page.on('dialog', (dialog) => {
    dialogs.push(`${dialog.type()}: ${dialog.message()}`);
    void dialog.accept();
  });
  await page.getByTestId('selection-bar').getByRole('button', { name: 'DELETE' }).click();
  // The words leave the list at once, before the service answers.
  await expect(page.locator(`[data-row-id="${first}"]`)).toHaveCount(0);
  await expect(page.locator(`[data-row-id="${second}"]`)).toHaveCount(0);
  release();
  await expect(page.locator(`[data-row-id="${first}"]`)).toBeVisible();
  await expect(page.locator(`[data-row-id="${second}"]`)).toBeVisible();
  await expect.poll(() => dialogs.length).toBe(2);
  expect(dialogs[0]).toBe('confirm: Delete selected words\n\nDelete 2 selected words? They will be removed from your list.');
  expect(dialogs[1]).toMatch(/^alert: Couldn't delete\n\n/);
  await expect(page.getByTestId('selection-count')).toHaveText('2 items selected');
  expect(await serviceTotal()).toBe(WORDS);

  await page.unroute('**/v1/user-vocabularies/bulk-delete');
  await page.getByTestId('selection-bar').getByRole('button', { name: 'DELETE' }).click();
  await expect(page.getByTestId('selection-bar')).toHaveCount(0);
  await expect(page.locator(`[data-row-id="${first}"]`)).toHaveCount(0);
  await expect.poll(() => serviceTotal()).toBe(WORDS - 2);
});

test('bulk delete by keyboard alone: the rows are one Tab stop, arrows move between them, DELETE is one Shift+Tab away', async ({ context, page }) => {
  await reseed();
  await signIn(context, COLLECTOR);
  await openTab(page);
  const [first, second] = await wordRows(page).evaluateAll((elements) => elements.slice(0, 2).map((element) => element.getAttribute('data-row-id')));
  const focused = () =>
    page.evaluate(() => {
      const element = document.activeElement;
      return { row: element?.closest('[data-row-id]')?.getAttribute('data-row-id') ?? null, part: element?.getAttribute('data-row-part') ?? null, text: element?.textContent ?? '' };
    });
  for (let presses = 0; presses < 60 && (await focused()).part === null; presses += 1) await page.keyboard.press('Tab');
  expect(await focused()).toMatchObject({ row: first, part: 'press' });
  await page.keyboard.press('Tab');
  expect(await focused()).toMatchObject({ row: first, part: 'check' });
  await page.keyboard.press('Enter');
  await expect(page.getByTestId('selection-count')).toHaveText('1 item selected');
  await page.keyboard.press('ArrowDown');
  await expect.poll(focused).toMatchObject({ row: second, part: 'check' });
  await page.keyboard.press('Enter');
  await expect(page.getByTestId('selection-count')).toHaveText('2 items selected');
  await page.keyboard.press('Shift+Tab');
  expect(await focused()).toMatchObject({ row: second, part: 'press' });
  await page.keyboard.press('Shift+Tab');
  expect((await focused()).text).toBe('DELETE');

  page.on('dialog', (dialog) => void dialog.accept());
  const deleted = page.waitForRequest((request) => new URL(request.url()).pathname === '/v1/user-vocabularies/bulk-delete');
  await page.keyboard.press('Enter');
  expect(((await deleted).postDataJSON() as { ids: string[] }).ids.sort()).toEqual([first, second].sort());
  await expect(page.getByTestId('selection-bar')).toHaveCount(0);
  await expect.poll(() => serviceTotal()).toBe(WORDS - 2);
});

test('the word detail shows the selected word, steps its cards and opens the source outside', async ({ context, page }) => {
  await reseed();
  await addFakeDesktopHost(page);
  await signIn(context, COLLECTOR);
  await openTab(page, '?wordId=uv-c00002');
  await expect(page).toHaveURL(/\/vocabularys$/);
  const panel = page.getByTestId('word-detail-panel');
  const lemma = (await page.locator('[data-row-id="uv-c00002"] [data-testid="row-lemma"]').textContent()) ?? '';
  await expect(panel.getByTestId('detail-word')).toHaveText(lemma);
  const stack = panel.getByTestId('word-stack');
  await expect(stack).toHaveAttribute('data-front', 'definition');
  await stack.hover();
  await page.mouse.wheel(0, 80);
  await expect(stack).toHaveAttribute('data-front', 'sourceText');
  await page.waitForTimeout(400);
  await page.mouse.wheel(0, -80);
  await page.waitForTimeout(400);
  await page.mouse.wheel(0, -80);
  await expect(stack).toHaveAttribute('data-front', 'logbook');
  await stack.getByTestId('source-link').click();
  await expect.poll(async () => (await hostInvokes(page)).filter((call) => call.command === 'plugin:shell|open')).toEqual([
    { command: 'plugin:shell|open', args: { path: 'https://www.netflix.com/title/8' } },
  ]);
  await page.locator('[data-row-id="uv-c00001"]').click();
  await expect(panel.getByTestId('detail-word')).toHaveText((await page.locator('[data-row-id="uv-c00001"] [data-testid="row-lemma"]').textContent()) ?? '');
});

/** Touches through the browser's input pipeline, with the times the touches happen at (ms). */
async function touchDrag(page: Page, x: number, y: number, moves: Array<{ dy: number; at: number }>, whileHeld?: () => Promise<void>) {
  const cdp = await page.context().newCDPSession(page);
  const start = Date.now() / 1000;
  const touch = (type: 'touchStart' | 'touchMove' | 'touchEnd', dy: number, at: number) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y: y + dy }], timestamp: start + at / 1000 });
  await touch('touchStart', 0, 0);
  for (const move of moves) await touch('touchMove', move.dy, move.at);
  await whileHeld?.();
  const last = moves[moves.length - 1] ?? { dy: 0, at: 0 };
  await touch('touchEnd', last.dy, last.at + 1);
  await cdp.detach();
}

test.describe('dragging the card stack', () => {
  test.use({ hasTouch: true });

  test('touch, mouse and keys step the front card; the pane holds still while a drag lasts', async ({ context, page }) => {
    await signIn(context, COLLECTOR);
    await openTab(page, '?wordId=uv-c00002');
    const panel = page.getByTestId('word-detail-panel');
    const stack = panel.getByTestId('word-stack');
    await expect(stack).toHaveAttribute('data-front', 'definition');
    const front = () => stack.locator(`[data-card="${'definition'}"]`);
    // Where the stack rests once the tab's entrance has moved it in.
    await stack.hover({ trial: true });
    const box = (await stack.boundingBox())!;
    const x = box.x + box.width / 2;
    const y = box.y + box.height - 60;
    const overflow = () => panel.evaluate((element) => getComputedStyle(element).overflowY);
    // A gesture starts on cards at rest: while they move to their new places after a step, the
    // card under the finger can be another one, and a tap there would bring it to the front.
    const cardsAtRest = () =>
      expect
        .poll(() =>
          stack
            .locator('[data-card]')
            .evaluateAll((cards) => cards.every((card) => getComputedStyle(card).transform === 'none' && card.getAnimations().every((animation) => animation.playState !== 'running'))),
        )
        .toBe(true);

    // Mouse: the press takes the drag at once; the card follows within 34, anywhere in the window.
    await page.mouse.move(x, y);
    await page.mouse.down();
    await expect(panel).toHaveAttribute('data-dragging', 'true');
    expect(await overflow()).toBe('hidden');
    await page.mouse.move(x, y + 10);
    await expect(front()).toHaveCSS('translate', '0px 10px');
    await page.mouse.move(x, y + 300);
    await expect(front()).toHaveCSS('translate', '0px 34px');
    await page.mouse.up();
    await expect(stack).toHaveAttribute('data-front', 'logbook');
    await expect(panel).not.toHaveAttribute('data-dragging');
    expect(await overflow()).toBe('auto');
    // The card springs back to its place.
    await expect(stack.locator('[data-card="logbook"]')).toHaveCSS('translate', 'none');
    await expect(front()).toHaveCSS('translate', 'none');
    await cardsAtRest();

    // A short mouse drag, however fast, springs back without stepping; a longer one up steps up.
    for (const [dy, shown] of [
      [-15, 'logbook'],
      [-30, 'definition'],
    ] as const) {
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.mouse.move(x, y + dy);
      await page.mouse.up();
      await expect(stack).toHaveAttribute('data-front', shown);
      await cardsAtRest();
    }

    // Touch: 5 does not take the gesture yet, more does; a fast short flick steps, a slow one
    // does not, and a long one steps whatever its speed.
    await touchDrag(page, x, y, [{ dy: 4, at: 20 }], async () => {
      await expect(panel).not.toHaveAttribute('data-dragging');
    });
    await expect(stack).toHaveAttribute('data-front', 'definition');
    await cardsAtRest();
    for (const [moves, shown] of [
      [[{ dy: 6, at: 10 }, { dy: 12, at: 20 }], 'logbook'],
      [[{ dy: -6, at: 500 }, { dy: -12, at: 1000 }], 'logbook'],
      [[{ dy: -8, at: 500 }, { dy: -25, at: 1000 }], 'definition'],
      [[{ dy: -6, at: 10 }, { dy: -12, at: 20 }], 'sourceText'],
    ] as const) {
      await touchDrag(page, x, y, [...moves], async () => {
        await expect(panel).toHaveAttribute('data-dragging', 'true');
        expect(await overflow()).toBe('hidden');
      });
      await expect(stack).toHaveAttribute('data-front', shown);
      await expect(panel).not.toHaveAttribute('data-dragging');
      await cardsAtRest();
    }

    // Keys: the arrows step the stack that has the focus.
    await stack.focus();
    await page.keyboard.press('ArrowDown');
    await expect(stack).toHaveAttribute('data-front', 'definition');
    await page.keyboard.press('ArrowUp');
    await expect(stack).toHaveAttribute('data-front', 'sourceText');
  });

  test('a card behind rises on hover in 130 ms and sinks in 110 ms, easing out', async ({ context, page }) => {
    await signIn(context, COLLECTOR);
    await openTab(page, '?wordId=uv-c00002');
    const stack = page.getByTestId('word-detail-panel').getByTestId('word-stack');
    await expect(stack).toHaveAttribute('data-front', 'definition');
    const behind = stack.locator('[data-card="sourceText"]');
    /** The card's running rise or sink, held at `at` ms: its length, easing and height there. */
    const heldAt = (at: number) =>
      behind.evaluate((element, time) => {
        const move = element.getAnimations().find((animation) => animation instanceof CSSTransition && animation.transitionProperty === 'translate');
        if (!move) return null;
        move.pause();
        move.currentTime = time;
        const timing = move.effect?.getComputedTiming();
        const rise = Number.parseFloat(getComputedStyle(element).translate.split(' ')[1] ?? '0');
        move.finish();
        return { duration: timing?.duration, easing: timing?.easing, rise: Math.round(rise * 10) / 10 };
      }, at);
    // Each move is held as it starts, so that the machine's speed does not decide what is seen.
    const holdNextMove = () =>
      behind.evaluate((element) =>
        element.addEventListener('transitionrun', () => element.getAnimations().forEach((animation) => animation.pause()), { once: true }),
      );
    await stack.hover({ trial: true });
    const box = (await behind.boundingBox())!;
    await holdNextMove();
    await page.mouse.move(box.x + box.width / 2, box.y + 20);
    // Halfway through an ease-out rise the card has covered about three quarters of its 10.
    await expect.poll(() => heldAt(65)).toEqual({ duration: 130, easing: 'cubic-bezier(0.25, 0.46, 0.45, 0.94)', rise: -7.7 });
    await expect(behind).toHaveCSS('translate', '0px -10px');
    await holdNextMove();
    await page.mouse.move(box.x + box.width / 2, box.y - 100);
    await expect.poll(() => heldAt(55)).toEqual({ duration: 110, easing: 'cubic-bezier(0.25, 0.46, 0.45, 0.94)', rise: -2.3 });
    await expect(behind).toHaveCSS('translate', '0px');
  });
});

test('the word route finds a word by entry id and says so when a lexicon id is not saved', async ({ context, page }) => {
  await signIn(context, COLLECTOR);
  await page.goto('/vocabulary/uv-c00003');
  await expect(page.getByTestId('detail-word')).toBeVisible();
  await expect(page.getByRole('button', { name: '← Back' })).toBeVisible();
  await page.goto('/vocabulary/voc-nowhere?by=vocabulary');
  await expect(page.getByText('Couldn’t find this word.')).toBeVisible();
});

async function selectFirstTwo(page: Page): Promise<void> {
  await wordRows(page).nth(0).getByTestId('row-check').click();
  await wordRows(page).nth(1).getByTestId('row-check').click();
}

test('exporting CSV inside the desktop host hands the file to the host save command', async ({ context, page }) => {
  await reseed();
  await addFakeDesktopHost(page, { answers: { save_export_file: true } });
  await signIn(context, COLLECTOR);
  await openTab(page);
  await selectFirstTwo(page);
  await page.getByTestId('selection-bar').getByRole('button', { name: 'EXPORT' }).click();
  await expect(page.getByTestId('export-sheet').getByRole('heading')).toHaveText('Export 2 words');
  await page.locator('[data-export-format="csv"]').click();
  await expect(page.locator('[data-testid="bottom-sheet"][data-open="true"]')).toHaveCount(0);
  const saves = (await hostInvokes(page)).filter((call) => call.command === 'save_export_file');
  expect(saves).toHaveLength(1);
  expect(saves[0]?.args.suggestedName).toMatch(/^quillo-export-\d+\.csv$/);
  // The two newest words of the generated bank; their contexts have no label, so the tag shows.
  const expected = buildCollection('p', 2).map(({ vocabulary: v }) => `${v.lemma},${v.definition},${v.context},${v.cefrLevel},"${v.sourceText}"`);
  expect(saves[0]?.args.contents).toBe(['Word,Definition,Context,CEFR Level,Example', ...expected].join('\n'));
});

test('in a browser, flash cards and JSON download as files', async ({ context, page }) => {
  await signIn(context, COLLECTOR);
  await openTab(page);
  await selectFirstTwo(page);
  for (const [format, extension] of [['anki', 'txt'], ['json', 'json']] as const) {
    await page.getByTestId('selection-bar').getByRole('button', { name: 'EXPORT' }).click();
    const download = page.waitForEvent('download');
    await page.locator(`[data-export-format="${format}"]`).click();
    const file = await download;
    expect(file.suggestedFilename()).toMatch(new RegExp(`^quillo-export-\\d+\\.${extension}$`));
    const text = readFileSync((await file.path()) ?? '', 'utf8');
    if (format === 'anki') {
      expect(text.split('\n')).toHaveLength(2);
      expect(text.split('\n').every((line) => line.split('\t').length === 2)).toBe(true);
    } else {
      const parsed = JSON.parse(text) as Array<Record<string, unknown>>;
      expect(parsed.map((row) => Object.keys(row).slice(0, 3))).toEqual([['id', 'word', 'definition'], ['id', 'word', 'definition']]);
    }
  }
});

test('a learner without words sees the how-to poster', async ({ context, page }) => {
  await signIn(context, 'empty@quillo.test');
  await page.goto('/vocabularys');
  const empty = page.getByTestId('vocabulary-empty');
  await expect(empty).toBeVisible();
  // Named by what it does, and every text it shows is part of its name.
  await expect(empty).toHaveAccessibleName(/^Watch how to save your first word\b.*WATCH · 1 MIN.*No words saved yet/);
  await expect(empty).toContainText('WATCH · 1 MIN');
  await expect(empty).toContainText('No words saved yet');
});

for (const language of ['en', 'de']) {
  test.describe(`screens in ${language}`, () => {
    test.use({ locale: language });
    for (const size of [{ width: 1280, height: 832 }, { width: 1024, height: 700 }]) {
      test(`screens at ${size.width}x${size.height} in ${language}`, async ({ context, page }, testInfo) => {
        await page.setViewportSize(size);
        await signIn(context, COLLECTOR, language);
        await openTab(page);
        await wordRows(page).nth(1).click();
        await page.getByTestId('word-detail-panel').getByTestId('detail-word').waitFor();
        await page.waitForTimeout(600);
        await page.screenshot({ path: testInfo.outputPath(`tab-${language}-${size.width}.png`) });
        await page.locator('[data-filter-button="cefr"]').click();
        await page.waitForTimeout(300);
        await page.screenshot({ path: testInfo.outputPath(`popover-${language}-${size.width}.png`) });
        await page.getByTestId('filter-popover-backdrop').click();
        await selectFirstTwo(page);
        // DONE, SELECT ALL, EXPORT, DELETE
        await page.locator('[data-testid="selection-bar"] button').nth(2).click();
        await page.waitForTimeout(500);
        await page.screenshot({ path: testInfo.outputPath(`export-${language}-${size.width}.png`) });
      });
    }
  });
}

test.describe('the empty state in German', () => {
  test.use({ locale: 'de' });
  test('at the minimum size', async ({ context, page }, testInfo) => {
    await page.setViewportSize({ width: 1024, height: 700 });
    await signIn(context, 'empty@quillo.test', 'de');
    await page.goto('/vocabularys');
    await page.getByTestId('vocabulary-empty').waitFor();
    await page.screenshot({ path: testInfo.outputPath('empty-de-1024.png') });
  });
});

test.describe('the list header', () => {
  test.use({ hasTouch: true });

  test('a wheel, a scroll key or a touch drag over the header moves the list; a wheel pull over it at the top refreshes', async ({ context, page }) => {
    await signIn(context, COLLECTOR);
    await openTab(page);
    const list = page.getByTestId('word-list');
    const header = page.getByTestId('list-header');
    const scrollTop = () => list.evaluate((element) => element.scrollTop);
    const toTop = () => list.evaluate((element) => element.scrollTo({ top: 0 }));
    // Where the header rests once the tab's entrance has moved it in.
    await page.getByTestId('word-bank-title').hover({ trial: true });
    const headerTop = (await header.boundingBox())?.y ?? -1;
    const title = await page.getByTestId('word-bank-title').boundingBox();
    if (!title) throw new Error('no title');
    const x = title.x + 20;
    const y = title.y + title.height / 2;

    await page.mouse.move(x, y);
    await page.mouse.wheel(0, 300);
    await expect.poll(scrollTop).toBeGreaterThanOrEqual(300);

    await toTop();
    await page.locator('[data-filter-button]').first().focus();
    await page.keyboard.press('PageDown');
    await expect.poll(scrollTop).toBeGreaterThan(300);
    await page.keyboard.press('Home');
    await expect.poll(scrollTop).toBe(0);
    // In the search field the keys stay the field's.
    await page.getByTestId('vocabulary-search').focus();
    await page.keyboard.press('End');
    await page.keyboard.press('PageDown');
    expect(await scrollTop()).toBe(0);
    // So do the keys of the filter popover the header opens.
    await page.locator('[data-filter-button]').first().click();
    await page.locator('[data-testid="filter-popover"] [data-filter-token]').first().focus();
    await page.keyboard.press('End');
    expect(await scrollTop()).toBe(0);
    await page.getByTestId('filter-popover').getByRole('button', { name: 'DONE' }).click();
    await expect(page.getByTestId('filter-popover')).toHaveCount(0);

    await touchDrag(page, x, y, [
      { dy: -50, at: 16 },
      { dy: -100, at: 32 },
      { dy: -150, at: 48 },
    ]);
    await expect.poll(scrollTop).toBeGreaterThanOrEqual(100);
    expect(Math.abs(((await header.boundingBox())?.y ?? -1) - headerTop)).toBeLessThan(1);

    // Scrolled down, a wheel up over the header scrolls the list back and reads nothing; at the top it pulls.
    let reads = 0;
    page.on('request', (request) => {
      const url = new URL(request.url());
      if (url.pathname === '/v1/user-vocabularies' && url.searchParams.get('page') === '1') reads += 1;
    });
    await page.mouse.move(x, y);
    await page.mouse.wheel(0, -400);
    await expect.poll(scrollTop).toBe(0);
    // The frame in which the list reports its scroll back to the top.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    expect(reads).toBe(0);
    await expect(page.getByTestId('refresh-indicator')).toHaveAttribute('data-state', 'idle');
    await page.mouse.wheel(0, -400);
    await expect.poll(() => reads).toBeGreaterThan(0);
  });
});
