// An action that takes away the control it was pressed on (a row removed, a card brought forward,
// a button turned off, a panel closed) hands the keyboard on: afterwards the focus is on a control
// the learner can see, showing its ring, and the next Tab goes on from there instead of starting
// again at the top of the page. Keyboard only, in the built client against the stand-in.
import { expect, test, type Locator, type Page } from '@playwright/test';
import { callService } from '../../dev-service/test/support/call';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { newBoardLearner, newLearner } from './fixtures/board-learner';
import { analysisComplete, capturePanel, openCapturePanel } from './fixtures/capture-panel';
import { installFakeSpeech } from './fixtures/fake-speech';
import { RIGHT_OPTION } from './fixtures/practice-answers';
import { expectFocusKept, expectFocusKeptIn, expectFocusOn, expectFocusShown, focused, tabTo } from './fixtures/keyboard';
import { ISSUER, SERVICE_URL, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';

// The wide layout shows a list and what it opened side by side; the phone layout (below 700 px)
// gives a phrase a screen of its own and lays the dialogue's panels over the whole window.
const LAYOUTS = [
  { layout: 'wide', viewport: { width: 1280, height: 832 }, phone: false },
  { layout: 'phone', viewport: { width: 390, height: 844 }, phone: true },
] as const;

test.use({ viewport: LAYOUTS[0].viewport });
// Every test has a learner of its own or only reads a shared one: they spread over the workers
// instead of holding one for the whole file, the longest in the suite.
test.describe.configure({ mode: 'parallel' });

/**
 * After `action` the focus is on a control that shows it (on `on`, a locator or a selector, when
 * given), and the next Tab moves on from there to a neighbour that shows it too (Shift+Tab from
 * the page's last control).
 */
async function expectHandedOn(page: Page, action: string, on?: Locator | string): Promise<void> {
  await expectFocusKept(page, action);
  if (typeof on === 'string') {
    const where = async () => ((await page.evaluate((selector) => Boolean(document.activeElement?.matches(selector)), on)) ? on : (await focused(page)).label);
    await expect.poll(where, { message: `after ${action} the focus is on ${on}` }).toBe(on);
  } else if (on) {
    await expectFocusOn(on, `after ${action} the focus is on ${String(on)}`);
  }
  const from = (await focused(page)).label;
  const last = await page.evaluate(() => {
    const mark = document.activeElement;
    if (!mark) return false;
    mark.setAttribute('data-handed-to', '');
    const stops = [...document.querySelectorAll<HTMLElement>('button, [href], input, select, textarea, [tabindex]')].filter(
      (element) => element.tabIndex >= 0 && !element.matches(':disabled') && element.checkVisibility({ visibilityProperty: true }),
    );
    return !stops.some((element) => mark.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING && !mark.contains(element));
  });
  await page.keyboard.press(last ? 'Shift+Tab' : 'Tab');
  const onward = await page.evaluate((back) => {
    const mark = document.querySelector('[data-handed-to]');
    mark?.removeAttribute('data-handed-to');
    const now = document.activeElement;
    if (!mark || !now || now === document.body || now === mark) return false;
    return Boolean(mark.compareDocumentPosition(now) & (back ? Node.DOCUMENT_POSITION_PRECEDING : Node.DOCUMENT_POSITION_FOLLOWING));
  }, last);
  expect(onward, `after ${action} the next key from ${from} went to ${(await focused(page)).label}`).toBe(true);
  await expectFocusShown(page, `the stop after ${from}`);
}

/** Accepts the next browser dialog (the confirmation or the notice) and gives its message. */
function acceptNextDialog(page: Page): Promise<string> {
  return new Promise((resolve) => {
    page.once('dialog', (dialog) => {
      resolve(dialog.message());
      void dialog.accept();
    });
  });
}

for (const { layout, viewport, phone } of LAYOUTS) {
  test.describe(`phrasebook, ${layout} layout`, () => {
    test.use({ viewport });
    const ALTERNATIVES = ['Break a leg!', 'Good luck!', 'Fingers crossed!'];
    const BOOK = [
      { sourceText: 'Alles in Butter', renderings: [{ text: 'All is well', kind: 'fixed', register: 'neutral', literalness: 'natural_paraphrase' }] },
      { sourceText: 'Da steppt der Bär', renderings: [{ text: 'The place is buzzing', kind: 'fixed', register: 'informal', literalness: 'natural_paraphrase' }] },
      { sourceText: 'Ich verstehe nur Bahnhof', renderings: [{ text: "It's all Greek to me", kind: 'fixed', register: 'informal', literalness: 'idiom_equivalent' }] },
      { sourceText: 'Wie wäre es mit Kaffee', renderings: [{ text: 'How about coffee?', kind: 'frame', register: 'neutral', literalness: 'literal', frame: 'How about ___?' }] },
      { sourceText: 'Könntest du mir helfen', renderings: [{ text: 'Could you help me?', kind: 'frame', register: 'formal', literalness: 'literal', frame: 'Could you ___?' }] },
      {
        sourceText: 'Hals- und Beinbruch',
        renderings: ALTERNATIVES.map((text) => ({ text, kind: 'fixed', register: 'informal', literalness: 'idiom_equivalent', backTranslation: `${text} (de)` })),
      },
    ];

    const rows = (page: Page) => page.getByTestId('phrase-row');
    // Where an opened phrase shows: beside the list, or on a screen of its own.
    const detail = (page: Page) => page.getByTestId(phone ? 'phrase-screen' : 'phrase-detail-pane');
    const deck = (page: Page) => detail(page).getByTestId('phrase-deck');
    const chip = (page: Page, name: string) => page.getByRole('toolbar').getByRole('button', { name, exact: true });

    /** A learner of its own (phrases are removed) with `book` saved; gives the number of phrases they keep. */
    async function fillBook(book = BOOK): Promise<{ tokens: TokenAnswer; size: number }> {
      const { tokens } = await newLearner({ words: 0 });
      for (const phrase of book) {
        const saved = await callService(SERVICE_URL, 'POST', '/v1/user-phrases', { function: 'test', ...phrase }, tokens.access_token);
        expect(saved.status).toBe(201);
      }
      const listed = await callService(SERVICE_URL, 'GET', '/v1/user-phrases?page=1&limit=20', undefined, tokens.access_token);
      const size = Number(listed.json?.pagination?.total);
      expect(size).toBeGreaterThanOrEqual(book.length);
      // All on the first page: a row counted is a row shown.
      expect(size).toBeLessThanOrEqual(20);
      return { tokens, size };
    }

    /** Opens the phrases segment for the learner; gives the number of rows. */
    async function openBook(page: Page, book = BOOK): Promise<number> {
      const { tokens, size } = await fillBook(book);
      await storeSession(page.context(), tokens);
      await withoutTours(page.context());
      await page.goto('/vocabularys?deck=phrases');
      await expect(rows(page)).toHaveCount(size);
      await expect(page.getByTestId('splash')).toHaveCount(0);
      return size;
    }

    /** Opens a phrase in the pane from its row, by keyboard. */
    async function openPhrase(page: Page, sourceText: string): Promise<void> {
      await tabTo(page, rows(page).filter({ hasText: sourceText }));
      await page.keyboard.press('Enter');
      await expect(detail(page).getByTestId('phrase-source')).toHaveText(sourceText);
    }

    test('a filter chip pressed on and off keeps the focus on the chip', async ({ page }) => {
      const size = await openBook(page);
      const row = (text: string) => rows(page).filter({ hasText: text });
      const pattern = chip(page, 'PATTERN');
      await tabTo(page, pattern);
      await page.keyboard.press('Enter');
      await expect(row('Alles in Butter')).toHaveCount(0);
      await expect(row('Wie wäre es mit Kaffee')).toHaveCount(1);
      await expectHandedOn(page, 'the PATTERN filter set', pattern);
      await tabTo(page, pattern, { back: true });
      // Pressed again, the active chip clears the filter: the whole book is listed again.
      await page.keyboard.press('Enter');
      await expect(rows(page)).toHaveCount(size);
      await expectHandedOn(page, 'the PATTERN filter cleared', pattern);
      await tabTo(page, chip(page, 'EVERYDAY'));
      await page.keyboard.press('Enter');
      await expect(row('Alles in Butter')).toHaveCount(0);
      await expect(row('Da steppt der Bär')).toHaveCount(1);
      const all = chip(page, 'ALL');
      await tabTo(page, all, { back: true });
      await page.keyboard.press('Enter');
      await expect(rows(page)).toHaveCount(size);
      await expectHandedOn(page, 'ALL pressed', all);
    });

    test('the chips taken away as a filter is cleared hand the keyboard to the list', async ({ page }) => {
      // Five phrases (the new learner's two and three more): the chips show until one is removed
      // under a filter and the filter is cleared.
      const size = await openBook(page, BOOK.slice(-3));
      expect(size, 'phrases in the book').toBe(5);
      const row = (text: string) => rows(page).filter({ hasText: text });
      await tabTo(page, chip(page, 'PATTERN'));
      await page.keyboard.press('Enter');
      await expect(row('Hals- und Beinbruch')).toHaveCount(0);
      await tabTo(page, row('Wie wäre es mit Kaffee'));
      const confirmation = acceptNextDialog(page);
      await page.keyboard.press('Delete');
      await confirmation;
      await expect(row('Wie wäre es mit Kaffee')).toHaveCount(0);
      await tabTo(page, chip(page, 'ALL'), { back: true });
      await page.keyboard.press('Enter');
      await expect(page.getByRole('toolbar')).toHaveCount(0);
      await expect(rows(page)).toHaveCount(size - 1);
      await expectHandedOn(page, 'the filter cleared with four phrases left', '[data-testid="phrase-row"]');
    });

    /** After `action` the keyboard is on a control inside the deck (before it moves on from there). */
    async function expectHandedOnInDeck(page: Page, action: string): Promise<void> {
      await expectFocusKept(page, action);
      await expect.poll(() => deck(page).evaluate((node) => node.contains(document.activeElement)), { message: `after ${action} the focus stays in the deck` }).toBe(true);
      await expectHandedOn(page, action);
    }

    for (const { phrase, cards } of [
      {
        phrase: 'Hals- und Beinbruch',
        cards: [
          ['LOGBOOK', 'logbook'],
          ['Alternatives', 'alternatives'],
          ['How to say it', 'howToSay'],
        ],
      },
      // Two cards trade places: both the one pressed and the one in front are drawn anew.
      {
        phrase: 'Alles in Butter',
        cards: [
          ['LOGBOOK', 'logbook'],
          ['How to say it', 'howToSay'],
        ],
      },
    ] as const) {
      test(`a card behind brought forward in a deck of ${cards.length} hands the keyboard on inside the deck`, async ({ page }) => {
        await openBook(page);
        await openPhrase(page, phrase);
        for (const [card, front] of cards) {
          await tabTo(page, deck(page).getByRole('button', { name: card, exact: true }));
          await page.keyboard.press('Enter');
          await expect(deck(page)).toHaveAttribute('data-front', front);
          await expectHandedOnInDeck(page, `${card} brought forward`);
        }
      });
    }

    test('LEARN THIS ONE hands the keyboard on to the alternatives left', async ({ page }) => {
      await openBook(page);
      await openPhrase(page, 'Hals- und Beinbruch');
      await tabTo(page, deck(page).getByRole('button', { name: 'Alternatives', exact: true }));
      await page.keyboard.press('Enter');
      await expect(deck(page)).toHaveAttribute('data-front', 'alternatives');
      const chosen = deck(page).getByTestId('alternative-row').filter({ hasText: ALTERNATIVES[1] });
      await tabTo(page, chosen.getByRole('button', { name: 'LEARN THIS ONE' }));
      await page.keyboard.press('Enter');
      await expect(chosen).toHaveCount(0);
      await expect(deck(page).getByTestId('alternative-row').filter({ hasText: ALTERNATIVES[0] })).toHaveCount(1);
      await expectHandedOnInDeck(page, 'LEARN THIS ONE');
    });

    test('Share keeps the focus on Share while the link is made and after its notice', async ({ context, page }) => {
      await context.grantPermissions(['clipboard-read', 'clipboard-write']);
      await openBook(page);
      await openPhrase(page, 'Alles in Butter');
      const share = detail(page).getByRole('button', { name: 'Share', exact: true });
      await tabTo(page, share);
      const notice = acceptNextDialog(page);
      await page.keyboard.press('Enter');
      expect(await notice).toContain('Share link copied to clipboard');
      await expect(share).not.toHaveAttribute('aria-disabled', 'true');
      await expectHandedOn(page, 'Share', share);
    });

    test(`Remove in ${phone ? "the phrase's screen" : 'the pane'} hands the keyboard to the list`, async ({ page }) => {
      const size = await openBook(page);
      await openPhrase(page, 'Da steppt der Bär');
      await tabTo(page, detail(page).getByRole('button', { name: 'Remove', exact: true }));
      const confirmation = acceptNextDialog(page);
      await page.keyboard.press('Enter');
      expect(await confirmation).toContain('Remove this phrase from your phrasebook?');
      await expect(rows(page)).toHaveCount(size - 1);
      await expectHandedOn(page, `the phrase removed from ${phone ? 'its screen' : 'the pane'}`, '[data-testid="phrase-row"]');
    });

    test('Delete on a phrase row hands the keyboard to the row now in its place', async ({ page }) => {
      const size = await openBook(page);
      // Its first line is the rendering it shows.
      const [next] = (await rows(page).nth(3).innerText()).split('\n');
      await tabTo(page, rows(page).nth(2));
      const confirmation = acceptNextDialog(page);
      await page.keyboard.press('Delete');
      expect(await confirmation).toContain('Remove this phrase from your phrasebook?');
      await expect(rows(page)).toHaveCount(size - 1);
      await expectHandedOn(page, 'Delete on a row', rows(page).filter({ hasText: next }));
    });

    test('Retry after the book failed to load hands the keyboard to the book', async ({ page }) => {
      // The list answers with what this version cannot read until Retry is pressed.
      let failing = true;
      await page.route('**/v1/user-phrases?*', (route) =>
        failing ? route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify({ data: 7 }) }) : route.fallback(),
      );
      const { tokens, size } = await fillBook();
      await storeSession(page.context(), tokens);
      await withoutTours(page.context());
      await page.goto('/vocabularys?deck=phrases');
      const retry = page.getByTestId('load-failed').getByRole('button', { name: 'Retry' });
      await expect(retry).toBeVisible();
      await expect(page.getByTestId('splash')).toHaveCount(0);
      await tabTo(page, retry);
      failing = false;
      await page.keyboard.press('Enter');
      await expect(rows(page)).toHaveCount(size);
      await expectHandedOn(page, 'Retry');
    });
  });
}

for (const { layout, viewport } of LAYOUTS) {
  test.describe(`dialogue, ${layout} layout`, () => {
    test.use({ viewport });
    test.beforeEach(async ({ context, page }) => {
      await storeSession(context, await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' }));
      await withoutTours(context);
      await page.addInitScript(installFakeSpeech, 300);
      await page.goto('/dialogue/dlg-cafe');
      await expect(page.getByRole('heading', { name: 'At the café' })).toBeVisible();
    });

    // Each panel takes the keyboard as it opens and gives it back to what opened it as it closes.
    for (const { panel, opener, close } of [
      {
        panel: 'the script',
        opener: (page: Page) => page.getByRole('button', { name: 'Script and export' }),
        close: (page: Page) => page.getByTestId('script-panel').getByRole('button', { name: 'Close the script' }),
      },
      {
        panel: 'a word of the turn',
        opener: (page: Page) => page.locator('[data-testid="transcript-turn"][data-current="true"]').getByRole('link', { name: 'gist' }),
        close: (page: Page) => page.getByTestId('definition-panel').getByRole('button', { name: 'Close', exact: true }),
      },
    ]) {
      test(`closing the panel of ${panel} gives the keyboard back to its opener`, async ({ page }) => {
        await tabTo(page, opener(page));
        await page.keyboard.press('Enter');
        await expect(close(page)).toBeVisible();
        await tabTo(page, close(page));
        await page.keyboard.press('Enter');
        await expect(close(page)).toHaveCount(0);
        await expectHandedOn(page, `closing the panel of ${panel}`, opener(page));
      });
    }
  });
}

test.describe('dialogue, phone layout, the definition panel over the window', () => {
  test.use({ viewport: LAYOUTS[1].viewport });

  test('holds the keyboard: Tab stays in the panel, the screen beneath is out of reach, Escape gives it back', async ({ context, page }) => {
    await storeSession(context, await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' }));
    await withoutTours(context);
    await page.addInitScript(installFakeSpeech, 300);
    await page.goto('/dialogue/dlg-cafe');
    await expect(page.getByRole('heading', { name: 'At the café' })).toBeVisible();
    const word = page.locator('[data-testid="transcript-turn"][data-current="true"]').getByRole('link', { name: 'gist' });
    await tabTo(page, word);
    await page.keyboard.press('Enter');
    const layer = page.getByRole('dialog', { name: 'gist' });
    await expect(layer.getByTestId('definition-panel').getByRole('button', { name: 'Close', exact: true })).toBeVisible();
    await expect.poll(() => layer.evaluate((node) => node.contains(document.activeElement)), { message: 'the panel takes the keyboard' }).toBe(true);
    // More presses than the panel has controls, both ways: never the screen beneath, never the strip beside.
    await expectFocusKeptIn(page, layer, 12);
    await expect(page.getByTestId('dialogue-screen')).toHaveAttribute('inert', '');
    await page.keyboard.press('Escape');
    await expect(layer).toHaveCount(0);
    await expectFocusOn(word, 'Escape gives the keyboard back to the word that opened the panel');
  });
});

for (const { layout, viewport } of LAYOUTS) {
  test.describe(`dialogue during playback, ${layout} layout`, () => {
    test.use({ viewport });
    test.beforeEach(async ({ context, page }) => {
      await storeSession(context, await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' }));
      await withoutTours(context);
      // Each turn is spoken until the test ends it: playback moves on only when the test says.
      await page.addInitScript(installFakeSpeech, null);
      await page.goto('/dialogue/dlg-cafe');
      await expect(page.getByRole('heading', { name: 'At the café' })).toBeVisible();
    });

    const currentTurn = (page: Page) => page.locator('[data-testid="transcript-turn"][data-current="true"]');
    const nextTurn = (page: Page) => page.evaluate(() => window.__endUtterance__?.());

    // Only the current turn's words are links: the one the keyboard is on goes when playback moves on.
    for (const { name, from, turns, to } of [
      { name: "to the new turn's first word", from: 'gist', turns: 1, to: (page: Page) => currentTurn(page).getByRole('link', { name: 'serendipity' }) },
      { name: 'to Pause when the new turn has no word', from: 'gist', turns: 4, to: (page: Page) => page.getByRole('button', { name: 'Pause' }) },
    ]) {
      test(`a word taken away by playback hands the keyboard on ${name}`, async ({ page }) => {
        await tabTo(page, page.getByRole('button', { name: 'Play' }));
        await page.keyboard.press('Enter');
        await expect(page.getByRole('button', { name: 'Pause' })).toBeVisible();
        for (let turn = 1; turn < turns; turn += 1) {
          await nextTurn(page);
          await expect(page.getByTestId('player-clock')).toContainText(`Turn ${turn + 1} of 5`);
        }
        const word = currentTurn(page).getByRole('link', { name: from });
        await tabTo(page, word, { back: true });
        await nextTurn(page);
        await expect(page.getByTestId('player-clock')).toContainText(`Turn ${turns + 1} of 5`);
        await expectHandedOn(page, 'playback moving on', to(page));
      });
    }
  });
}

test('capture panel: LOOK UP, the way back and SAVE each leave the keyboard on the control in their place', async ({ context, page }) => {
  const word = `zy${Date.now().toString(36)}`;
  await storeSession(context, await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' }));
  await openCapturePanel(page, `A ${word} drifted over the quiet harbour.`);
  const panel = capturePanel(page);
  const token = panel.getByRole('button', { name: word, exact: true });
  await tabTo(page, token);
  await page.keyboard.press('Space');
  await expect(token).toHaveAttribute('aria-pressed', 'true');

  const lookUp = panel.getByRole('button', { name: 'LOOK UP' });
  const back = panel.getByRole('button', { name: 'Back', exact: true });
  await tabTo(page, lookUp);
  await page.keyboard.press('Enter');
  await expect(panel.getByRole('heading', { name: word })).toBeVisible();
  await expectHandedOn(page, 'LOOK UP', back);

  await tabTo(page, back);
  await page.keyboard.press('Enter');
  await expect(token).toBeVisible();
  await expectHandedOn(page, 'the way back', lookUp);

  await tabTo(page, lookUp);
  await page.keyboard.press('Enter');
  await analysisComplete(panel);
  const save = panel.getByRole('button', { name: /^SAVE TO QUILLO$/ });
  await tabTo(page, save);
  await page.keyboard.press('Enter');
  const saved = panel.getByRole('button', { name: /SAVED TO QUILLO/ });
  await expect(saved).toBeDisabled();
  await expectHandedOn(page, 'SAVE', saved);
});

test('word list: DELETE in the selection bar hands the keyboard to the list', async ({ page }) => {
  const { tokens } = await newLearner({ words: 6 });
  await storeSession(page.context(), tokens);
  await withoutTours(page.context());
  await page.goto('/vocabularys');
  const checks = page.locator('[data-row-part="check"]');
  await expect(checks).toHaveCount(6);
  await expect(page.getByTestId('splash')).toHaveCount(0);
  await tabTo(page, page.locator('[data-row-part]').first());
  await page.keyboard.press('Tab');
  await expectFocusOn(checks.first(), 'Tab from the first row goes to its check');
  await page.keyboard.press('Enter');
  await page.keyboard.press('ArrowDown');
  await expectFocusOn(checks.nth(1), 'ArrowDown goes to the next check');
  await page.keyboard.press('Enter');
  await expect(page.getByTestId('selection-count')).toHaveText('2 items selected');
  await tabTo(page, page.getByTestId('selection-bar').getByRole('button', { name: 'DELETE' }), { back: true });
  const confirmation = acceptNextDialog(page);
  await page.keyboard.press('Enter');
  await confirmation;
  await expect(page.getByTestId('selection-bar')).toHaveCount(0);
  await expect(checks).toHaveCount(4);
  await expectHandedOn(page, 'DELETE', '[data-row-part]');
});

/**
 * After `action` the focus is on a control (or the screen's heading) that the learner can see,
 * showing its ring: not dropped to the page, not left on a control turned off, and not on the
 * window's own buttons, where a Tab from the page would start.
 */
async function expectLanded(page: Page, action: string): Promise<void> {
  await expectFocusKept(page, action);
  const where = await page.evaluate(() => {
    const element = document.activeElement;
    if (element?.matches(':disabled')) return 'a control turned off';
    return element?.closest('[data-testid="window-buttons"], [data-testid="window-drag-strip"]') ? 'the window buttons' : 'the page';
  });
  expect(where, `after ${action} the focus is on ${(await focused(page)).label}`).toBe('the page');
}

// Each action takes away the control it was pressed on, or a layer that nothing on the screen opened.
const TAKEN_AWAY: ReadonlyArray<{
  action: string;
  tours?: boolean;
  /** The address, or how to find it for the learner. */
  path: string | ((learner: { email: string; tokens: TokenAnswer }) => Promise<string>);
  ready: (page: Page) => Locator;
  act: (page: Page, phone: boolean) => Promise<void>;
}> = [
  {
    action: 'a tour ended with Escape',
    tours: true,
    path: '/',
    ready: (page) => page.getByTestId('spotlight-tour'),
    act: async (page) => {
      await expect(page.getByTestId('spotlight-tour').getByRole('button', { name: 'Next', exact: true })).toBeFocused();
      await page.keyboard.press('Escape');
      await expect(page.getByTestId('spotlight-tour')).toHaveCount(0);
    },
  },
  {
    action: 'the search cleared with its reset button',
    path: '/vocabularys',
    ready: (page) => page.getByTestId('vocabulary-search'),
    act: async (page) => {
      await tabTo(page, page.getByTestId('vocabulary-search'));
      await page.keyboard.type('zz');
      const reset = page.locator('[data-testid="filter-header"], [data-testid="search-bar"]').getByRole('button', { name: 'CLEAR', exact: true });
      await tabTo(page, reset);
      await page.keyboard.press('Enter');
      await expect(page.getByTestId('vocabulary-search')).toHaveValue('');
      await expect(reset).toHaveCount(0);
    },
  },
  {
    action: 'a filter chip cleared',
    path: '/vocabularys?cefrLevel=B1',
    ready: (page) => page.locator('[data-testid="filter-header"], [data-testid="search-bar"]'),
    act: async (page, phone) => {
      // Beside the list the active filter is a chip of its own; on the phone, the stamp's clear button.
      const chip = phone ? page.getByTestId('search-bar').getByRole('button', { name: 'CLEAR', exact: true }) : page.locator('[data-filter-pill]');
      await tabTo(page, chip);
      await page.keyboard.press('Enter');
      await expect(chip).toHaveCount(0);
    },
  },
  {
    action: 'a phrase removed on its screen opened by its address',
    path: async ({ tokens }) => {
      const listed = await callService(SERVICE_URL, 'GET', '/v1/user-phrases?page=1&limit=1', undefined, tokens.access_token);
      return `/phrase/${encodeURIComponent(String(listed.json?.data?.[0]?.id))}`;
    },
    ready: (page) => page.getByRole('button', { name: 'Remove', exact: true }),
    act: async (page) => {
      const remove = page.getByRole('button', { name: 'Remove', exact: true });
      await tabTo(page, remove);
      const confirmation = acceptNextDialog(page);
      await page.keyboard.press('Enter');
      await confirmation;
      await expect(remove).toHaveCount(0);
    },
  },
  {
    action: 'the last answer of a practice, which its results replace',
    path: async ({ email }) => {
      const created = await callService(SERVICE_URL, 'POST', '/dev/practice/sessions', { email, types: ['MultipleChoice'] });
      return `/practice/${encodeURIComponent(String(created.json?.data?.id))}`;
    },
    ready: (page) => page.getByTestId('choice-option'),
    act: async (page) => {
      await tabTo(page, page.getByTestId('choice-option').filter({ hasText: RIGHT_OPTION.MultipleChoice! }));
      await page.keyboard.press('Enter');
      await expect(page.getByTestId('result-screen')).toBeVisible();
    },
  },
  {
    action: 'the deck tabs switched with ArrowRight',
    path: '/vocabularys',
    ready: (page) => page.getByRole('tab', { name: 'WORDS' }),
    act: async (page) => {
      await tabTo(page, page.getByRole('tab', { name: 'WORDS' }));
      await page.keyboard.press('ArrowRight');
      await expect(page.getByRole('tab', { name: 'PHRASES' })).toHaveAttribute('aria-selected', 'true');
      await expect(page.getByTestId('phrase-row').first()).toBeVisible();
    },
  },
  {
    action: 'a browser connected by Connect, which the claim turns off',
    path: '/profile?sheet=capture',
    ready: (page) => page.getByTestId('connections-card'),
    act: async (page) => {
      const issued = await callService(SERVICE_URL, 'POST', '/dev/pairings', { label: 'Firefox on Linux' });
      expect(issued.status).toBe(201);
      const card = page.getByTestId('connections-card');
      await tabTo(page, card.getByRole('textbox'));
      await page.keyboard.type(String(issued.json.code));
      const connect = card.getByRole('button', { name: 'Connect', exact: true });
      await tabTo(page, connect);
      await page.keyboard.press('Enter');
      await expect(card.getByText('Firefox on Linux')).toBeVisible();
      // The code is taken: the field is emptied and Connect stays off.
      await expect(connect).toBeDisabled();
    },
  },
  {
    action: 'a sheet opened by its address closed with Escape',
    path: '/profile?sheet=account',
    ready: (page) => page.locator('[data-testid="bottom-sheet"][data-open="true"] [role="dialog"]'),
    act: async (page) => {
      await page.keyboard.press('Escape');
      await expect(page.locator('[data-testid="bottom-sheet"][data-open="true"]')).toHaveCount(0);
    },
  },
  {
    action: 'the share screen opened by its address closed with Escape',
    path: `/share?${new URLSearchParams({ text: 'A persistent rumour spread quickly.' }).toString()}`,
    ready: (page) => page.getByRole('dialog'),
    act: async (page) => {
      await page.keyboard.press('Escape');
      await expect(page.getByRole('dialog')).toHaveCount(0);
    },
  },
];

for (const { layout, viewport, phone } of LAYOUTS) {
  test.describe(`an action that takes its own control away, ${layout} layout`, () => {
    test.use({ viewport });
    for (const { action, tours, path, ready, act } of TAKEN_AWAY) {
      test(`${action} leaves the keyboard on the screen`, async ({ page }) => {
        // A learner of the board has every tour still to see.
        const learner = tours ? await newBoardLearner(undefined, []) : await newLearner({ words: 3 });
        await storeSession(page.context(), learner.tokens);
        if (!tours) await withoutTours(page.context());
        await page.goto(typeof path === 'string' ? path : await path(learner));
        await expect(ready(page).first()).toBeVisible();
        await expect(page.getByTestId('splash')).toHaveCount(0);
        await act(page, phone);
        await expectLanded(page, action);
      });
    }
  });
}
