// The practices tab in Chromium against the stand-in: the queue card's states (preparing and
// polled until ready, nothing due, empty bank, full bank), starting a practice from the queue
// and from a band, the duels list, inviting a friend by link, an expired duel never reused,
// and both layouts in English and German.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { expect, test, type Browser, type Page } from '@playwright/test';
import { callService } from '../../dev-service/test/support/call';
import { newLearner } from './fixtures/board-learner';
import { addFakeDesktopHost, hostInvokes } from './fixtures/desktop-host-page';
import { SERVICE_URL, storeSession } from './fixtures/session';
const SHOTS_DIR = process.env.BOARD_SHOTS_DIR;
const WIDE = { width: 1280, height: 832 };
const NARROW = { width: 699, height: 900 };
const MINIMUM = { width: 1024, height: 700 };

function dev(method: string, path: string, body?: unknown) {
  return callService(SERVICE_URL, method, path, body);
}

interface Learner {
  email: string;
  page: Page;
  api: (method: string, path: string, body?: unknown) => Promise<any>;
}

/** A fresh learner in a chosen state, signed in on a new page in the given language and size. */
async function openBoard(
  browser: Browser,
  options: { words?: number; queue?: 'ready' | 'preparing' | 'clear'; language?: string; viewport?: { width: number; height: number }; desktop?: boolean; before?: (learner: Omit<Learner, 'page'>) => Promise<void> } = {},
): Promise<Learner> {
  const { email, tokens } = await newLearner({ words: options.words, queue: options.queue });
  const api = async (method: string, path: string, body?: unknown) =>
    (await callService(SERVICE_URL, method, path, body, tokens.access_token)).json;
  await options.before?.({ email, api });
  // The stored preference follows the system language, so the browser's locale is set to match the pin.
  const context = await browser.newContext({
    viewport: options.viewport ?? WIDE,
    locale: options.language ?? 'en',
    permissions: ['clipboard-read', 'clipboard-write'],
  });
  await storeSession(context, tokens, options.language);
  const page = await context.newPage();
  if (options.desktop) await addFakeDesktopHost(page);
  await page.goto('/practices');
  await expect(page.getByTestId('practice-board')).toBeVisible();
  return { email, page, api };
}

async function completedSession(email: string): Promise<string> {
  return (await dev('POST', '/dev/practice/sessions', { email, types: ['Flashcard', 'MultipleChoice'], status: 'Completed' })).json.data.id;
}

/** Resolves with the next alert's text and accepts it. */
function nextAlert(page: Page): Promise<string> {
  return new Promise((resolve) => {
    page.once('dialog', (dialog) => {
      resolve(dialog.message());
      void dialog.accept();
    });
  });
}

async function shoot(page: Page, name: string) {
  if (!SHOTS_DIR) return;
  mkdirSync(SHOTS_DIR, { recursive: true });
  await page.screenshot({ path: join(SHOTS_DIR, `${name}.png`) });
}

test.describe('queue card states', () => {
  test('a queue being written is polled every 2 s until its questions arrive', async ({ browser }) => {
    const { page, email, api } = await openBoard(browser, { queue: 'preparing' });
    const start = page.getByTestId('start-practice');
    await expect(page.getByTestId('reckoning-card')).toContainText("TODAY'S RECKONING");
    await expect(start).toHaveText('WRITING YOUR QUESTIONS…');
    await expect(start).toBeDisabled();

    const polls: number[] = [];
    page.on('request', (request) => {
      if (new URL(request.url()).pathname === '/v1/practice/queue') polls.push(Date.now());
    });
    // Asked again, not once only; and not in a tight loop: the poll's timer never fires early,
    // so two asks lie more than a second apart, however busy the machine (how late a timer
    // fires is the machine's business, not the board's).
    await expect.poll(() => polls.length).toBeGreaterThanOrEqual(2);
    const gap = (polls[1] ?? 0) - (polls[0] ?? 0);
    expect(gap).toBeGreaterThan(1_000);

    await dev('POST', '/dev/board/queue-ready', { email });
    const due: number = (await api('GET', '/v1/practice/queue')).data.dueWordCount;
    expect(due).toBeGreaterThan(0);
    await expect(start).toHaveText(`PRACTISE · ${due}`);
    await expect(start).toBeEnabled();
    const count = polls.length;
    await page.waitForTimeout(2_600);
    expect(polls.length).toBe(count);
  });

  test('nothing due but a schedule: nothing slipping, and when the next word lands', async ({ browser }) => {
    const { page } = await openBoard(browser, { queue: 'clear' });
    await expect(page.getByTestId('reckoning-card')).toContainText('NOTHING SLIPPING');
    await expect(page.getByTestId('reckoning-body')).toHaveText(/^You have answered everything today asked of you\. The next one lands (tomorrow at|at|on) /);
    await expect(page.getByTestId('start-practice')).toBeDisabled();
  });

  test('an empty bank: nothing scheduled, nothing to start, empty queue and bank', async ({ browser }) => {
    const { page } = await openBoard(browser, { words: 0 });
    await expect(page.getByTestId('reckoning-card')).toContainText('NOTHING SCHEDULED');
    await expect(page.getByTestId('reckoning-body')).toHaveText('Save a word and the schedule starts counting.');
    await expect(page.getByTestId('start-practice')).toBeDisabled();
    await expect(page.getByTestId('review-queue')).toContainText('Nothing is scheduled yet.');
    await expect(page.getByTestId('word-bank')).toContainText('Nothing in the bank yet.');
    await expect(page.getByTestId('duels-card')).toContainText('Nobody has beaten you yet. Nobody has tried.');
    await expect(page.getByTestId('challenge-card')).toContainText('Finish a practice and you will have something worth sending.');
  });

  test('a full bank starts the practice from the queue', async ({ browser }) => {
    const { page, api } = await openBoard(browser);
    const due: number = (await api('GET', '/v1/practice/queue')).data.dueWordCount;
    expect(due).toBeGreaterThan(0);
    await expect(page.getByTestId('due-count')).toHaveText(String(due));
    await expect(page.getByTestId('week-bars').locator('> div')).toHaveCount(7);
    await expect(page.getByTestId('schedule-row').first()).toBeVisible();
    await expect(page.getByTestId('bank-row-learning')).toContainText('Weak');
    await expect(page.getByTestId('bank-row-rescued')).toContainText('Answered while the schedule said you were losing them.');
    await page.getByTestId('start-practice').click();
    await expect(page).toHaveURL(/\/practice\/[^/]+$/);
  });
});

test('a band opens the collection filtered to its words', async ({ browser }) => {
  const { page, api } = await openBoard(browser);
  const ids: string[] = (await api('GET', '/v1/practice/words/ids?group=settling')).data.vocabularyIds;
  expect(ids.length).toBeGreaterThan(0);
  const saved: Array<{ id: string; vocabularyId: string }> = (await api('GET', '/v1/user-vocabularies?page=1&limit=100')).data;
  const expected = saved.filter((entry) => ids.includes(entry.vocabularyId)).map((entry) => entry.id).sort();
  expect(expected).toHaveLength(ids.length);
  expect(saved.length).toBeGreaterThan(expected.length);
  const band = page.getByTestId('bank-row-settling');
  await expect(band).toHaveAccessibleDescription('Show the words in Almost held');
  await band.click();
  await expect(page).toHaveURL(/\/vocabularys$/);
  // The list holds the band's words and no others.
  const shown = page.locator('[data-testid="word-list"] [data-row-id]');
  await expect.poll(() => shown.evaluateAll((elements) => elements.map((element) => element.getAttribute('data-row-id')).sort())).toEqual(expected);
  await page.goBack();
  await page.getByTestId('phrasebook-row').click();
  // The tab takes the deck from the address, shows the phrases and removes the parameter.
  await expect(page).toHaveURL(/\/vocabularys(\?deck=phrases)?$/);
});

test('the phrasebook row counts the saved phrases', async ({ browser }) => {
  let total = 0;
  const { page } = await openBoard(browser, {
    before: async ({ api }) => {
      const analysis = (await api('POST', '/v1/phrases/analyze', { sourceText: 'Where is the station?' })).data;
      await api('POST', '/v1/user-phrases', { sourceText: analysis.sourceText, function: analysis.function, renderings: analysis.renderings.slice(0, 1) });
      total = (await api('GET', '/v1/user-phrases?page=1&limit=1')).pagination.total;
    },
  });
  expect(total).toBeGreaterThan(0);
  const row = page.getByTestId('phrasebook-row');
  await expect(row).toContainText('How do you say it?');
  await expect(row.getByTestId('phrase-count')).toHaveJSProperty('textContent', `PHRASES  ${total}`);
});

test.describe('duels', () => {
  test('the list shows outcomes and the record; inviting copies a fresh link', async ({ browser }) => {
    let answered = '';
    const { page, email, api } = await openBoard(browser, {
      before: async ({ email: who, api: call }) => {
        const first = await completedSession(who);
        answered = (await call('POST', '/v1/challenges', { sourceExerciseSessionId: first, displayName: 'Board' })).data.token;
        await dev('POST', `/dev/practice/challenges/${answered}/opponents`, { displayName: 'Bo', score: 100 });
        await dev('POST', `/dev/practice/challenges/${answered}/opponents`, { displayName: 'Cy', score: 0 });
      },
    });
    await expect(page.getByTestId('duel-row')).toHaveCount(1);
    await expect(page.getByTestId('duel-row')).toContainText('Bo +1');
    await expect(page.getByTestId('duel-record')).toHaveText('0–1');

    const fresh = await completedSession(email);
    await page.reload();
    const alert = nextAlert(page);
    await page.getByTestId('invite-duel').click();
    expect(await alert).toContain('Link copied');
    const link = await page.evaluate(() => navigator.clipboard.readText());
    const sent = await api('GET', `/v1/challenges/by-session/${fresh}`);
    expect(link).toBe(`${SERVICE_URL}/challenge/${sent.data.token}`);
    expect((await fetch(link)).status).toBe(200);
    await expect(page.getByTestId('duel-row')).toHaveCount(2);
    await expect(page.getByTestId('duel-status').first()).toHaveText('WAITING');
  });

  test('an expired duel is shown unanswered, stamped in the picker and never shared again', async ({ browser }) => {
    let old = '';
    let session = '';
    const { page, api } = await openBoard(browser, {
      before: async ({ email: who, api: call }) => {
        session = await completedSession(who);
        old = (await call('POST', '/v1/challenges', { sourceExerciseSessionId: session, displayName: 'Board' })).data.token;
        await dev('POST', `/dev/practice/challenges/${old}/age`, { hours: 25 });
      },
    });
    await expect(page.getByTestId('duel-status')).toHaveText('NO ANSWER');
    await page.getByTestId('challenge-card').click();
    const row = page.getByTestId('duel-source-row');
    await expect(row).toHaveAttribute('data-expired', 'true');
    await expect(row).toContainText('EXPIRED');
    await expect(row).toBeDisabled();
    await page.keyboard.press('Escape');

    const alert = nextAlert(page);
    await page.getByTestId('invite-duel').click();
    expect(await alert).toContain('Link copied');
    const link = await page.evaluate(() => navigator.clipboard.readText());
    expect(link).not.toContain(old);
    const current = (await api('GET', `/v1/challenges/by-session/${session}`)).data;
    expect(current.isExpired).toBe(false);
    expect(link).toBe(`${SERVICE_URL}/challenge/${current.token}`);
    expect((await fetch(link)).status).toBe(200);
  });

  test('in the desktop host the link is copied and the notice goes through the host', async ({ browser }) => {
    let session = '';
    const { page, api } = await openBoard(browser, { desktop: true, before: async ({ email: who }) => void (session = await completedSession(who)) });
    await page.getByTestId('invite-duel').click();
    await expect
      .poll(async () => (await hostInvokes(page)).filter((call) => call.command === 'plugin:dialog|message').map((call) => JSON.stringify(call.args)))
      .toEqual([expect.stringContaining('Link copied')]);
    // The copied link is the one of the challenge made for that very session.
    const sent = (await api('GET', `/v1/challenges/by-session/${session}`)).data;
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(`${SERVICE_URL}/challenge/${sent.token}`);
  });
});

test('at 1280 × 800 the phrasebook row stands whole on the board; the word bank above it scrolls', async ({ browser }) => {
  const { page } = await openBoard(browser, { words: 40, queue: 'ready', viewport: { width: 1280, height: 800 } });
  await expect(page.getByTestId('phrase-count')).toBeVisible();
  const board = (await page.getByTestId('practice-board').boundingBox())!;
  const row = (await page.getByTestId('phrasebook-row').boundingBox())!;
  expect(row.y + row.height).toBeLessThanOrEqual(board.y + board.height + 0.5);
  expect(row.y + row.height).toBeLessThanOrEqual(800);
  // Every line of the bank is in reach: its last one scrolls into view inside the card.
  const bank = page.getByTestId('word-bank');
  const last = bank.getByText(/right, all time/);
  await last.scrollIntoViewIfNeeded();
  const [card, line] = [(await bank.boundingBox())!, (await last.boundingBox())!];
  expect(line.y + line.height).toBeLessThanOrEqual(card.y + card.height + 0.5);
});

test.describe('layouts', () => {
  for (const language of ['en', 'de']) {
    for (const [name, viewport, layout] of [['wide', WIDE, 'wide'], ['minimum', MINIMUM, 'wide'], ['narrow', NARROW, 'narrow']] as const) {
      test(`${name} in ${language}`, async ({ browser }) => {
        const { page } = await openBoard(browser, {
          language,
          viewport,
          before: async ({ email: who, api: call }) => {
            const session = await completedSession(who);
            const token = (await call('POST', '/v1/challenges', { sourceExerciseSessionId: session, displayName: 'Board' })).data.token;
            await dev('POST', `/dev/practice/challenges/${token}/opponents`, { displayName: 'Bo', score: 40 });
            await completedSession(who);
          },
        });
        await expect(page.getByTestId('practice-board')).toHaveAttribute('data-layout', layout);
        await expect(page.getByTestId('phrase-count')).toBeVisible();
        await expect(page.getByTestId('reckoning-card')).toContainText(language === 'de' ? 'DIE LAGE HEUTE' : "TODAY'S RECKONING");
        await expect(page.getByTestId('duel-row')).toHaveCount(1);
        await page.waitForTimeout(600);
        // Nothing spills sideways out of the page.
        expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth)).toBe(true);
        await shoot(page, `board-${name}-${language}`);
        // The bank column scrolls on short windows: bring the phrasebook row into view for its own picture.
        await page.getByTestId('phrasebook-row').scrollIntoViewIfNeeded();
        await shoot(page, `board-${name}-${language}-phrasebook`);

        // In the picker each row's correct count stands over its "/ n". Sessions made by the
        // stand-in's shortcut carry no score, so the list is given one.
        await page.route('**/v1/exercises/sessions?*', async (route) => {
          const response = await route.fetch();
          const body = await response.json();
          for (const row of body.data) row.totalScore ??= 60;
          await route.fulfill({ response, json: body });
        });
        await page.reload();
        await page.getByTestId('challenge-card').click();
        const row = page.getByTestId('duel-source-row').first();
        await expect(row).toBeVisible();
        // Both boxes read at once: the sheet may still be sliding in.
        const [correct, count] = await row.evaluate((element) =>
          ['picker-correct', 'picker-count'].map((id) => element.querySelector(`[data-testid="${id}"]`)?.getBoundingClientRect().toJSON() as DOMRect),
        );
        expect(count.top).toBeGreaterThanOrEqual(correct.bottom - 1);
        expect(Math.abs(count.right - correct.right)).toBeLessThan(1);
        await shoot(page, `board-${name}-${language}-picker`);
      });
    }
  }
});
