// Writes whose answer is lost on the way back, in Chromium against the stand-in: a proxy (the
// browser's request interception) passes the write on to the stand-in, which carries it out,
// and then drops the connection or answers a gateway's 504 in its place. Whatever the screen
// then asks the learner to do is done; in the end the service holds the write exactly once and
// what the screen says is true.
import { randomBytes } from 'node:crypto';
import { expect, test, type BrowserContext, type Page, type Route } from '@playwright/test';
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

type Loss = 'dropped' | 'gateway 504';
const LOSSES: Array<[Loss, string]> = [
  ['dropped', 'a connection dropped'],
  ['gateway 504', "a gateway's 504"],
];

/**
 * Loses the answers to the first `times` `method` requests that match `pattern`: the stand-in
 * gets each request and carries it out, the page gets a cut connection or a 504 page. Answers
 * the keys of every such request, in the order sent.
 */
async function loseFirstAnswer(page: Page, pattern: string | RegExp, method: string, loss: Loss, times = 1): Promise<string[]> {
  const keys: string[] = [];
  let lost = 0;
  await page.route(pattern, async (route: Route) => {
    const request = route.request();
    if (request.method() !== method) return route.fallback();
    keys.push(request.headers()['idempotency-key'] ?? '');
    if (lost >= times) return route.fallback();
    lost += 1;
    const carriedOut = await route.fetch();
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
      const marked = await callService(SERVICE_URL, 'PATCH', '/v1/preferences', { completedTours: ['lost-answer-mark'] }, tokens.access_token);
      expect(marked.status).toBe(200);
      const dialogs = await signedInPage(context, page, tokens);
      const keys = await loseFirstAnswer(page, '**/v1/account', 'DELETE', loss);

      await deleteAccountOnScreen(page);

      // The service deleted the account (its data starts afresh), and no dialog said otherwise.
      const afterwards = await callService(SERVICE_URL, 'GET', '/v1/preferences', undefined, tokens.access_token);
      expect(afterwards.json.data.completedTours ?? []).not.toContain('lost-answer-mark');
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
    const keys = await loseFirstAnswer(page, '**/v1/account', 'DELETE', 'gateway 504', 2);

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
      const keys = await loseFirstAnswer(page, '**/v1/vocabularies', 'POST', 'dropped', 2);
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
    await loseFirstAnswer(page, `**/v1/user-vocabularies/${id}`, 'GET', 'dropped');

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
interface LostWrite {
  name: string;
  pattern: string | RegExp;
  method: string;
  /** Signs a learner in and opens the screen; answers what the write must leave on the service. */
  open: (context: BrowserContext, page: Page) => Promise<{ act: () => Promise<void>; effect: () => Promise<unknown>; expected: unknown }>;
  /** Texts that would tell the learner the write failed. */
  falseFailures: RegExp;
  /** Writes that create carry a key; a PATCH is sent again as it was. */
  keyed: boolean;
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

const preferenceOf = async (call: (method: string, path: string) => Promise<{ json: any }>, field: string) =>
  (await call('GET', '/v1/preferences')).json.data[field] as unknown;

const LOST_WRITES: LostWrite[] = [
  {
    name: 'a theme chosen',
    pattern: '**/v1/preferences',
    method: 'PATCH',
    keyed: false,
    falseFailures: /Couldn't save your theme/,
    async open(context, page) {
      const { call } = await signedIn(context);
      await page.goto('/(protected)/profile?sheet=theme');
      await expect(page.getByTestId('theme-sheet')).toBeVisible();
      return {
        act: () => page.getByTestId('palette-alpine').click(),
        effect: () => preferenceOf(call, 'colorPalette'),
        expected: 'alpine',
      };
    },
  },
  {
    name: 'the app language chosen',
    pattern: '**/v1/preferences',
    method: 'PATCH',
    keyed: false,
    falseFailures: /Couldn't save your choice|konnte/i,
    async open(context, page) {
      const { call } = await signedIn(context);
      await page.goto('/(protected)/profile?sheet=appLanguage');
      const sheet = page.getByTestId('app-language-sheet');
      await expect(sheet).toBeVisible();
      return {
        act: () => sheet.getByRole('radio', { name: 'Italiano', exact: true }).click(),
        effect: () => preferenceOf(call, 'appLanguage'),
        expected: 'it',
      };
    },
  },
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
        const { act, effect, expected } = await write.open(context, page);
        const keys = await loseFirstAnswer(page, write.pattern, write.method, loss);
        await act();
        // The lost answer was followed by one more send of the same write, and the service kept it once.
        await expect.poll(() => keys.length).toBe(2);
        await expect.poll(effect).toEqual(expected);
        expect(new Set(keys).size).toBe(1);
        if (write.keyed) expect(keys[0]).not.toBe('');
        await expect(page.getByText(write.falseFailures)).toHaveCount(0);
        expect(dialogs.filter((text) => write.falseFailures.test(text) || text.includes('Something went wrong'))).toEqual([]);
      });
    }
  });
}

test.describe('a write whose second send is lost too', () => {
  test('the app language: the sheet says it could not confirm the choice, never that it failed', async ({ context, page }) => {
    const { call } = await signedIn(context);
    await page.goto('/(protected)/profile?sheet=appLanguage');
    const sheet = page.getByTestId('app-language-sheet');
    await expect(sheet).toBeVisible();
    const keys = await loseFirstAnswer(page, '**/v1/preferences', 'PATCH', 'gateway 504', 2);
    await sheet.getByRole('radio', { name: 'Italiano', exact: true }).click();
    await expect(sheet.getByRole('alert')).toHaveText(
      "We couldn't confirm this: the answer didn't reach us, so it may already be done. Try again to find out.",
    );
    expect(keys).toHaveLength(2);
    expect(await preferenceOf(call, 'appLanguage')).toBe('it');
  });

});
