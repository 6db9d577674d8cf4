// The capture panel in Chromium against the stand-in service, inside a fake desktop bridge
// labelled "capture": a text arrives from the host, a word is looked up with the streamed
// analysis and saved (or queued while offline), the panel asks to grow and hides itself.
import { randomBytes } from 'node:crypto';
import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { capturePanel, lookUp, openCapturePanel, saveButton } from './fixtures/capture-panel';
import { addFakeDesktopHost, emitHostEvent, hostInvokes } from './fixtures/desktop-host-page';
import { deviceOffline, deviceOnline } from './fixtures/device-online';
import { failOfflineStorage, healOfflineStorage } from './fixtures/failing-storage';
import { queuedCount, queuedEntries } from './fixtures/offline-queue';

const SERVICE_URL = process.env.QUILLO_SERVICE_URL ?? 'http://127.0.0.1:8787';
const ISSUER = `${SERVICE_URL}/realms/quillo`;

let tokens: TokenAnswer;

test.beforeAll(async () => {
  tokens = await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' });
});

/** A made-up word, so that each test counts only its own saves in the shared store. */
function freshWord(): string {
  const letters = [...randomBytes(8)].map((byte) => String.fromCharCode(97 + (byte % 26))).join('');
  return `zy${letters}`;
}

async function signIn(context: BrowserContext): Promise<void> {
  await context.addInitScript((session) => {
    localStorage.setItem('quillo_access_token', session.access_token);
    if (session.refresh_token) localStorage.setItem('quillo_refresh_token', session.refresh_token);
  }, tokens);
}

/** Saved entries of the learner for a lemma, read straight from the stand-in. */
async function savedCount(lemma: string): Promise<number> {
  const response = await fetch(`${SERVICE_URL}/v1/user-vocabularies?vocabularyId=voc-${lemma}&limit=100`, {
    headers: { authorization: `Bearer ${tokens.access_token}` },
  });
  const body = (await response.json()) as { pagination: { total: number } };
  return body.pagination.total;
}

/**
 * Keeps every text the panel's result showed, to see the analysis grow frame by frame. The
 * stream's frames are spaced out as on a slow network, so that each one gets rendered on
 * its own however busy the machine is.
 */
async function recordResultTexts(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const seen: string[] = [];
    (window as unknown as { __resultTexts: string[] }).__resultTexts = seen;
    new MutationObserver(() => {
      const panel = document.querySelector('[data-testid="capture-panel"]');
      if (!panel?.querySelector('h2')) return;
      const text = panel.textContent ?? '';
      if (seen[seen.length - 1] !== text) seen.push(text);
    }).observe(document, { subtree: true, childList: true, characterData: true });

    const plainFetch = window.fetch.bind(window);
    window.fetch = async (input, init) => {
      const response = await plainFetch(input, init);
      const url = typeof input === 'string' ? input : input instanceof URL ? input.href : input.url;
      if (!url.includes('/v1/lexicons/analyze/stream') || !response.body) return response;
      const reader = response.body.getReader();
      const decoder = new TextDecoder();
      const encoder = new TextEncoder();
      let buffered = '';
      const spaced = new ReadableStream<Uint8Array>({
        async pull(controller) {
          for (;;) {
            const end = buffered.indexOf('\n\n');
            if (end >= 0) {
              const frame = buffered.slice(0, end + 2);
              buffered = buffered.slice(end + 2);
              await new Promise((resolve) => setTimeout(resolve, 150));
              controller.enqueue(encoder.encode(frame));
              return;
            }
            const { done, value } = await reader.read();
            if (done) {
              if (buffered) controller.enqueue(encoder.encode(buffered));
              controller.close();
              return;
            }
            buffered += decoder.decode(value, { stream: true });
          }
        },
      });
      return new Response(spaced, { status: response.status, statusText: response.statusText, headers: response.headers });
    };
  });
}

/** The capture window with a capture waiting for it, opened on `path`. */
async function openPanel(page: Page, context: BrowserContext, text: string, path = '/capture'): Promise<void> {
  await signIn(context);
  await openCapturePanel(page, text, path);
}

const panel = capturePanel;

test.describe('capture panel', () => {
  test('draws a capture\'s words before it fetches the language identifier, which then tells the text\'s language', async ({ page, context }) => {
    // The page's own clock: when the frame that first draws the captured words ran.
    await page.addInitScript(() => {
      const observer = new MutationObserver(() => {
        if (!document.querySelector('[data-testid="capture-panel"] button[aria-pressed]')) return;
        observer.disconnect();
        requestAnimationFrame((at) => {
          (window as unknown as { __wordsDrawnAt: number }).__wordsDrawnAt = at;
        });
      });
      observer.observe(document, { subtree: true, childList: true });
    });
    await openPanel(page, context, 'Ich habe heute leider keine Zeit für dich, mein Freund.', '/');
    await expect(panel(page).getByRole('button', { name: 'Zeit', exact: true })).toBeVisible();

    // Ada learns English alone, and German is offered: the identified text offers to add it.
    await panel(page).getByRole('button', { name: 'Zeit', exact: true }).click();
    await expect(panel(page).getByRole('button', { name: 'ADD GERMAN' })).toBeEnabled();
    await expect(panel(page)).toContainText('You have no German profile yet.');
    const { drawnAt, scripts } = await page.evaluate(() => ({
      drawnAt: (window as unknown as { __wordsDrawnAt: number }).__wordsDrawnAt,
      scripts: performance
        .getEntriesByType('resource')
        .filter((entry) => entry.name.endsWith('.js'))
        .map((entry) => ({ name: new URL(entry.name).pathname, startTime: entry.startTime })),
    }));
    const detector = scripts.filter((script) => script.name.includes('language-detector'));
    expect(detector, 'the identifier was fetched once').toHaveLength(1);
    expect(scripts.filter((script) => script.startTime < drawnAt).map((script) => script.name)).not.toContainEqual(
      expect.stringContaining('language-detector'),
    );
    expect(scripts.some((script) => script.name.includes('/assets/capture-') && script.startTime < drawnAt), 'the route came before').toBe(true);
  });

  test('picking words leaves every word where it was, so a second click lands on the next word', async ({ page, context }) => {
    await openPanel(page, context, 'The quiet harbour wall kept the small boats safe from the winter storm.');
    const words = panel(page).locator('button[aria-pressed]');
    await expect(words).toHaveCount(13);
    const boxes = () => words.evaluateAll((all) => all.map((word) => word.getBoundingClientRect().toJSON() as DOMRect));
    const before = await boxes();
    // Pressed where they were drawn before anything was picked: both land on their own words.
    for (const index of [2, 3]) {
      const box = before[index]!;
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      await expect(words.nth(index)).toHaveAttribute('aria-pressed', 'true');
      expect(await boxes(), `after picking word ${index}`).toEqual(before);
    }
    await expect(panel(page)).toContainText('2 / 3');
  });

  test('a header button names itself under the mouse, and the name goes with the pointer', async ({ page, context }) => {
    await openPanel(page, context, 'The quiet harbour wall.');
    const close = panel(page).getByRole('button', { name: 'Close', exact: true });
    // No tooltip of the web view's own, which outstays the pointer in the floating window.
    await expect(close).not.toHaveAttribute('title');
    const hint = panel(page).getByTestId('header-button-hint');
    await close.hover();
    await expect(hint).toHaveText('Close');
    await page.mouse.move(0, 0);
    await expect(hint).toHaveCount(0);
  });

  test('a capture is looked up frame by frame and saved', async ({ page, context }) => {
    const word = freshWord();
    const text = `A ${word} drifted over the quiet harbour.`;
    await recordResultTexts(page);
    await openPanel(page, context, text);
    expect(new URL(page.url()).search).not.toContain(word);
    await expect(panel(page).getByRole('button', { name: 'harbour', exact: true })).toBeVisible();

    await lookUp(page, word);
    const definition = `The word "${word}" as it is used in this text.`;
    await expect(panel(page)).toContainText(definition);
    await panel(page).getByRole('tab', { name: /EXAMPLES/i }).click();
    await expect(panel(page)).toContainText(text);

    const texts = await page.evaluate(() => (window as unknown as { __resultTexts: string[] }).__resultTexts);
    const wordOnly = texts.findIndex((shown) => !shown.includes('B2') && !shown.includes(definition));
    const withLevel = texts.findIndex((shown) => shown.includes('B2') && !shown.includes(definition));
    const withDefinition = texts.findIndex((shown) => shown.includes(definition));
    expect(wordOnly, 'the first partial frame showed the word alone').toBe(0);
    expect(withLevel, 'the next one added the level').toBeGreaterThan(wordOnly);
    expect(withDefinition, 'the last one the definition').toBeGreaterThan(withLevel);

    const before = await savedCount(word);
    await saveButton(page).click();
    await expect(panel(page).getByRole('button', { name: /SAVED TO QUILLO/ })).toBeDisabled();
    await expect.poll(() => savedCount(word)).toBe(before + 1);
  });

  test('a save in the panel reaches the main window\'s home tab without a reload or a focus', async ({ page, context }) => {
    const word = freshWord();
    await signIn(context);
    const main = await context.newPage();
    await main.goto('/');
    const home = main.getByTestId('dashboard-screen');
    await expect(home.getByTestId('added-today')).toBeVisible();
    const vocabularyCount = async () =>
      Number(/\d+/.exec((await home.getByTestId('vocabulary-card').textContent()) ?? '')?.[0] ?? NaN);
    await expect.poll(vocabularyCount).toBeGreaterThan(0);
    const before = await vocabularyCount();
    await expect(home.getByTestId('added-today')).not.toContainText(word);

    await openPanel(page, context, `The ${word} hung low over the valley.`);
    await lookUp(page, word);
    await expect(panel(page)).toContainText('as it is used in this text');
    await saveButton(page).click();
    await expect(panel(page).getByRole('button', { name: /SAVED TO QUILLO/ })).toBeDisabled();

    // The main page is neither reloaded nor focused: the panel's save alone makes its data stale.
    await expect(home.getByTestId('added-today-row').filter({ hasText: word })).toBeVisible();
    await expect.poll(vocabularyCount).toBeGreaterThan(before);
    await main.close();
  });

  test('offline, the save is queued and sent once when the page is back', async ({ page, context }) => {
    const word = freshWord();
    await deviceOffline(page);
    await openPanel(page, context, `Her ${word} was impossible to ignore.`);
    await lookUp(page, word);
    await expect(panel(page)).toContainText('as it is used in this text');

    await page.route('**/v1/vocabularies', (route) => route.abort('internetdisconnected'));
    await saveButton(page).click();
    await expect(panel(page).getByRole('button', { name: /PENDING SYNC/ })).toBeVisible();
    await expect(panel(page)).toContainText("You're offline - this word will sync automatically once you're back online.");
    const queued = await queuedEntries(page, 'pending-vocabularies');
    expect(JSON.stringify(queued)).toContain(word);
    expect(await savedCount(word)).toBe(0);

    await page.unroute('**/v1/vocabularies');
    // Coming back to the foreground replays the queue; twice quickly must still send it once.
    await page.evaluate(() => {
      document.dispatchEvent(new Event('visibilitychange'));
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await expect.poll(() => queuedCount(page, 'pending-vocabularies')).toBe(0);
    await expect.poll(() => savedCount(word)).toBe(1);
    await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await page.waitForTimeout(300);
    expect(await savedCount(word)).toBe(1);
  });

  test('a save the failing service could not confirm reaches it by itself once it is back, the page left as it is', async ({ page, context }) => {
    const word = freshWord();
    await deviceOnline(page);
    await openPanel(page, context, `The ${word} drifted past the harbour wall.`);
    await lookUp(page, word);
    await expect(panel(page)).toContainText('as it is used in this text');

    // Both sends of the save are answered 503 by a gateway: the save is kept on the device.
    await page.route('**/v1/vocabularies', (route) => route.fulfill({ status: 503, contentType: 'text/html', body: '<html>Service Unavailable</html>' }));
    await saveButton(page).click();
    await expect(panel(page)).toContainText("We couldn't confirm this save. The word is kept on this device and will sync automatically.");
    expect(JSON.stringify(await queuedEntries(page, 'pending-vocabularies'))).toContain(word);

    // The service is back. No reload, no focus change, no other page: the panel's own retry sends it.
    await page.unroute('**/v1/vocabularies');
    await expect.poll(() => savedCount(word)).toBe(1);
    await expect.poll(() => queuedCount(page, 'pending-vocabularies')).toBe(0);
  });

  // Online, the save's answer was lost rather than never sent: the text names no missing network.
  const NOT_KEPT = {
    offline: "You're offline and this word couldn't be kept on this device. It's still here - save again to retry.",
    online: "We couldn't confirm this save, and this device couldn't keep the word to retry. It's still here - save again to retry.",
  } as const;
  for (const [fault, device] of [['open', 'offline'], ['add', 'offline'], ['add', 'online']] as const) {
    test(`${device} with storage whose ${fault} fails, the save says the word was not kept and keeps it to save again`, async ({ page, context }) => {
      const word = freshWord();
      await (device === 'online' ? deviceOnline(page) : deviceOffline(page));
      await failOfflineStorage(page, fault);
      await openPanel(page, context, `The ${word} leaned against the lighthouse.`);
      await lookUp(page, word);
      await expect(panel(page)).toContainText('as it is used in this text');

      await page.route('**/v1/vocabularies', (route) => route.abort('internetdisconnected'));
      await saveButton(page).click();
      await expect(panel(page)).toContainText(NOT_KEPT[device]);
      await expect(panel(page)).not.toContainText(NOT_KEPT[device === 'online' ? 'offline' : 'online']);
      await expect(panel(page).getByRole('heading', { name: word })).toBeVisible();
      await expect(panel(page).getByRole('button', { name: 'SAVE TO QUILLO' })).toBeEnabled();

      // The word looked up and its analysis are still there: saving again keeps exactly that.
      await healOfflineStorage(page);
      await saveButton(page).click();
      await expect(panel(page).getByRole('button', { name: /PENDING SYNC/ })).toBeVisible();
      const queued = (await queuedEntries(page, 'pending-vocabularies')) as Array<{ payload: { lemma?: string; sourceText?: string } }>;
      expect(queued.map((entry) => entry.payload.sourceText)).toEqual([`The ${word} leaned against the lighthouse.`]);
      expect(await savedCount(word)).toBe(0);
    });
  }

  test('a refused save shows the error and can be tried again', async ({ page, context }) => {
    const word = freshWord();
    await openPanel(page, context, `The ${word} stood at the end of the pier.`);
    await lookUp(page, word);
    await expect(panel(page)).toContainText('as it is used in this text');

    let refusals = 0;
    await page.route('**/v1/vocabularies', async (route) => {
      if (refusals > 0) return route.continue();
      refusals += 1;
      return route.fulfill({
        status: 422,
        contentType: 'application/json',
        body: JSON.stringify({ error: { errorCode: 'no.such.text', message: 'The word could not be saved.', code: 422 } }),
      });
    });
    await saveButton(page).click();
    await expect(panel(page)).toContainText('The word could not be saved.');
    await expect(saveButton(page)).toBeEnabled();
    expect(await savedCount(word)).toBe(0);

    await saveButton(page).click();
    await expect(panel(page).getByRole('button', { name: /SAVED TO QUILLO/ })).toBeVisible();
    await expect.poll(() => savedCount(word)).toBe(1);
  });

  test('back from a result asks for the height of the words again, and the result for its own', async ({ page, context }) => {
    const word = freshWord();
    await openPanel(page, context, `Nobody expected the ${word} to return before winter.`);
    const asked = async () =>
      (await hostInvokes(page)).filter((invoke) => invoke.command === 'resize_capture_panel').map((invoke) => Number(invoke.args.height));
    await expect.poll(async () => (await asked()).length).toBeGreaterThan(0);
    const [words] = await asked();
    await lookUp(page, word);
    await expect(saveButton(page)).toBeVisible();
    await expect.poll(async () => Math.max(...(await asked()))).toBeGreaterThan((words ?? 0) + 8);
    const result = Math.max(...(await asked()));

    await panel(page).getByRole('button', { name: 'Back' }).click();
    await expect.poll(async () => (await asked()).at(-1)).toBe(words);
    // It pulses, so it never holds still for the click's stability wait.
    await panel(page).getByRole('button', { name: 'LOOK UP' }).click({ force: true });
    await expect(panel(page).getByRole('heading', { name: word })).toBeVisible();
    await expect.poll(async () => (await asked()).at(-1)).toBe(result);
  });

  test('asks to grow only by more than 8 px, keeps its state for the same text and hides itself', async ({ page, context }) => {
    const word = freshWord();
    const text = `Nobody expected the ${word} to return before winter.`;
    await openPanel(page, context, text);
    const captureUrl = page.url();
    await lookUp(page, word);
    await expect(saveButton(page)).toBeVisible();

    const heights = (await hostInvokes(page))
      .filter((invoke) => invoke.command === 'resize_capture_panel')
      .map((invoke) => Number(invoke.args.height));
    expect(heights.length).toBeGreaterThan(0);
    for (let i = 1; i < heights.length; i += 1) expect(heights[i]).toBeGreaterThan((heights[i - 1] ?? 0) + 8);

    const streams: string[] = [];
    page.on('request', (request) => {
      if (request.url().includes('/v1/lexicons/analyze/stream')) streams.push(request.url());
    });
    await emitHostEvent(page, 'clipboard-capture', { text: `  ${text}  `, sourceUrl: null });
    await page.waitForTimeout(200);
    expect(page.url()).toBe(captureUrl);
    await expect(panel(page).getByRole('heading', { name: word })).toBeVisible();
    await expect(saveButton(page)).toBeVisible();
    expect(streams).toEqual([]);

    await emitHostEvent(page, 'clipboard-capture', { text: '   ', sourceUrl: null });
    await page.waitForTimeout(100);
    expect(page.url()).toBe(captureUrl);

    await panel(page).getByRole('button', { name: 'Close' }).click();
    await expect.poll(async () => (await hostInvokes(page)).some((invoke) => invoke.command === 'plugin:window|hide')).toBe(true);
    await expect.poll(() => new URL(page.url()).search).toBe('');
    expect(new URL(page.url()).pathname).toBe('/capture');

    await emitHostEvent(page, 'clipboard-capture', { text, sourceUrl: null });
    await expect(panel(page).getByRole('button', { name: word, exact: true })).toBeVisible();
    await expect(panel(page).getByRole('heading', { name: word })).toHaveCount(0);
  });
});
