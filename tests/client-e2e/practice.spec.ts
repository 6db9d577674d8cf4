// Practice in Chromium against the stand-in: a session with one item of every supported
// type answered right and wrong, the result, the worksheet, the mistakes review, quick
// practice, and the same kind of session taken offline midway and replayed afterwards.
import { mkdirSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { expect, test, type BrowserContext, type Locator, type Page } from '@playwright/test';
import { callService } from '../../dev-service/test/support/call';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { addFakeDesktopHost, hostInvokes } from './fixtures/desktop-host-page';
import { deviceOffline, deviceOnline } from './fixtures/device-online';
import { failOfflineStorage, healOfflineStorage } from './fixtures/failing-storage';
import { queuedCount, queuedEntries } from './fixtures/offline-queue';
import { ALL_TYPES, answerItem, ORDER, RIGHT, RIGHT_OPTION } from './fixtures/practice-answers';
import { ISSUER, SERVICE_URL, storeSession } from './fixtures/session';
const EMAIL = 'ada@quillo.test';
const SHOTS_DIR = process.env.PRACTICE_SHOTS_DIR;

let tokens: TokenAnswer;
test.beforeAll(async () => {
  tokens = await login({ issuer: ISSUER, email: EMAIL, password: 'quillo-test' });
});

async function signIn(context: BrowserContext, language = 'en'): Promise<void> {
  await storeSession(context, tokens, language);
}

async function dev(method: string, path: string, body?: unknown): Promise<{ data: any }> {
  return (await callService(SERVICE_URL, method, path, body)).json ?? { data: undefined };
}

async function newSession(types: string[]): Promise<string> {
  return (await dev('POST', '/dev/practice/sessions', { email: EMAIL, types })).data.id as string;
}

async function sessionLog(id: string): Promise<{ status: string; events: Array<{ kind: string; itemId?: string }> }> {
  return (await dev('GET', `/dev/practice/sessions/${id}/log`)).data;
}

/** Presses Tab until the target has the focus; fails when Tab never reaches it. */
async function tabTo(page: Page, target: Locator, limit = 80): Promise<void> {
  for (let step = 0; step < limit; step += 1) {
    if (await target.evaluate((element) => element === document.activeElement)) return;
    await page.keyboard.press('Tab');
  }
  throw new Error(`Tab does not reach ${target.toString()}`);
}

const focusInExercise = (page: Page) =>
  page.evaluate(() => document.activeElement?.closest('[data-testid="exercise-area"]') !== null && document.activeElement !== null);

/** Answers the item on screen with the keyboard alone, rightly. */
async function answerByKeyboard(page: Page, type: string): Promise<void> {
  const keys = page.keyboard;
  if (type in RIGHT) {
    const input = page.getByTestId('answer-input');
    await tabTo(page, input);
    await expect(input).toHaveCSS('outline-style', 'solid');
    await keys.type(RIGHT[type]!);
    if (type.startsWith('Phrase')) {
      // Enter starts a new line in a phrase drill: Check is reached with Tab.
      await tabTo(page, page.getByTestId('control-check'));
    }
    await keys.press('Enter');
    return;
  }
  if (type in RIGHT_OPTION) {
    await tabTo(page, page.getByTestId('choice-option').filter({ hasText: RIGHT_OPTION[type]! }));
    await keys.press('Enter');
    return;
  }
  if (type in ORDER) {
    for (const chunk of ORDER[type]!) {
      await tabTo(page, page.locator('[data-testid="bank-chunk"]:not([disabled])').filter({ hasText: new RegExp(`^${chunk}$`) }));
      await keys.press('Enter');
    }
    if (type === 'SentenceBuilder') {
      await tabTo(page, page.getByTestId('control-check'));
    } else {
      // The last piece placed, the keyboard waits on the exercise, where Enter checks.
      await expect(page.getByTestId('exercise-area')).toBeFocused();
    }
    await keys.press('Enter');
    return;
  }
  switch (type) {
    case 'Matching':
      for (const pair of ['voc-frugal', 'voc-lucid', 'voc-brisk']) {
        for (const kind of ['word', 'def']) {
          await tabTo(page, page.locator(`[data-testid="match-card"][data-pair="${pair}"][data-kind="${kind}"]`));
          await keys.press('Enter');
        }
        await expect(page.locator(`[data-testid="match-card"][data-pair="${pair}"][data-kind="def"]`)).toHaveAttribute('data-state', 'correct');
        await expect(page.locator('[data-testid="match-card"][data-open="true"]')).toHaveCount(0);
      }
      return;
    case 'SynonymOppositeMatch':
      for (const chip of ['cautious', 'bright']) {
        await tabTo(page, page.getByTestId('synonym-chip').filter({ hasText: chip }));
        await keys.press('Enter');
      }
      return;
    case 'Hangman': {
      // Three hints reveal r, e and t; the spent hint stays drawn with none left.
      await tabTo(page, page.getByTestId('control-hint'));
      for (let press = 0; press < 3; press += 1) await keys.press('Enter');
      const hint = page.getByTestId('control-hint').locator('span').first();
      await expect(hint).toHaveText('0');
      await expect(hint).toHaveCSS('opacity', '0.5');
      await expect(hint).toHaveCSS('transform', 'matrix(1, 0, 0, 1, 0, 3)');
      for (const letter of 'icn') await keys.press(letter);
      return;
    }
    case 'LetterGrid':
      await keys.type('vivid');
      return;
    case 'Puzzle':
      await tabTo(page, page.getByRole('button', { name: 'SKIP' }));
      await keys.press('Enter');
      return;
    default:
      throw new Error(`no keyboard answer for ${type}`);
  }
}

async function expectSegment(page: Page, index: number, result: string) {
  await expect(page.getByTestId('progress-segment').nth(index)).toHaveAttribute('data-result', result);
}

test.describe('practice', () => {
  test('a session of every exercise type, its result, worksheet, story and mistakes', async ({ context, page }) => {
    await addFakeDesktopHost(page, { answers: { 'plugin:dialog|ask': true } });
    await signIn(context);
    const id = await newSession(ALL_TYPES);
    await page.goto(`/practice/${id}`);
    await expect(page.getByTestId('practice-runner')).toBeVisible();

    let wrong = 0;
    for (const [index, type] of ALL_TYPES.entries()) {
      await expect(page.getByTestId('runner-position')).toHaveText(`${index + 1} / ${ALL_TYPES.length}`);
      const right = await answerItem(page, type, index % 3 !== 1);
      if (!right) wrong += 1;
      await expectSegment(page, index, String(right));
    }

    await expect(page.getByTestId('result-screen')).toBeVisible();
    const score = Math.round((100 * (ALL_TYPES.length - wrong)) / ALL_TYPES.length);
    await expect(page.getByTestId('result-score')).toHaveText(`${score}%`);
    await expect.poll(async () => (await sessionLog(id)).status).toBe('Completed');

    // Worksheet with the answer key, saved through the host's download path.
    const withKey = page.waitForEvent('download');
    await page.getByTestId('round-action-pdf').click();
    const keyed = await withKey;
    expect(keyed.suggestedFilename()).toBe('practice-worksheet-answers.html');
    const keyedHtml = await readFile((await keyed.path())!, 'utf8');
    expect(keyedHtml).toContain('Answer Key');
    expect(keyedHtml).toContain('She spoke ___ about her mistakes.');
    expect(keyedHtml).toContain('a) aloof   b) candid');
    expect(keyedHtml).toContain('<li>I&#39;m looking forward to seeing you.</li>');

    await page.evaluate(() => window.__FAKE_DESKTOP_HOST__?.answer('plugin:dialog|ask', false));
    const questionsOnly = page.waitForEvent('download');
    await page.getByTestId('round-action-pdf').click();
    const plain = await questionsOnly;
    expect(plain.suggestedFilename()).toBe('practice-worksheet.html');
    const plainHtml = await readFile((await plain.path())!, 'utf8');
    expect(plainHtml).not.toContain('Answer Key');
    expect(plainHtml).toContain(`${ALL_TYPES.length} questions`);

    // The story image opens in the system browser from the desktop host.
    await page.getByTestId('round-action-story').click();
    await expect
      .poll(async () => (await hostInvokes(page)).filter((entry) => entry.command === 'plugin:shell|open').map((entry) => entry.args.path))
      .toEqual([expect.stringMatching(/\/s\/[\w-]+\/story\.png$/)]);

    await page.getByTestId('round-action-mistakes').click();
    await expect(page).toHaveURL(new RegExp(`/practice/mistakes\\?session=${id}&title=`));
    await expect(page.getByTestId('mistakes-title')).toHaveText('FLASHCARD PRACTICE MISTAKES');
    await expect(page.getByTestId('mistake-card')).toHaveCount(wrong);
    await expect(page.getByTestId('mistake-yours').first()).toHaveText('aloof');
    await expect(page.getByTestId('mistake-correct').first()).toHaveText('candid');

    // A reload keeps nothing of the run: the review reads the session's answers from the service.
    await page.reload();
    await expect(page.getByTestId('mistake-card')).toHaveCount(wrong);
    await expect(page.getByTestId('mistakes-count')).toHaveText(`${wrong} mistakes`);
    await expect(page.getByTestId('mistake-correct').first()).toHaveText('candid');
    await expect(page.getByTestId('perfect-run')).toHaveCount(0);

    // Opened again later, the finished session offers its own mistakes from the stored result;
    // its time and streak were the completion's answer, so they are left out, not shown as zeros.
    await page.goto(`/practice/${id}`);
    await expect(page.getByTestId('result-score')).toHaveText(`${score}%`);
    await expect(page.getByTestId('result-time')).toHaveCount(0);
    await expect(page.getByTestId('result-streak')).toHaveCount(0);
    await page.getByTestId('round-action-mistakes').click();
    await expect(page.getByTestId('mistake-card')).toHaveCount(wrong);

    // A link to the review of no session, or of one the service does not have, claims no perfect run.
    for (const address of ['/practice/mistakes', '/practice/mistakes?session=no-such-session']) {
      await page.goto(address);
      await expect(page.getByTestId('mistakes-nothing')).toHaveText('There is nothing to show for this practice.');
      await expect(page.getByTestId('perfect-run')).toHaveCount(0);
      await expect(page.getByTestId('mistakes-count')).toHaveText('');
    }
  });

  test('a session of every exercise kind, done with the keyboard alone', async ({ context, page }) => {
    await signIn(context);
    const types = [...ALL_TYPES.slice(0, 6), 'Puzzle', ...ALL_TYPES.slice(6)];
    const id = await newSession(types);
    const sessionReads: string[] = [];
    page.on('request', (request) => {
      if (new URL(request.url()).pathname === `/v1/exercises/sessions/${id}`) sessionReads.push(request.method());
    });
    await page.goto(`/practice/${id}`);
    await expect(page.getByTestId('practice-runner')).toBeVisible();

    for (const [index, type] of types.entries()) {
      await expect(page.getByTestId('runner-position')).toHaveText(`${index + 1} / ${types.length}`);
      // One read of the session while it runs: none again once the profile was known. Its
      // completion, after the last answer, changes the record and may read it again.
      if (index === types.length - 1) expect(sessionReads).toEqual(['GET']);
      await answerByKeyboard(page, type);
      await expectSegment(page, index, type === 'Puzzle' ? 'false' : 'true');
      if (index + 1 < types.length) {
        // The next item takes the focus: the next Tab does not start again at the side rail.
        await expect(page.getByTestId('runner-position')).toHaveText(`${index + 2} / ${types.length}`);
        await expect.poll(() => focusInExercise(page), { message: `focus after ${type}` }).toBe(true);
      }
    }
    await expect(page.getByTestId('result-screen')).toBeVisible();
    await tabTo(page, page.getByTestId('round-action-mistakes'));
    await page.keyboard.press('Enter');
    await expect(page.getByTestId('mistakes-title')).toHaveText('FLASHCARD PRACTICE MISTAKES');
    await expect(page.getByTestId('mistake-card')).toHaveCount(1);
  });

  test('an unknown session and the back arrow of a practice opened on its address lead to the practices tab', async ({ context, page }) => {
    await signIn(context);
    await page.goto('/practice/session-that-does-not-exist');
    await expect(page.getByTestId('practice-load-error')).toBeVisible();
    await page.getByRole('button', { name: 'Back to practices' }).click();
    await expect(page).toHaveURL(/\/practices$/);

    const id = await newSession(['Matching']);
    await page.goto(`/practice/${id}`);
    await expect(page.getByTestId('practice-runner')).toBeVisible();
    await page.getByRole('button', { name: 'Back to practices' }).click();
    await expect(page).toHaveURL(/\/practices$/);
  });

  test('offline midway: answers and the completion wait, then replay once, in order', async ({ context, page }) => {
    await signIn(context);
    const types = ['Cloze', 'MultipleChoice', 'Flashcard'];
    const id = await newSession(types);
    const prefix = `/v1/exercises/sessions/${id}/`;
    await page.goto(`/practice/${id}`);
    await answerItem(page, 'Cloze', true);
    await expectSegment(page, 0, 'true');

    await dev('POST', '/dev/faults', { pathPrefix: prefix, mode: 'drop' });
    try {
      await expect(page.getByTestId('runner-position')).toHaveText('2 / 3');
      await answerItem(page, 'MultipleChoice', false);
      await expectSegment(page, 1, 'pending');
      await expect(page.getByTestId('runner-position')).toHaveText('3 / 3');
      await answerItem(page, 'Flashcard', true);
      await expectSegment(page, 2, 'pending');
      await expect(page).toHaveURL(/\/practices$/);
      // Read while the service is still out of reach: once it answers again, the page replays
      // its queue on its own.
      const queued = { attempts: await queuedCount(page, 'pending-attempts'), completions: await queuedCount(page, 'pending-completions') };
      expect(queued).toEqual({ attempts: 2, completions: 1 });
      expect((await sessionLog(id)).events).toHaveLength(1);
    } finally {
      await dev('DELETE', `/dev/faults?pathPrefix=${encodeURIComponent(prefix)}`);
    }

    // Back online: the queue is replayed, by this page or at the latest by its next start.
    await page.reload();
    await expect.poll(async () => (await sessionLog(id)).status).toBe('Completed');
    const events = (await sessionLog(id)).events;
    expect(events.map((event) => event.kind)).toEqual(['attempt', 'attempt', 'attempt', 'complete']);
    expect(new Set(events.slice(0, 3).map((event) => event.itemId)).size).toBe(3);
    await expect
      .poll(async () => (await queuedCount(page, 'pending-attempts')) + (await queuedCount(page, 'pending-completions')))
      .toBe(0);
  });

  // Online, the answer was sent and its answer lost rather than never sent: the text names no missing network.
  const NOT_KEPT = {
    offline: "You're offline and this answer couldn't be kept on this device. Answer again to retry.",
    online: "We couldn't confirm this answer, and this device couldn't keep it to retry. Answer again to retry.",
  } as const;
  for (const [fault, device] of [['add', 'offline'], ['open', 'offline'], ['add', 'online']] as const) {
    test(`${device} with storage whose ${fault} fails: the answer is told not kept and stays answerable`, async ({ context, page }) => {
      await signIn(context);
      await (device === 'online' ? deviceOnline(page) : deviceOffline(page));
      await failOfflineStorage(page, fault);
      const id = await newSession(['MultipleChoice', 'Cloze']);
      const prefix = `/v1/exercises/sessions/${id}/`;
      await page.goto(`/practice/${id}`);
      await expect(page.getByTestId('runner-position')).toHaveText('1 / 2');
      // Storage that cannot even be opened is told once by the frame; a failed write by the runner alone.
      const notice = page.getByTestId('offline-storage-notice');
      if (fault === 'open') await expect(notice).toHaveText(/^Quillo couldn't open the storage on this device that keeps your offline work/);
      else await expect(notice).toHaveCount(0);

      await dev('POST', '/dev/faults', { pathPrefix: prefix, mode: 'drop' });
      try {
        await answerItem(page, 'MultipleChoice', true);
        await expect(page.getByTestId('runner-error')).toHaveText(NOT_KEPT[device]);
        await expectSegment(page, 0, 'none');
        await expect(page.getByTestId('runner-position')).toHaveText('1 / 2');
        await expect(page.getByTestId('choice-option').first()).toBeEnabled();

        await healOfflineStorage(page);
        await answerItem(page, 'MultipleChoice', true);
        await expectSegment(page, 0, 'pending');
        await expect(page.getByTestId('runner-position')).toHaveText('2 / 2');
        await expect(page.getByTestId('runner-error')).toHaveCount(0);
        await expect(notice).toHaveCount(0);
        // Read while the service is still out of reach: once it answers again, the page replays
        // its queue on its own.
        const queued = (await queuedEntries(page, 'pending-attempts')) as Array<{ sessionId: string }>;
        expect(queued.map((entry) => entry.sessionId)).toEqual([id]);
        expect((await sessionLog(id)).events).toEqual([]);
      } finally {
        await dev('DELETE', `/dev/faults?pathPrefix=${encodeURIComponent(prefix)}`);
      }
    });
  }

  test('a perfect run shows the perfect-run card; quick practice flips today’s words', async ({ context, page }) => {
    await signIn(context);
    const id = await newSession(['Cloze']);
    await page.goto(`/practice/${id}`);
    await answerItem(page, 'Cloze', true);
    await expect(page.getByTestId('result-screen')).toBeVisible();
    await page.getByTestId('round-action-mistakes').click();
    await expect(page.getByTestId('mistakes-count')).toHaveText('No mistakes 🎉');
    await expect(page.getByTestId('perfect-run')).toContainText('Perfect run.');

    await page.goto('/practice/quick');
    await expect(page.getByTestId('quick-counter')).toHaveText(/^1 \/ \d+$/);
    await expect(page.getByTestId('chip-source')).toHaveCount(0);
    await page.getByTestId('quick-card').click();
    await expect(page.getByTestId('quick-back')).toHaveCSS('opacity', '1');
    await page.getByTestId('quick-next').click();
    await expect(page.getByTestId('quick-counter')).toHaveText(/^2 \/ \d+$/);
  });

  for (const [language, noAnswers, count, review] of [
    ['en', 'No question was answered in this practice.', 'No answers', 'Nothing to review.'],
    ['de', 'In dieser Übung wurde keine Frage beantwortet.', 'Keine Antworten', 'Nichts zu wiederholen.'],
  ] as const) {
    test(`${language}: a session finished without an answer claims neither a score nor a perfect run`, async ({ context, page }) => {
      await signIn(context, language);
      // The interface language follows the preferences once signed in: they name this one, for this page only.
      await context.route('**/v1/preferences', async (route) => {
        if (route.request().method() !== 'GET') return route.fallback();
        const response = await route.fetch();
        const body = (await response.json()) as { data: Record<string, unknown> };
        body.data.appLanguage = language;
        return route.fulfill({ response, json: body });
      });
      const id = await newSession(['Cloze']);
      await dev('POST', `/dev/practice/sessions/${id}/status`, { status: 'Completed' });
      await page.goto(`/practice/${id}`);
      await expect(page.getByTestId('result-no-answers'), language).toHaveText(noAnswers);
      await expect(page.getByTestId('result-score'), language).toHaveText('\u2014');
      await expect(page.getByTestId('result-tier'), language).toHaveCount(0);
      await page.getByTestId('round-action-mistakes').click();
      await expect(page.getByTestId('mistakes-count'), language).toHaveText(count);
      await expect(page.getByTestId('mistakes-unanswered'), language).toContainText(review);
      await expect(page.getByTestId('perfect-run'), language).toHaveCount(0);
    });
  }

  test('a session still being written waits; an expired one says so', async ({ context, page }) => {
    await signIn(context);
    const pending = (await dev('POST', '/dev/practice/sessions', { email: EMAIL, types: ['Cloze'], status: 'Generating' })).data.id as string;
    await page.goto(`/practice/${pending}`);
    await expect(page.getByTestId('practice-preparing')).toBeVisible();
    await dev('POST', `/dev/practice/sessions/${pending}/status`, { status: 'Ready' });
    await expect(page.getByTestId('practice-runner')).toBeVisible();

    const expired = (await dev('POST', '/dev/practice/sessions', { email: EMAIL, types: ['Cloze'], status: 'Expired' })).data.id as string;
    await page.goto(`/practice/${expired}`);
    await expect(page.getByTestId('practice-expired')).toContainText('This practice has expired');
  });
});

const SIZES = [
  { width: 1280, height: 832 },
  { width: 1024, height: 700 },
];

for (const language of ['en', 'de']) {
  test.describe(`${language} exercise views`, () => {
    // The learner's stored preference follows the system language, so the browser's locale decides.
    test.use({ locale: language });

    test(`every exercise view fits the window in ${language}`, async ({ context, page }) => {
      // Every view at every size: three times the usual limit.
      test.slow();
      await signIn(context, language);
      if (SHOTS_DIR) mkdirSync(SHOTS_DIR, { recursive: true });
      for (const size of SIZES) {
        await page.setViewportSize(size);
        for (const type of ALL_TYPES) {
          const id = await newSession([type]);
          await page.goto(`/practice/${id}`);
          await expect(page.getByTestId('practice-runner')).toBeVisible();
          await expect(page.getByTestId('runner-position')).toBeVisible();
          const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
          expect(overflow, `${type} at ${size.width}`).toBeLessThanOrEqual(0);
          // The exercise is as tall as its content (the content column centres it with its header),
          // not stretched to the window with the room left empty under the card.
          const slack = await page.evaluate(() => {
            const area = document.querySelector('[data-testid="exercise-area"]');
            const content = area?.firstElementChild?.firstElementChild;
            return area && content ? area.getBoundingClientRect().bottom - content.getBoundingClientRect().bottom : null;
          });
          expect(slack, `${type} at ${size.width}`).not.toBeNull();
          expect(slack!, `${type} at ${size.width}`).toBeLessThanOrEqual(1);
          if (SHOTS_DIR) await page.screenshot({ path: join(SHOTS_DIR, `${language}-${size.width}-${type}.png`) });
        }
      }
    });
  });
}
