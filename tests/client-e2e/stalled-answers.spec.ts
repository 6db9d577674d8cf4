// Answers that stall, in Chromium against the stand-in: the word list, the capture panel's save
// and its analysis stream each end in their error state or in the offline queue once the time
// limit passes, and recover when the service answers again. The limits are shortened for the
// page (a hang is what they catch); a stall is a request held by the browser's interception
// (nothing arrives) or one the stand-in carries out and whose answer it withholds after the
// headers.
import { randomBytes } from 'node:crypto';
import { expect, test, type BrowserContext, type Page, type Route } from '@playwright/test';
import { callService } from '../../dev-service/test/support/call';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { newLearner } from './fixtures/board-learner';
import { analysisComplete } from './fixtures/capture-panel';
import { addFakeDesktopHost } from './fixtures/desktop-host-page';
import { deviceOnline } from './fixtures/device-online';
import { queuedEntries, queuedCount } from './fixtures/offline-queue';
import { noteFailureDrawn, runOutOneDeadline, stallDeadlines, toldAfterOneDeadline } from './fixtures/one-deadline';
import { ISSUER, SERVICE_URL, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';

const TIME_LIMITS_KEY = '@quillo/network-time-limits';
// Short enough that a test sees the limit pass, long enough that a busy machine's own
// answers from the stand-in come well within it.
const LIMITS = { requestDeadlineMs: 5_000, streamIdleMs: 5_000 };
const STALLED_TEXT = 'Quillo is taking too long to answer. Please try again.';

type Stall = 'before-headers' | 'after-headers';

let tokens: TokenAnswer;

test.beforeAll(async () => {
  tokens = await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' });
});

async function shortenLimits(context: BrowserContext): Promise<void> {
  await deviceOnline(context);
  await context.addInitScript(
    ({ key, limits }) => localStorage.setItem(key, JSON.stringify(limits)),
    { key: TIME_LIMITS_KEY, limits: LIMITS },
  );
}

/** Holds the request (nothing ever arrives) or has the stand-in withhold its answer after the headers. */
function stall(how: Stall): (route: Route) => Promise<void> | void {
  if (how === 'before-headers') return () => undefined;
  return (route) => route.continue({ headers: { ...route.request().headers(), 'x-stand-in-withhold': how } });
}

/** A made-up word, so that each test counts only its own saves in the shared store. */
function freshWord(): string {
  return `zy${[...randomBytes(8)].map((byte) => String.fromCharCode(97 + (byte % 26))).join('')}`;
}

async function savedCount(lemma: string): Promise<number> {
  const response = await fetch(`${SERVICE_URL}/v1/user-vocabularies?vocabularyId=voc-${lemma}&limit=100`, {
    headers: { authorization: `Bearer ${tokens.access_token}` },
  });
  return ((await response.json()) as { pagination: { total: number } }).pagination.total;
}

test.describe('a word list whose answer stalls', () => {
  for (const how of ['before-headers', 'after-headers'] as const) {
    test(`(${how}) shows that the service took too long, and the list once the service answers again`, async ({ page, context }) => {
      await storeSession(context, tokens);
      await withoutTours(page);
      await shortenLimits(context);
      await page.route('**/v1/user-vocabularies?*', stall(how));
      await page.goto('/vocabularys');
      await expect(page.getByText(STALLED_TEXT)).toBeVisible();
      await page.unroute('**/v1/user-vocabularies?*');
      // No press needed: a screen whose load failed tries again by itself.
      await expect(page.locator('[data-row-id]').first()).toBeVisible();
      await expect(page.getByText(STALLED_TEXT)).toHaveCount(0);
    });
  }
});

test.describe('the capture panel', () => {
  const panel = (page: Page) => page.getByTestId('capture-panel');

  async function openPanel(page: Page, context: BrowserContext, text: string): Promise<void> {
    await storeSession(context, tokens);
    await shortenLimits(context);
    await addFakeDesktopHost(page, {
      label: 'capture',
      answers: { take_pending_capture: { text, sourceUrl: null }, hide_capture_panel: true },
    });
    await page.goto('/capture');
    await expect(panel(page)).toBeVisible();
  }

  async function pressLookUp(page: Page, word: string): Promise<void> {
    await panel(page).getByRole('button', { name: word, exact: true }).click();
    const lookUp = panel(page).getByRole('button', { name: 'LOOK UP' });
    // It pulses once usable, so it never holds still for the click's stability wait.
    await expect(lookUp).toBeEnabled();
    await lookUp.click({ force: true });
  }

  for (const how of ['before-headers', 'after-headers'] as const) {
    test(`a save whose answer stalls (${how}) is queued with its key and stored once when replayed`, async ({ page, context }) => {
      const word = freshWord();
      await openPanel(page, context, `Her ${word} was impossible to ignore.`);
      await pressLookUp(page, word);
      await expect(panel(page).getByRole('heading', { name: word })).toBeVisible();
      await expect(panel(page)).toContainText('as it is used in this text');
      await analysisComplete(panel(page));

      const keys: string[] = [];
      await page.route('**/v1/vocabularies', (route) => {
        keys.push(route.request().headers()['idempotency-key'] ?? '');
        // The stand-in stores the word in either case; only its answer is lost on the way.
        return route.continue({ headers: { ...route.request().headers(), 'x-stand-in-withhold': how } });
      });
      await panel(page).getByRole('button', { name: 'SAVE TO QUILLO' }).click();
      await expect(panel(page).getByRole('button', { name: /PENDING SYNC/ })).toBeVisible();
      // The device is online: the save went out and its outcome is unknown, not waiting for a network.
      await expect(panel(page)).toContainText("We couldn't confirm this save. The word is kept on this device and will sync automatically.");
      expect(await savedCount(word)).toBe(1);
      const [entry] = (await queuedEntries(page, 'pending-vocabularies')) as Array<{ id: string }>;
      expect(entry?.id).toBe(keys[0]);

      // Back online, the replay carries the same key: the service answers the first save again.
      await page.unroute('**/v1/vocabularies');
      const replays: string[] = [];
      page.on('request', (request) => {
        if (request.url().endsWith('/v1/vocabularies') && request.method() === 'POST') replays.push(request.headers()['idempotency-key'] ?? '');
      });
      await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
      await expect.poll(() => queuedCount(page, 'pending-vocabularies')).toBe(0);
      expect(replays).toEqual([keys[0]]);
      expect(await savedCount(word)).toBe(1);
    });
  }

  test('a stream that stalls after a partial, its plain fallback stalling too, says the lookup failed beside the partial; SAVE stores only the complete answer', async ({ page, context }) => {
    const word = freshWord();
    await openPanel(page, context, `The ${word} crossed the bay at dawn.`);
    // The stand-in's "~stall" word sends the partial frames and then nothing, the connection held open.
    await page.route('**/v1/lexicons/analyze/stream', (route) => {
      const body = JSON.parse(route.request().postData() ?? '{}') as Record<string, unknown>;
      return route.continue({ postData: JSON.stringify({ ...body, word: '~stall' }) });
    });
    await page.route('**/v1/lexicons/analyze', stall('before-headers'));
    const saves: string[] = [];
    page.on('request', (request) => {
      if (request.method() === 'POST' && new URL(request.url()).pathname === '/v1/vocabularies') saves.push(request.url());
    });
    await pressLookUp(page, word);
    // The partial analysis shows while the stream waits; past the limits the panel says the
    // lookup failed, beside the partial, and offers to look it up again.
    await expect(panel(page).getByRole('heading', { name: word })).toBeVisible();
    await expect(panel(page)).toContainText(STALLED_TEXT);
    const save = panel(page).getByRole('button', { name: 'SAVE TO QUILLO' });
    await expect(save).toHaveAttribute('aria-disabled', 'true');
    await save.click({ force: true });
    // What the press would have sent goes out at once; the retry below waits long past it.
    expect(saves).toEqual([]);

    await page.unroute('**/v1/lexicons/analyze/stream');
    await page.unroute('**/v1/lexicons/analyze');
    await panel(page).getByRole('button', { name: 'TRY AGAIN' }).click();
    await expect(panel(page)).toContainText('as it is used in this text');
    await expect(panel(page)).not.toContainText(STALLED_TEXT);
    expect(saves).toEqual([]);
    await expect(save).toHaveAttribute('aria-disabled', 'false');
    // SAVE is pressable once a part shows, but acts only on the whole analysis.
    await analysisComplete(panel(page));
    await save.click({ force: true });
    await expect(panel(page).getByRole('button', { name: 'SAVED TO QUILLO' })).toBeVisible();
    await expect.poll(() => savedCount(word)).toBe(1);
    expect(saves).toHaveLength(1);
  });
});

test('the share screen tells a lookup that failed after a partial beside it, with SAVE off until the complete answer', async ({ page, context }) => {
  await storeSession(context, tokens);
  await withoutTours(page);
  await shortenLimits(context);
  await page.route('**/v1/lexicons/analyze/stream', (route) => {
    const body = JSON.parse(route.request().postData() ?? '{}') as Record<string, unknown>;
    return route.continue({ postData: JSON.stringify({ ...body, word: '~stall' }) });
  });
  await page.route('**/v1/lexicons/analyze', stall('before-headers'));
  await page.goto(`/share?${new URLSearchParams({ text: 'A persistent rumour spread quickly.' }).toString()}`);
  const modal = page.getByRole('dialog');
  const lookUp = modal.getByRole('button', { name: 'LOOK UP' });
  await expect(lookUp).toBeEnabled();
  // By keyboard: the button pulses while it waits, and a pointer aimed at it can miss.
  await lookUp.press('Enter');
  await expect(modal.getByTestId('lookup-failed')).toContainText(STALLED_TEXT);
  await expect(modal.getByRole('button', { name: /^SAVE TO/ })).toBeDisabled();

  await page.unroute('**/v1/lexicons/analyze/stream');
  await page.unroute('**/v1/lexicons/analyze');
  // The page's own look-up button offers the retry.
  await modal.getByRole('button', { name: 'TRY AGAIN' }).press('Enter');
  // The complete answer of the word itself, no longer the stalled stand-in's partial.
  await expect(modal).not.toContainText('~stall');
  await expect(modal.getByTestId('lookup-failed')).toHaveCount(0);
  await expect(modal.getByRole('button', { name: /^SAVE TO/ })).toBeEnabled();
});

test('pairing: Connect on a stalled service ends within the one deadline of the press, asking to try again', async ({ page, context }) => {
  const { tokens: learner } = await newLearner({ words: 1 });
  const code = (await callService(SERVICE_URL, 'POST', '/dev/pairings', { label: `Stalled ${randomBytes(3).toString('hex')}` })).json.code as string;
  await storeSession(context, learner);
  await withoutTours(page);
  await stallDeadlines(page);
  await noteFailureDrawn(page, '[data-testid="pairing-retry"]');
  await page.clock.install();
  // The claim, and every send of it, is held: nothing ever comes back.
  const claims: string[] = [];
  await page.route('**/v1/capture-keys/pairings/*/claim', (route) => void claims.push(route.request().method()));
  await page.goto(`/pair/${code}`);
  await page.getByTestId('pairing-connect').click();
  await expect(page.getByText('Connecting your browser…')).toBeVisible();
  await expect.poll(() => claims.length).toBe(1);
  const before = await runOutOneDeadline(page);
  await expect(page.getByTestId('pairing-retry')).toBeVisible();
  await expect(page.getByText("Connecting didn't finish")).toBeVisible();
  await toldAfterOneDeadline(page, before, 'pairing');
});
