// Writes whose answer is lost on the way back, in Chromium against the stand-in: a proxy (the
// browser's request interception) passes the write on to the stand-in, which carries it out,
// and then drops the connection or answers a gateway's 504 in its place. Whatever the screen
// then asks the learner to do is done; in the end the service holds the write exactly once and
// what the screen says is true.
import { randomBytes } from 'node:crypto';
import { expect, test, type BrowserContext, type Locator, type Page, type Route } from '@playwright/test';
import { callService } from '../../dev-service/test/support/call';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { newLearner } from './fixtures/board-learner';
import { analysisComplete } from './fixtures/capture-panel';
import { addFakeDesktopHost } from './fixtures/desktop-host-page';
import { deviceOffline, deviceOnline } from './fixtures/device-online';
import { queuedEntries } from './fixtures/offline-queue';
import { answerItem } from './fixtures/practice-answers';
import { ISSUER, SERVICE_URL, signInThrowAwayLearner, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';
import { swipeRowOpen, wordRows } from './fixtures/word-list';

type Loss = 'dropped' | 'gateway 504' | 'stalled';
const LOSSES: Array<[Loss, string]> = [
  ['dropped', 'a connection dropped'],
  ['gateway 504', "a gateway's 504"],
];

const TIME_LIMITS_KEY = '@quillo/network-time-limits';
// A stalled answer ends at the page's deadline: short enough for a test to see it pass, long
// enough for a busy machine's own answers from the stand-in.
const DEADLINE_MS = 6_000;

/** Shortens the page's deadline, so that an answer that never comes ends within a test. */
async function shortDeadline(context: BrowserContext): Promise<void> {
  await context.addInitScript(({ key, limits }) => localStorage.setItem(key, JSON.stringify(limits)), {
    key: TIME_LIMITS_KEY,
    limits: { requestDeadlineMs: DEADLINE_MS, streamIdleMs: DEADLINE_MS },
  });
}

interface LossOptions {
  /** How many answers are lost. */
  times?: number;
  /** 'nowhere': the request itself never arrives. */
  reach?: 'service' | 'nowhere';
  /** Requests sent while this answers false go through untouched and uncounted. */
  from?: () => boolean;
  /** Only requests whose body carries this field: the page's own start-up reports go through. */
  carrying?: string;
}

/**
 * Loses the answers to the first `times` `method` requests that match `pattern`: the stand-in
 * gets each request and carries it out (unless `reach` is 'nowhere': the request never arrives),
 * the page gets a cut connection, a 504 page, or nothing until its deadline passes (stalled).
 * Answers the keys of every such request, in the order sent.
 */
async function loseFirstAnswer(
  page: Page,
  pattern: string | RegExp,
  method: string,
  loss: Loss,
  { times = 1, reach = 'service', from = () => true, carrying }: LossOptions = {},
): Promise<string[]> {
  const keys: string[] = [];
  let lost = 0;
  await page.route(pattern, async (route: Route) => {
    const request = route.request();
    const carried = carrying === undefined || (request.postData() ?? '').includes(`"${carrying}"`);
    if (request.method() !== method || !carried || !from()) return route.fallback();
    keys.push(request.headers()['idempotency-key'] ?? '');
    if (lost >= times) return route.fallback();
    lost += 1;
    if (reach === 'nowhere') return route.abort('connectionreset');
    const carriedOut = await route.fetch();
    // Nothing more comes: the page gives the request up at its deadline.
    if (loss === 'stalled') return undefined;
    if (loss === 'dropped') return route.abort('connectionreset');
    // A gateway's page, readable by the page like any answer of the service's origin.
    return route.fulfill({
      status: 504,
      headers: {
        'content-type': 'text/html',
        'access-control-allow-origin': carriedOut.headers()['access-control-allow-origin'] ?? '*',
      },
      body: '<html><body><h1>504 Gateway Time-out</h1></body></html>',
    });
  });
  return keys;
}

/**
 * Holds the answers to `method` requests that match `pattern` until the answer of `release`:
 * what the screen shows meanwhile is what it made of the write alone.
 */
async function holdAnswers(page: Page, pattern: string | RegExp, method: string): Promise<{ release: () => void }> {
  let release: () => void = () => undefined;
  const released = new Promise<void>((resolve) => {
    release = resolve;
  });
  await page.route(pattern, async (route: Route) => {
    if (route.request().method() !== method) return route.fallback();
    await released;
    // The page may have given the request up meanwhile.
    return route.fallback().catch(() => undefined);
  });
  return { release: () => release() };
}

/** Every dialog the page opens, answered yes (the learner does what the screen asks). */
function dialogsOf(page: Page): string[] {
  const dialogs: string[] = [];
  page.on('dialog', (dialog) => {
    dialogs.push(`${dialog.type()}: ${dialog.message()}`);
    void dialog.accept();
  });
  return dialogs;
}

/** The learner's page, signed in and without tours, its dialogs answered yes: their texts. */
async function signedInPage(context: BrowserContext, page: Page, tokens: TokenAnswer): Promise<string[]> {
  await storeSession(context, tokens);
  await withoutTours(page);
  return dialogsOf(page);
}

/** A new learner's three words in the vocabulary tab: the rows, the first of them and its id. */
async function openNewLearnersWords(context: BrowserContext, page: Page) {
  const { tokens } = await newLearner({ words: 3 });
  const dialogs = await signedInPage(context, page, tokens);
  const rows = wordRows(page);
  await page.goto('/vocabularys');
  await expect(rows).toHaveCount(3);
  const first = rows.first();
  const id = await first.getAttribute('data-row-id');
  return { tokens, dialogs, rows, first, id };
}

/** Deletes the account from the profile, as the learner does, and sees the sign-in again. */
async function deleteAccountOnScreen(page: Page): Promise<void> {
  await page.goto('/(protected)/profile');
  await page.getByTestId('card-account').click();
  await page.getByRole('button', { name: 'Permanently Delete' }).click();
  await expect(page).toHaveURL(/\/login$/);
}

const freshWord = () => `zl${[...randomBytes(8)].map((byte) => String.fromCharCode(97 + (byte % 26))).join('')}`;

/** The capture panel of a learner, with the analysis of a word never saved before on screen. */
async function panelOnFreshWord(context: BrowserContext, page: Page) {
  const tokens = await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' });
  const word = freshWord();
  const savedCount = async () =>
    (await callService(SERVICE_URL, 'GET', `/v1/user-vocabularies?vocabularyId=voc-${word}&limit=100`, undefined, tokens.access_token)).json
      .pagination.total as number;
  await storeSession(context, tokens);
  await addFakeDesktopHost(page, {
    label: 'capture',
    answers: { take_pending_capture: { text: `Her ${word} was impossible to ignore.`, sourceUrl: null }, hide_capture_panel: true },
  });
  await page.goto('/capture');
  const panel = page.getByTestId('capture-panel');
  await panel.getByRole('button', { name: word, exact: true }).click();
  const lookUp = panel.getByRole('button', { name: 'LOOK UP' });
  await expect(lookUp).toBeEnabled();
  await lookUp.click({ force: true });
  await expect(panel).toContainText('as it is used in this text');
  await analysisComplete(panel);
  return { panel, savedCount };
}

for (const [loss, label] of LOSSES) {
  test.describe(`${label} after the service acted`, () => {
    test('deleting the account: the learner is signed out, never told that nothing was deleted', async ({ context, page }) => {
      const tokens = await signInThrowAwayLearner('lost');
      const dialogs = await signedInPage(context, page, tokens);
      const keys = await loseFirstAnswer(page, '**/v1/account', 'DELETE', loss);

      await deleteAccountOnScreen(page);

      // The service deleted the account (it refuses the account's token from now on), and no dialog said otherwise.
      const afterwards = await callService(SERVICE_URL, 'GET', '/v1/preferences', undefined, tokens.access_token);
      expect(afterwards.status).toBe(401);
      expect(dialogs.filter((text) => text.startsWith('alert'))).toEqual([]);
      expect(new Set(keys).size).toBe(1);
    });

    test('removing a word: it is gone from the service and the list, never told as not removed', async ({ context, page }) => {
      const { tokens, dialogs, rows, first, id } = await openNewLearnersWords(context, page);
      const total = async () =>
        (await callService(SERVICE_URL, 'GET', '/v1/user-vocabularies?limit=1', undefined, tokens.access_token)).json.pagination.total as number;
      await loseFirstAnswer(page, `**/v1/user-vocabularies/${id}`, 'DELETE', loss);

      await swipeRowOpen(page, first);
      const listRefetched = page.waitForResponse((response) => {
        const url = new URL(response.url());
        return response.request().method() === 'GET' && url.pathname === '/v1/user-vocabularies' && url.searchParams.has('page');
      });
      await page.locator('[data-swipe-action="remove"]').click();
      await listRefetched;

      await expect(page.locator(`[data-row-id="${id}"]`)).toHaveCount(0);
      await expect(rows).toHaveCount(2);
      expect(await total()).toBe(2);
      expect(dialogs).toEqual([expect.stringMatching(/^confirm: Remove word\?\n\n".+" will be removed from your vocabulary$/)]);
    });

    test('saving a word: it is stored once and the panel says it is saved', async ({ context, page }) => {
      const { panel, savedCount } = await panelOnFreshWord(context, page);
      const keys = await loseFirstAnswer(page, '**/v1/vocabularies', 'POST', loss);
      const save = panel.getByRole('button', { name: 'SAVE TO QUILLO' });
      const saved = panel.getByRole('button', { name: 'SAVED TO QUILLO' });
      const failed = panel.getByText("Couldn't save this word. Try again.");
      await save.click();
      await expect(saved.or(failed)).toBeVisible();
      // Asked to try again, the learner does.
      if (await failed.isVisible()) {
        await save.click();
        await expect(saved).toBeVisible();
      }
      expect(await savedCount()).toBe(1);
      expect(new Set(keys).size).toBe(1);
    });

    test('answering an item: one answer is stored and the verdict is shown', async ({ context, page }) => {
      const tokens = await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' });
      const created = await callService(SERVICE_URL, 'POST', '/dev/practice/sessions', { email: 'ada@quillo.test', types: ['MultipleChoice', 'MultipleChoice'] });
      const session = created.json.data as { id: string; items: Array<{ id: string; position: number }> };
      const itemId = [...session.items].sort((a, b) => a.position - b.position)[0]!.id;
      const attemptsStored = async () =>
        ((await callService(SERVICE_URL, 'GET', `/dev/practice/sessions/${session.id}/log`)).json.data.events as Array<{ kind: string; itemId?: string }>).filter(
          (event) => event.kind === 'attempt' && event.itemId === itemId,
        ).length;
      await storeSession(context, tokens);
      await addFakeDesktopHost(page, { answers: { 'plugin:dialog|ask': true } });
      const keys = await loseFirstAnswer(page, `**/v1/exercises/sessions/${session.id}/items/${itemId}/attempts`, 'POST', loss);
      await page.goto(`/practice/${session.id}`);
      await expect(page.getByTestId('practice-runner')).toBeVisible();
      await expect(page.getByTestId('runner-position')).toHaveText('1 / 2');

      await answerItem(page, 'MultipleChoice', true);
      const first = page.getByTestId('progress-segment').first();
      const errorText = page.getByText('Something went wrong. Please try again.');
      await expect(first.and(page.locator('[data-result="true"]')).or(errorText)).toBeVisible();
      // Asked to answer again, the learner does.
      if (await errorText.isVisible()) await answerItem(page, 'MultipleChoice', true);
      await expect(first).toHaveAttribute('data-result', 'true');
      await expect(page.getByTestId('runner-position')).toHaveText('2 / 2');
      expect(await attemptsStored()).toBe(1);
      expect(new Set(keys).size).toBe(1);
    });

    for (const where of ['the link', 'the capture settings'] as const) {
      test(`claiming a pairing code from ${where}: the browser is connected once, never told the code did not work`, async ({ context, page }) => {
        const { tokens } = await newLearner({ words: 1 });
        const label = `Lost ${randomBytes(3).toString('hex')}`;
        const code = (await callService(SERVICE_URL, 'POST', '/dev/pairings', { label })).json.code as string;
        const connected = async () =>
          ((await callService(SERVICE_URL, 'GET', '/v1/capture-keys', undefined, tokens.access_token)).json.data as Array<{ label: string }>).filter(
            (key) => key.label === label,
          ).length;
        await storeSession(context, tokens);
        await withoutTours(page);
        const keys = await loseFirstAnswer(page, '**/v1/capture-keys/pairings/*/claim', 'POST', loss);
        const didNotWork = page.getByText(/That code did not work/);

        if (where === 'the link') {
          await page.goto(`/pair/${code}`);
          await page.getByTestId('pairing-connect').click();
          const done = page.getByText('Browser connected');
          const retry = page.getByTestId('pairing-retry');
          await expect(done.or(retry).or(didNotWork)).toBeVisible();
          // Asked to try again, the learner does.
          if (await retry.isVisible()) await retry.click();
          await expect(done.or(didNotWork)).toBeVisible();
          await expect(didNotWork).toHaveCount(0);
          await expect(page.getByText(`${label} can capture words now.`)).toBeVisible();
        } else {
          await page.goto('/(protected)/profile?sheet=capture');
          const field = page.getByLabel('Or type the code under it');
          const row = page.getByTestId('capture-key-row').filter({ hasText: label });
          const told = page.getByTestId('connections-card').getByRole('alert');
          await field.fill(code);
          await page.getByRole('button', { name: 'Connect', exact: true }).click();
          await expect(row.or(told)).toBeVisible();
          await expect(didNotWork).toHaveCount(0);
          // Told that it could not finish, the learner presses Connect again.
          if (await told.isVisible()) await page.getByRole('button', { name: 'Connect', exact: true }).click();
          await expect(row).toBeVisible();
          await expect(didNotWork).toHaveCount(0);
        }
        expect(await connected()).toBe(1);
        // Every send of the claim named it by one key, so the service could tell the repeat.
        expect(keys[0]).not.toBe('');
        expect(new Set(keys).size).toBe(1);
      });
    }
  });
}

test.describe('an outcome that stays unknown', () => {
  test('deleting the account: the screen says it could not confirm, and trying again finishes it', async ({ context, page }) => {
    const dialogs = await signedInPage(context, page, await signInThrowAwayLearner('unknown'));
    // The deletion and its second send both lose their answers.
    const keys = await loseFirstAnswer(page, '**/v1/account', 'DELETE', 'gateway 504', { times: 2 });

    await deleteAccountOnScreen(page);
    expect(dialogs.slice(1)).toEqual([
      "confirm: We couldn't confirm the deletion\n\nThe answer didn't reach us, so your account may already be deleted. Try again to finish the deletion and find out.",
    ]);
    expect(keys).toHaveLength(3);
    expect(new Set(keys).size).toBe(1);
  });

  for (const [device, told] of [
    ['online', "We couldn't confirm this save. The word is kept on this device and will sync automatically."],
    ['offline', "You're offline - this word will sync automatically once you're back online."],
  ] as const) {
    test(`saving a word on a device that is ${device}: kept on the device with its key, and the panel tells the true cause`, async ({ context, page }) => {
      await (device === 'online' ? deviceOnline(context) : deviceOffline(context));
      const { panel, savedCount } = await panelOnFreshWord(context, page);
      // The save and its second send both lose their answers.
      const keys = await loseFirstAnswer(page, '**/v1/vocabularies', 'POST', 'dropped', { times: 2 });
      await panel.getByRole('button', { name: 'SAVE TO QUILLO' }).click();

      await expect(panel.getByRole('button', { name: 'PENDING SYNC' })).toBeVisible();
      await expect(panel.getByText(told)).toBeVisible();
      const other = device === 'online' ? "You're offline" : "couldn't confirm";
      await expect(panel.getByText(other)).toHaveCount(0);
      const [entry] = (await queuedEntries(page, 'pending-vocabularies')) as Array<{ id: string }>;
      expect(entry?.id).toBe(keys[0]);
      expect(new Set(keys).size).toBe(1);
      expect(await savedCount()).toBe(1);
    });
  }

  test('removing a word: the screen says it could not confirm, and trying again removes it once', async ({ context, page }) => {
    const { tokens, dialogs, rows, first, id } = await openNewLearnersWords(context, page);
    // The removal loses its answer, and so does the reading back of the word.
    const keys = await loseFirstAnswer(page, `**/v1/user-vocabularies/${id}`, 'DELETE', 'gateway 504');
    // Only the reading back: the word's own detail beside the list reads it too, maybe late.
    await loseFirstAnswer(page, `**/v1/user-vocabularies/${id}`, 'GET', 'dropped', { from: () => keys.length > 0 });

    await swipeRowOpen(page, first);
    await page.locator('[data-swipe-action="remove"]').click();

    await expect.poll(() => keys.length).toBe(2);
    await expect(page.locator(`[data-row-id="${id}"]`)).toHaveCount(0);
    await expect(rows).toHaveCount(2);
    const total = await callService(SERVICE_URL, 'GET', '/v1/user-vocabularies?limit=1', undefined, tokens.access_token);
    expect(total.json.pagination.total).toBe(2);
    expect(dialogs.slice(1)).toEqual([
      "confirm: We couldn't confirm the removal\n\nWe couldn't confirm this: the answer didn't reach us, so it may already be done. Try again to find out.",
    ]);
    expect(new Set(keys).size).toBe(1);
  });
});


/** One write a learner makes, the request the proxy loses, and what the service keeps of it. */
/** What a screen shows of a write: right after it (once the service answered), or with both sends lost. */
interface WriteOnScreen {
  act: () => Promise<void>;
  effect: () => Promise<unknown>;
  expected: unknown;
  /** That the screen shows the write done, after a resend that was answered. */
  shows?: () => Promise<void>;
  /** That the screen says it could not confirm the write (given the page's dialogs so far). */
  told?: (dialogs: string[]) => Promise<void>;
  /** That, the service read again, the screen shows what it holds. */
  settled?: () => Promise<void>;
}

interface LostWrite {
  name: string;
  pattern: string | RegExp;
  method: string;
  /** A field the write's body carries, where other writes to its address may come meanwhile. */
  carries?: string;
  /** Signs a learner in and opens the screen; answers what the write must leave on the service and what the screen shows. */
  open: (context: BrowserContext, page: Page) => Promise<WriteOnScreen>;
  /** Texts that would tell the learner the write failed. */
  falseFailures: RegExp;
  /** Writes that create carry a key; a PATCH is sent again as it was. */
  keyed: boolean;
  /**
   * Tried with the answers of both sends lost as well, in these ways; `reread` is the read that
   * shows what the service holds, held until the screen has told the write unconfirmed.
   */
  bothLost?: { losses: Loss[]; reread?: { pattern: string; method: string } };
}

async function signedIn(context: BrowserContext) {
  const { email, tokens } = await newLearner();
  const call = (method: string, path: string, body?: unknown) => callService(SERVICE_URL, method, path, body, tokens.access_token);
  await storeSession(context, tokens);
  await deviceOnline(context);
  await withoutTours(context);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  return { email, call };
}

type Call = (method: string, path: string, body?: unknown) => Promise<{ status: number; json: any }>;

const preferenceOf = async (call: Call, field: string) => (await call('GET', '/v1/preferences')).json.data[field] as unknown;

/** The inbox of a new learner, with the stand-in's two unread notifications. */
async function openInbox(page: Page) {
  await page.goto('/(protected)/profile');
  await page.getByRole('button', { name: 'Avatar and notifications' }).click();
  const inbox = page.getByTestId('notification-inbox');
  const unread = inbox.locator('[data-testid="notification-row"][data-unread="true"]');
  await expect(unread).toHaveCount(2);
  return { inbox, unread, markAll: inbox.getByRole('button', { name: 'Mark all as read' }) };
}

const unreadCount = async (call: Call) => (await call('GET', '/v1/notifications')).json.data.unreadCount as number;

const RENDERINGS = ['Good luck!', 'Break a leg!'];
// Where the pointer presses a card behind the front one: the strip that shows its title.
const BEHIND_CARD_STRIP = { x: 40, y: 14 };

/** A new learner with one phrase of two renderings, the first chosen; its id and the choice the service holds. */
async function learnerWithPhrase(context: BrowserContext) {
  const { call } = await signedIn(context);
  const renderings = RENDERINGS.map((text) => ({ text, kind: 'fixed', register: 'informal', literalness: 'idiom_equivalent' }));
  const saved = await call('POST', '/v1/user-phrases', { sourceText: 'Viel Glück!', function: 'wishing luck', renderings });
  expect(saved.status).toBe(201);
  const id = saved.json.data.id as string;
  return { id, selected: async () => (await call('GET', `/v1/user-phrases/${id}`)).json.data.selectedIndex as number };
}

/** The phrase's deck with its alternatives in front: choosing the one listed learns the second rendering. */
async function alternativesInFront(deck: Locator) {
  await deck.getByRole('button', { name: 'Alternatives' }).click({ position: BEHIND_CARD_STRIP });
  await expect(deck).toHaveAttribute('data-front', 'alternatives');
  const alternatives = deck.getByTestId('alternative-row');
  await expect(alternatives).toHaveText([new RegExp(RENDERINGS[1]!)]);
  return {
    choose: () => alternatives.getByRole('button', { name: 'LEARN THIS ONE' }).click(),
    // Chosen, the second rendering leaves the alternatives and the first takes its place.
    shows: () => expect(alternatives).toHaveText([new RegExp(RENDERINGS[0]!)]),
  };
}

/** The phrase's deck: in the pane beside the phrasebook, or on its own screen at a phone's width. */
async function openPhraseDeck(page: Page, id: string, where: 'pane' | 'phone screen'): Promise<Locator> {
  if (where === 'phone screen') {
    await page.setViewportSize({ width: 390, height: 844 });
    await page.goto(`/phrase/${id}`);
    return page.getByTestId('phrase-screen').getByTestId('phrase-deck');
  }
  await page.goto('/vocabularys?deck=phrases');
  await page.getByTestId('phrase-row').filter({ hasText: 'Viel Glück!' }).click();
  return page.getByTestId('phrase-detail-pane').getByTestId('phrase-deck');
}

const UNCONFIRMED = "We couldn't confirm this: the answer didn't reach us, so it may already be done. Try again to find out.";
const THEME_UNCONFIRMED = "We couldn't confirm your theme was saved. It's applied here, and we'll send it again.";

const LOST_WRITES: LostWrite[] = [
  {
    name: 'a theme chosen',
    pattern: '**/v1/preferences',
    method: 'PATCH',
    carries: 'colorPalette',
    keyed: false,
    falseFailures: /Couldn't save your theme|couldn't confirm/,
    bothLost: { losses: ['gateway 504', 'dropped', 'stalled'], reread: { pattern: '**/v1/preferences', method: 'GET' } },
    async open(context, page) {
      const { call } = await signedIn(context);
      await page.goto('/(protected)/profile?sheet=theme');
      await expect(page.getByTestId('theme-sheet')).toBeVisible();
      const notice = page.getByTestId('theme-save-failed');
      return {
        act: () => page.getByTestId('palette-alpine').click(),
        effect: () => preferenceOf(call, 'colorPalette'),
        expected: 'alpine',
        told: async () => {
          await expect(notice).toHaveText(THEME_UNCONFIRMED);
          await expect(page.getByText("Couldn't save your theme")).toHaveCount(0);
        },
        settled: async () => {
          await expect(notice).toHaveCount(0);
          await expect(page.getByTestId('palette-alpine').getByTestId('palette-selected')).toBeVisible();
        },
      };
    },
  },
  {
    name: 'the app language chosen',
    pattern: '**/v1/preferences',
    method: 'PATCH',
    carries: 'appLanguage',
    keyed: false,
    falseFailures: /Couldn't save your choice|konnte/i,
    bothLost: { losses: ['gateway 504'], reread: { pattern: '**/v1/preferences', method: 'GET' } },
    async open(context, page) {
      const { call } = await signedIn(context);
      await page.goto('/(protected)/profile?sheet=appLanguage');
      const sheet = page.getByTestId('app-language-sheet');
      await expect(sheet).toBeVisible();
      const italian = sheet.getByRole('radio', { name: 'Italiano', exact: true });
      return {
        act: () => italian.click(),
        effect: () => preferenceOf(call, 'appLanguage'),
        expected: 'it',
        told: () => expect(sheet.getByRole('alert')).toHaveText(UNCONFIRMED),
        // Read again, the service holds the language: the notice ends, and the app speaks it.
        settled: async () => {
          await expect(sheet.getByRole('alert')).toHaveCount(0);
          await expect(italian).toHaveAttribute('aria-checked', 'true');
          await expect(page.locator('html')).toHaveAttribute('lang', 'it');
        },
      };
    },
  },
  {
    name: 'every notification marked read',
    pattern: '**/v1/notifications/read',
    method: 'PATCH',
    keyed: false,
    falseFailures: /couldn't confirm/,
    bothLost: { losses: ['gateway 504', 'dropped'], reread: { pattern: '**/v1/notifications', method: 'GET' } },
    async open(context, page) {
      const { call } = await signedIn(context);
      const { inbox, unread, markAll } = await openInbox(page);
      const notice = inbox.getByTestId('mark-read-unconfirmed');
      return {
        act: () => markAll.click(),
        effect: () => unreadCount(call),
        expected: 0,
        shows: async () => {
          await expect(unread).toHaveCount(0);
          await expect(markAll).toHaveCount(0);
        },
        told: () => expect(notice).toHaveText(UNCONFIRMED),
        settled: async () => {
          await expect(unread).toHaveCount(0);
          await expect(notice).toHaveCount(0);
        },
      };
    },
  },
  {
    name: 'a notification opened',
    pattern: '**/v1/notifications/read',
    method: 'PATCH',
    keyed: false,
    falseFailures: /couldn't confirm/,
    async open(context, page) {
      const { call } = await signedIn(context);
      const { inbox } = await openInbox(page);
      const captured = () => page.getByTestId('notification-row').filter({ hasText: 'words from' });
      return {
        act: async () => {
          await captured().click();
          await expect(page).toHaveURL(/\/vocabularys/);
        },
        effect: async () => ((await call('GET', '/v1/notifications')).json.data.notifications as Array<{ id: string; readAt: string | null }>).filter((note) => note.readAt === null).map((note) => note.id),
        expected: ['note-1'],
        // Back in the inbox, without a reload: the row reads as read.
        shows: async () => {
          await page.goBack();
          await page.getByRole('button', { name: 'Avatar and notifications' }).click();
          await expect(inbox).toBeVisible();
          await expect(captured()).toHaveAttribute('data-unread', 'false');
        },
      };
    },
  },
  ...(['pane', 'phone screen'] as const).map(
    (where): LostWrite => ({
      name: `the rendering of a phrase chosen (${where})`,
      pattern: '**/v1/user-phrases/*/selection',
      method: 'PATCH',
      keyed: false,
      falseFailures: /couldn't confirm/,
      ...(where === 'pane' ? { bothLost: { losses: ['gateway 504', 'dropped'] as Loss[] } } : {}),
      async open(context, page) {
        const { id, selected } = await learnerWithPhrase(context);
        const deck = await alternativesInFront(await openPhraseDeck(page, id, where));
        return {
          act: deck.choose,
          effect: selected,
          expected: 1,
          shows: deck.shows,
          told: (dialogs) => expect.poll(() => dialogs).toContain(`alert: We couldn't confirm it\n\n${UNCONFIRMED}`),
          // Read again, the deck shows the choice the service holds.
          settled: deck.shows,
        };
      },
    }),
  ),
  {
    name: 'a duel sent',
    pattern: '**/v1/challenges',
    method: 'POST',
    keyed: true,
    falseFailures: /Couldn't create challenge/,
    async open(context, page) {
      const { email, call } = await signedIn(context);
      const created = await callService(SERVICE_URL, 'POST', '/dev/practice/sessions', { email, types: ['Flashcard', 'MultipleChoice'], status: 'Completed' });
      const session = created.json.data.id as string;
      await page.goto('/practices');
      const invite = page.getByTestId('invite-duel');
      await expect(invite).toBeEnabled();
      return {
        act: async () => {
          await invite.click();
          await expect(page.getByTestId('duel-row')).toHaveCount(1);
        },
        effect: async () => (await call('GET', `/v1/challenges/by-session/${session}`)).status,
        expected: 200,
      };
    },
  },
];

for (const [loss, label] of LOSSES) {
  test.describe(`${label} after the service acted, on the writes that set or make one thing`, () => {
    for (const write of LOST_WRITES) {
      test(`${write.name}: done once, never told as failed`, async ({ context, page }) => {
        const dialogs = dialogsOf(page);
        const { act, effect, expected, shows } = await write.open(context, page);
        const keys = await loseFirstAnswer(page, write.pattern, write.method, loss, { carrying: write.carries });
        await act();
        // The lost answer was followed by one more send of the same write, and the service kept it once.
        await expect.poll(() => keys.length).toBe(2);
        await expect.poll(effect).toEqual(expected);
        await shows?.();
        expect(new Set(keys).size).toBe(1);
        if (write.keyed) expect(keys[0]).not.toBe('');
        await expect(page.getByText(write.falseFailures)).toHaveCount(0);
        expect(dialogs.filter((text) => write.falseFailures.test(text) || text.includes('Something went wrong'))).toEqual([]);
      });
    }
  });
}

test.describe('a write whose second send is lost too', () => {
  for (const write of LOST_WRITES) {
    for (const loss of write.bothLost?.losses ?? []) {
      test(`${write.name}: told it could not be confirmed, never that it failed, then what the service holds (${loss})`, async ({ context, page }) => {
        if (loss === 'stalled') await shortDeadline(context);
        const dialogs = dialogsOf(page);
        const { act, effect, expected, told, settled } = await write.open(context, page);
        if (!told || !settled) throw new Error(`${write.name} does not say what its screen tells`);
        const reread = write.bothLost?.reread;
        const held = reread ? await holdAnswers(page, reread.pattern, reread.method) : undefined;
        const keys = await loseFirstAnswer(page, write.pattern, write.method, loss, { times: 2, carrying: write.carries });
        await act();
        await told(dialogs);
        // A press waits one deadline: a send that stalled through it leaves no time to send again.
        expect(keys).toHaveLength(loss === 'stalled' ? 1 : 2);
        expect(new Set(keys).size).toBe(1);
        expect(await effect()).toEqual(expected);
        held?.release();
        await settled();
        expect(dialogs.filter((text) => /Couldn't save|Something went wrong/.test(text))).toEqual([]);
      });
    }
  }

  test('a theme the service never got: the sheet says it could not confirm until the retry stores it', async ({ context, page }) => {
    const { call } = await signedIn(context);
    await page.goto('/(protected)/profile?sheet=theme');
    await expect(page.getByTestId('theme-sheet')).toBeVisible();
    const reread = await holdAnswers(page, '**/v1/preferences', 'GET');
    const keys = await loseFirstAnswer(page, '**/v1/preferences', 'PATCH', 'dropped', { times: 2, reach: 'nowhere', carrying: 'colorPalette' });
    const notice = page.getByTestId('theme-save-failed');

    await page.getByTestId('palette-terra').click();
    await expect(notice).toHaveText(THEME_UNCONFIRMED);
    // The service read again holds the older palette: the choice is still pending, and so is the notice.
    const readAgain = page.waitForResponse((response) => response.request().method() === 'GET' && response.url().endsWith('/v1/preferences'));
    reread.release();
    await readAgain;
    expect(await preferenceOf(call, 'colorPalette')).not.toBe('terra');
    await expect(notice).toHaveText(THEME_UNCONFIRMED);
    // The network comes back: the pending choice goes out once more, is stored, and the notice ends.
    await page.evaluate(() => window.dispatchEvent(new Event('online')));
    await expect.poll(() => preferenceOf(call, 'colorPalette')).toBe('terra');
    await expect(notice).toHaveCount(0);
    expect(keys).toHaveLength(3);
    await expect(page.getByTestId('palette-terra').getByTestId('palette-selected')).toBeVisible();
  });
});
