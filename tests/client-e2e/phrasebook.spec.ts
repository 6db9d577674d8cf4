// The phrases segment and a phrase's detail in Chromium against the stand-in service: the
// segment inside the vocabulary tab of the built client, the phrase screen through its own route.
import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import { callService } from '../../dev-service/test/support/call';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { newLearner } from './fixtures/board-learner';
import { savePhrases } from './fixtures/phrase-book';
import { storeSession } from './fixtures/session';

const SERVICE_URL = process.env.QUILLO_SERVICE_URL ?? 'http://127.0.0.1:8787';
const SEGMENT = '/vocabularys?deck=phrases';

let tokens: TokenAnswer;

test.beforeAll(async () => {
  tokens = await login({ issuer: `${SERVICE_URL}/realms/quillo`, email: 'ada@quillo.test', password: 'quillo-test' });
});

async function signIn(context: BrowserContext): Promise<void> {
  await context.addInitScript((session) => {
    localStorage.setItem('quillo_access_token', session.access_token);
    if (session.refresh_token) localStorage.setItem('quillo_refresh_token', session.refresh_token);
  }, tokens);
}

async function api(method: string, path: string, body?: unknown) {
  const response = await fetch(`${SERVICE_URL}${path}`, {
    method,
    headers: { authorization: `Bearer ${tokens.access_token}`, ...(body ? { 'content-type': 'application/json' } : {}) },
    body: body ? JSON.stringify(body) : undefined,
  });
  return response.status === 204 ? null : ((await response.json()) as { data: any });
}

/** A card behind the front one shows only its top strip. */
const BEHIND_CARD_STRIP = { x: 40, y: 14 };

const field = (page: Page) => page.getByRole('textbox', { name: 'Search your book, or ask something new' });

test.describe('phrases segment', () => {
  test.use({ viewport: { width: 1280, height: 832 } });

  test.beforeEach(async ({ context }) => {
    await signIn(context);
  });

  test('asks for a new phrase, shows the renderings as they stream in, and keeps one', async ({ page }) => {
    const text = `Wie spät ist es ${Date.now() % 100000}`;
    await page.goto(SEGMENT);
    await expect(page.getByTestId('phrase-row').first()).toBeVisible();
    await field(page).fill('W');
    await expect(page.getByRole('button', { name: 'Search your book' })).toBeDisabled();
    await field(page).fill(text);
    const ask = page.getByRole('button', { name: 'Ask for this one' });
    await expect(ask).toBeEnabled();
    await expect(page.getByText('Not in your book yet')).toBeVisible();
    // Record every number of cards shown, to see them arrive one by one.
    await page.evaluate(() => {
      const seen: number[] = [];
      (window as unknown as { __CARD_COUNTS__: number[] }).__CARD_COUNTS__ = seen;
      new MutationObserver(() => {
        const count = document.querySelectorAll('[data-testid="rendering-card"]').length;
        if (seen.at(-1) !== count) seen.push(count);
      }).observe(document.body, { childList: true, subtree: true });
    });
    await ask.click();

    const cards = page.getByTestId('rendering-card');
    await expect(page.getByRole('heading', { name: 'WAYS TO SAY IT' })).toBeVisible();
    await expect(cards).toHaveCount(3);
    const counts = await page.evaluate(() => (window as unknown as { __CARD_COUNTS__: number[] }).__CARD_COUNTS__);
    expect(counts.filter((count) => count > 0)).toEqual([1, 2, 3]);
    await expect(cards.getByRole('button', { name: 'SAVE' })).toHaveCount(3);

    await cards.nth(1).getByRole('button', { name: 'SAVE' }).click();
    await expect(cards.nth(1)).toHaveAttribute('data-selected', 'true');
    await expect(cards.nth(1).getByText('SAVED')).toBeVisible();
    await expect(cards.getByRole('button', { name: 'SAVE' })).toHaveCount(2);

    // The book now holds the text: the button goes back to searching and the list shows the match.
    await expect(page.getByRole('button', { name: 'Search your book' })).toBeDisabled();
    await expect(page.getByTestId('phrase-row')).toHaveCount(1);
    await expect(page.getByTestId('phrase-row')).toContainText(text);

    // One changed character drops the renderings and the saved marks.
    await field(page).fill(`${text}?`);
    await expect(cards).toHaveCount(0);
  });

  test('a text nothing came back for says so; a stream without a body falls back to the plain request', async ({ page }) => {
    await page.goto(SEGMENT);
    await field(page).fill(`~nothing ${Date.now()}`);
    await page.getByRole('button', { name: 'Ask for this one' }).click();
    await expect(page.getByText('Nothing came back. Try saying it another way.')).toBeVisible();

    await field(page).fill(`Guten Morgen ~no-body ${Date.now()}`);
    await page.getByRole('button', { name: 'Ask for this one' }).click();
    await expect(page.getByTestId('rendering-card')).toHaveCount(3);
  });

  test('opens a phrase in the pane: deck, logbook, another rendering chosen, share link copied', async ({ page, context }) => {
    test.slow();
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await page.goto(SEGMENT);
    await page.getByTestId('phrase-row').filter({ hasText: 'Ich drücke dir die Daumen' }).click();
    const pane = page.getByTestId('phrase-detail-pane');
    await expect(pane.getByTestId('phrase-source')).toHaveText('Ich drücke dir die Daumen');
    const deck = pane.getByTestId('phrase-deck');
    await expect(deck).toHaveAttribute('data-front', 'howToSay');
    await expect(deck.getByTestId('deck-front')).toContainText("I'll keep my fingers crossed for you.");

    // A mouse drag up that starts on the logbook behind steps to the next card (cyclically the
    // alternatives) and is not also a press on the logbook.
    const strip = await deck.getByRole('button', { name: 'LOGBOOK' }).boundingBox();
    if (!strip) throw new Error('logbook card not laid out');
    await page.mouse.move(strip.x + BEHIND_CARD_STRIP.x, strip.y + BEHIND_CARD_STRIP.y);
    await page.mouse.down();
    await page.mouse.move(strip.x + BEHIND_CARD_STRIP.x, strip.y + BEHIND_CARD_STRIP.y - 40, { steps: 8 });
    await page.mouse.up();
    await expect(deck).toHaveAttribute('data-front', 'alternatives');
    await deck.getByRole('button', { name: 'How to say it' }).click({ position: BEHIND_CARD_STRIP });
    await expect(deck).toHaveAttribute('data-front', 'howToSay');

    await deck.getByRole('button', { name: 'LOGBOOK' }).click({ position: BEHIND_CARD_STRIP });
    await expect(deck).toHaveAttribute('data-front', 'logbook');
    await expect(deck.getByText('3 reviews · 1 missed · box 2')).toBeVisible();
    const bars = deck.getByTestId('log-bar');
    await expect(bars).toHaveCount(3);
    // Stabilities 2.5, 10 (missed) and 6: a quarter of the area, the missed one capped at 0.34.
    const heights = await bars.evaluateAll((elements) => elements.map((element) => element.getBoundingClientRect().height));
    expect(heights.map((height) => Math.round(height))).toEqual([14, 19, 34]);

    await deck.getByRole('button', { name: 'Alternatives' }).click({ position: BEHIND_CARD_STRIP });
    await expect(deck.getByTestId('alternative-row')).toHaveCount(2);
    await expect(deck.getByText('YOU SAVED 3')).toBeVisible();
    // A revealed meaning stays revealed while another card is in front.
    const breakALeg = deck.getByTestId('alternative-row').filter({ hasText: 'Break a leg!' });
    await breakALeg.getByRole('button', { name: 'Show what it means' }).click();
    await expect(breakALeg.getByRole('button', { name: 'Hide the meaning again' })).toHaveAttribute('aria-expanded', 'true');
    await deck.getByRole('button', { name: 'LOGBOOK' }).click({ position: BEHIND_CARD_STRIP });
    await expect(deck).toHaveAttribute('data-front', 'logbook');
    await deck.getByRole('button', { name: 'Alternatives' }).click({ position: BEHIND_CARD_STRIP });
    await expect(breakALeg.getByRole('button', { name: 'Hide the meaning again' })).toHaveAttribute('aria-expanded', 'true');
    await expect(deck.getByTestId('alternative-row').filter({ hasNotText: 'Break a leg!' }).getByRole('button', { name: 'Show what it means' })).toHaveAttribute('aria-expanded', 'false');
    await deck.getByTestId('alternative-row').filter({ hasText: 'Break a leg!' }).getByRole('button', { name: 'LEARN THIS ONE' }).click();
    await deck.getByRole('button', { name: 'How to say it' }).click({ position: BEHIND_CARD_STRIP });
    await expect(deck.getByTestId('deck-front')).toContainText('Break a leg!');
    await deck.getByRole('button', { name: 'Alternatives' }).click({ position: BEHIND_CARD_STRIP });
    await expect(deck.getByTestId('alternative-row').filter({ hasText: "I'll keep my fingers crossed" })).toHaveCount(1);
    await api('PATCH', '/v1/user-phrases/up-001/selection', { selectedIndex: 0 });

    // The notice is accepted as it opens: a click that raised a modal alert can wait for it to close.
    const notice = new Promise<string>((resolve) => {
      page.once('dialog', (dialog) => {
        resolve(dialog.message());
        void dialog.accept();
      });
    });
    await pane.getByRole('button', { name: 'Share' }).click();
    expect(await notice).toContain('Share link copied to clipboard');
    expect(await page.evaluate(() => navigator.clipboard.readText())).toMatch(/^https?:\/\/.+\/s\//);
  });

  test('a row swiped left offers removal, which asks first', async ({ page }) => {
    const saved = await api('POST', '/v1/user-phrases', {
      sourceText: `Zum Löschen ${Date.now()}`,
      function: 'test',
      renderings: [{ text: 'To be removed', kind: 'fixed', register: 'neutral', literalness: 'literal' }],
    });
    await page.goto(SEGMENT);
    const row = page.getByTestId('phrase-row').filter({ hasText: saved?.data.sourceText });
    await expect(row).toBeVisible();
    // The opening splash lies over a fresh page until it has played, and a press on it only
    // dismisses it: the gesture starts once the row stands in view and takes presses itself.
    await row.scrollIntoViewIfNeeded();
    await row.hover({ trial: true });
    const box = await row.boundingBox();
    if (!box) throw new Error('row not laid out');
    await page.mouse.move(box.x + box.width - 20, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width - 80, box.y + box.height / 2, { steps: 5 });
    await page.mouse.move(box.x + box.width - 140, box.y + box.height / 2, { steps: 5 });
    await page.mouse.up();
    page.once('dialog', (dialog) => {
      expect(dialog.message()).toContain('Remove this phrase from your phrasebook?');
      void dialog.accept();
    });
    await page.getByTestId('phrasebook-list').getByRole('button', { name: 'Remove', exact: true }).click();
    await expect(row).toHaveCount(0);
  });
});

test.describe('phrases segment paging', () => {
  test.use({ viewport: { width: 1280, height: 832 } });

  test('a book of 28 phrases and more shows 20, then the rest as its end comes into view; the first spinner stands 24 below the header', async ({ page }) => {
    const learner = (await newLearner({ words: 0 })).tokens;
    await savePhrases(learner.access_token, 28);
    const book = await callService(SERVICE_URL, 'GET', '/v1/user-phrases?limit=1', undefined, learner.access_token);
    const total = (book.json as { pagination: { total: number } }).pagination.total;
    expect(total).toBeGreaterThanOrEqual(28);
    await storeSession(page.context(), learner);
    let release: () => void = () => undefined;
    const held = new Promise<void>((resolve) => {
      release = resolve;
    });
    await page.route('**/v1/user-phrases?*', async (route) => {
      await held;
      await route.fallback();
    });
    await page.goto(SEGMENT);
    const spinner = page.getByTestId('phrasebook-loading');
    await expect(spinner).toBeVisible();
    const gap = await page.evaluate(async () => {
      await document.fonts.ready;
      // Layout offsets: the spinner turns, and a turning box's bounds move.
      const header = document.querySelector<HTMLElement>('[data-testid="phrasebook-header"]');
      const spinner = document.querySelector<HTMLElement>('[data-testid="phrasebook-loading"] [data-spinner]');
      if (!header || !spinner || header.offsetParent !== spinner.offsetParent) return Number.NaN;
      return spinner.offsetTop - (header.offsetTop + header.offsetHeight);
    });
    expect(gap).toBeCloseTo(24, 0);
    release();
    await page.unroute('**/v1/user-phrases?*');

    const rows = page.getByTestId('phrase-row');
    await expect(rows).toHaveCount(20);
    await page.getByTestId('phrasebook-list').evaluate((element) => element.scrollTo({ top: element.scrollHeight }));
    await expect(rows).toHaveCount(total);
  });
});

test.describe('phrases and dialogues insets', () => {
  const segments = [
    ['phrases', 'phrase-row', 'phrasebook-list'],
    ['dialogues', 'dialogue-row', 'dialogues-segment'],
  ] as const;

  async function openSegment(page: Page, segment: 'phrases' | 'dialogues') {
    await page.goto(SEGMENT);
    if (segment === 'dialogues') await page.getByRole('tab', { name: 'TALKS' }).click();
  }

  test('phone: rows keep the page inset at the sides, and the last row ends above the floating tab bar', async ({ page }) => {
    const learner = (await newLearner()).tokens;
    await storeSession(page.context(), learner);
    await page.setViewportSize({ width: 390, height: 844 });
    for (const [segment, rowId, listId] of segments) {
      await openSegment(page, segment);
      const rows = page.getByTestId(rowId);
      await expect(rows.first(), segment).toBeVisible();
      const sides = async () => {
        const boxes = [await rows.first().boundingBox(), ...(segment === 'phrases' ? [await field(page).boundingBox()] : [])];
        return Math.min(...boxes.map((box) => (box ? Math.min(box.x, 390 - box.x - box.width) : -1)));
      };
      await expect.poll(sides, { message: `${segment}: room at the sides` }).toBeGreaterThanOrEqual(12);
      // Scrolled to its end, a list's last row sits as far above the list's bottom as the
      // content runs on below it: that room must reach over the tab bar.
      const list = page.getByTestId(listId);
      const bar = (await page.getByTestId('tab-bar').boundingBox())!;
      const room = (element: Element, rowTestId: string) => {
        const all = element.querySelectorAll(`[data-testid="${rowTestId}"]`);
        const last = all[all.length - 1];
        const content = element.firstElementChild;
        if (!last || !content) return { below: -1, listBottom: 0 };
        return { below: content.getBoundingClientRect().bottom - last.getBoundingClientRect().bottom, listBottom: element.getBoundingClientRect().bottom };
      };
      const { below, listBottom } = await list.evaluate(room, rowId);
      expect(listBottom - below, `${segment}: the last row clear of the tab bar`).toBeLessThanOrEqual(bar.y);
    }
  });

  test('wide: the phrase rows keep clear of the side rail and the deck of the window edge', async ({ page }) => {
    await storeSession(page.context(), (await newLearner()).tokens);
    await page.setViewportSize({ width: 1280, height: 832 });
    await openSegment(page, 'phrases');
    const rail = (await page.getByTestId('side-rail').boundingBox())!;
    const row = page.getByTestId('phrase-row').first();
    await expect(row).toBeVisible();
    // The first row is drawn anew once it is chosen for the pane: while it is, it has no box.
    await expect.poll(async () => ((await row.boundingBox())?.x ?? -Infinity) - (rail.x + rail.width)).toBeGreaterThanOrEqual(12);
    const pane = (await page.getByTestId('phrase-detail-pane').boundingBox())!;
    expect(1280 - (pane.x + pane.width)).toBeGreaterThanOrEqual(12);
  });
});

test.describe('phrase screen', () => {
  test.use({ viewport: { width: 1024, height: 700 } });

  test('shows the phrase with its deck and goes back', async ({ context, page }) => {
    await signIn(context);
    await page.goto('/');
    await page.goto('/phrase/up-002');
    await expect(page.getByTestId('phrase-source')).toHaveText('Das ist nicht mein Bier');
    // One rendering: two cards, how to say it in front.
    const deck = page.getByTestId('phrase-deck');
    await expect(deck).toHaveAttribute('data-front', 'howToSay');
    await expect(deck.getByRole('button', { name: 'Alternatives' })).toHaveCount(0);
    await deck.getByRole('button', { name: 'LOGBOOK' }).click({ position: BEHIND_CARD_STRIP });
    await expect(deck.getByText('No reviews yet — this phrase starts its history the first time you practise it.')).toBeVisible();
    await page.getByRole('button', { name: '← Back' }).click();
    await expect(page).not.toHaveURL(/\/phrase\//);
  });
});
