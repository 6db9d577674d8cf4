// Pull to refresh and the return of the network, in Chromium against the stand-in: the wheel,
// touch and pen forms of the pull on the screens that offer it, and a list that failed offline
// loading again by itself.
import { expect, test, type Page } from '@playwright/test';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { newLearner } from './fixtures/board-learner';
import { savePhrases } from './fixtures/phrase-book';
import { ISSUER, SERVICE_URL, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';
import { deviceOnline } from './fixtures/device-online';

const WIDE = { width: 1280, height: 832 };
const NARROW = { width: 600, height: 860 };

async function useSession(page: Page, tokens: TokenAnswer): Promise<void> {
  await storeSession(page.context(), tokens);
  // The screens are under test here, not their tours.
  await withoutTours(page);
}

async function signIn(page: Page, email = 'ada@quillo.test', password = 'quillo-test'): Promise<void> {
  await useSession(page, await login({ issuer: ISSUER, email, password }));
}

/**
 * Answers a function that tells how many reads of the service started since this call; a read of
 * a list counts only from its first page (the next pages come from scrolling, not refreshing).
 */
function countReads(page: Page, path?: string): () => number {
  let reads = 0;
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (request.method() !== 'GET' || url.origin !== SERVICE_URL || !url.pathname.startsWith('/v1/')) return;
    if ((!path || url.pathname === path) && (url.searchParams.get('page') ?? '1') === '1') reads += 1;
  });
  return () => reads;
}

async function wheelPull(page: Page, area = page.getByTestId('pull-to-refresh')): Promise<void> {
  // The opening splash lies over a fresh page until it has played; a wheel over it reaches nothing.
  await expect(page.getByTestId('splash')).toHaveCount(0);
  const box = await area.boundingBox();
  if (!box) throw new Error('no pull area');
  await page.mouse.move(box.x + box.width / 2, box.y + Math.min(box.height / 2, 300));
  await page.mouse.wheel(0, -400);
}

const indicator = (page: Page) => page.getByTestId('refresh-indicator');

test.describe('pull to refresh', () => {
  test('a wheel overscroll at the top of the word list shows the indicator and reads the list again', async ({ page }) => {
    // A bank long enough to scroll: the 10,000-word learner, slow to open on a busy machine.
    test.slow();
    await page.setViewportSize(WIDE);
    await signIn(page, 'collector@quillo.test');
    await page.goto('/vocabularys');
    await expect(page.locator('[data-row-id]').first()).toBeVisible();
    let release: () => void = () => undefined;
    const held = new Promise<void>((resolve) => {
      release = resolve;
    });
    await page.route('**/v1/user-vocabularies?*', async (route) => {
      await held;
      await route.fallback();
    });
    const reads = countReads(page, '/v1/user-vocabularies');
    await wheelPull(page, page.getByTestId('word-list'));
    await expect(indicator(page)).toHaveAttribute('data-state', 'refreshing');
    await expect(page.getByTestId('pull-to-refresh')).toHaveAttribute('aria-busy', 'true');
    // The browser reports the read on its own channel, which may come after the page has drawn.
    await expect.poll(reads).toBeGreaterThan(0);
    release();
    await expect(indicator(page)).toHaveAttribute('data-state', 'idle');

    // Down in the list the wheel scrolls and nothing is read again.
    await page.unroute('**/v1/user-vocabularies?*');
    const list = page.getByTestId('word-list');
    await list.evaluate((element) => element.scrollTo({ top: 200 }));
    await expect.poll(() => list.evaluate((element) => element.scrollTop)).toBe(200);
    // Every state the indicator takes from here on.
    await indicator(page).evaluate((element) => {
      const states: string[] = [];
      (window as unknown as { __PULL_STATES__: string[] }).__PULL_STATES__ = states;
      new MutationObserver(() => states.push(element.getAttribute('data-state') ?? '')).observe(element, { attributeFilter: ['data-state'] });
    });
    await wheelPull(page, list);
    await expect.poll(() => list.evaluate((element) => element.scrollTop)).toBe(0);
    await page.evaluate(() => new Promise(requestAnimationFrame));
    expect(await page.evaluate(() => (window as unknown as { __PULL_STATES__: string[] }).__PULL_STATES__)).toEqual([]);
  });

  // A list asks for its next page while its rows end near the view. A pull that comes while that
  // read is out must still read the list from its first page: the next page waits for it.
  for (const [name, list, path, route, setUp] of [
    ['word list', 'word-list', '/v1/user-vocabularies', '/vocabularys', async (page: Page) => {
      await page.setViewportSize(WIDE);
      await signIn(page, 'collector@quillo.test');
    }],
    ['phrasebook', 'phrasebook-list', '/v1/user-phrases', '/vocabularys?deck=phrases', async (page: Page) => {
      // A view taller than the first page of phrases, so that its end is in view from the start.
      await page.setViewportSize({ width: 1280, height: 2400 });
      const learner = (await newLearner({ words: 0 })).tokens;
      await savePhrases(learner.access_token, 28);
      await useSession(page, learner);
    }],
  ] as const) {
    test(`a pull while the ${name}'s next page is on its way reads the list again`, async ({ page }) => {
      test.slow();
      await setUp(page);
      let release: () => void = () => undefined;
      const held = new Promise<void>((resolve) => {
        release = resolve;
      });
      let nextPageAsked = false;
      await page.route((url) => url.pathname === path && url.searchParams.get('page') === '2', async (route) => {
        nextPageAsked = true;
        await held;
        await route.fallback();
      });
      await page.goto(route);
      await expect.poll(() => nextPageAsked).toBe(true);

      let firstPagesRead = 0;
      page.on('response', (response) => {
        const url = new URL(response.url());
        if (url.pathname === path && (url.searchParams.get('page') ?? '1') === '1' && response.ok()) firstPagesRead += 1;
      });
      await wheelPull(page, page.getByTestId(list));
      await expect.poll(() => firstPagesRead).toBeGreaterThan(0);
      await expect(indicator(page)).toHaveAttribute('data-state', 'idle');
      release();
    });
  }

  test.describe('by touch and pen', () => {
    test.use({ hasTouch: true, viewport: NARROW });

    test('a touch or pen drag down at the top of the list refreshes it; a short one does not', async ({ page }) => {
      await signIn(page);
      await page.goto('/vocabularys');
      await expect(page.locator('[data-testid="word-list"] [data-row-id]').first()).toBeVisible();
      await page.waitForLoadState('networkidle');
      // The opening splash lies over a fresh page until it has played; a drag on it reaches nothing.
      await expect(page.getByTestId('splash')).toHaveCount(0);
      const box = await page.getByTestId('word-list').boundingBox();
      if (!box) throw new Error('no list');
      const x = box.x + box.width / 2;
      const y = box.y + 200;
      // Touches go in as the page's own touch events: this headless browser delivers only the
      // first moves of an emulated touch once another has ended.
      const touchDrag = (distance: number) =>
        page.evaluate(
          ([px, py, travel]) => {
            const target = document.elementFromPoint(px, py);
            if (!target) throw new Error('nothing under the finger');
            const fire = (type: string, clientY: number, ended = false) => {
              const touch = new Touch({ identifier: 7, target, clientX: px, clientY });
              target.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches: ended ? [] : [touch], changedTouches: [touch] }));
            };
            fire('touchstart', py);
            for (let step = 1; step <= 8; step += 1) fire('touchmove', py + (travel * step) / 8);
            fire('touchend', py + travel, true);
          },
          [x, y, distance] as const,
        );
      const cdp = await page.context().newCDPSession(page);
      const penDrag = async (distance: number) => {
        const common = { pointerType: 'pen' as const, button: 'left' as const, x };
        await cdp.send('Input.dispatchMouseEvent', { ...common, type: 'mousePressed', y, buttons: 1, clickCount: 1 });
        for (let step = 1; step <= 8; step += 1) {
          await cdp.send('Input.dispatchMouseEvent', { ...common, type: 'mouseMoved', y: y + (distance * step) / 8, buttons: 1 });
        }
        await cdp.send('Input.dispatchMouseEvent', { ...common, type: 'mouseReleased', y: y + distance, buttons: 0, clickCount: 1 });
      };

      // A pull past the threshold refreshes, by touch and by pen; a short one springs back.
      for (const [drag, distance, refreshes] of [[touchDrag, 220, true], [penDrag, 60, false], [penDrag, 220, true]] as const) {
        const reads = countReads(page, '/v1/user-vocabularies');
        await drag(distance);
        await expect(indicator(page)).toHaveAttribute('data-state', refreshes ? /refreshing|idle/ : 'idle');
        if (refreshes) await expect.poll(reads).toBeGreaterThan(0);
        else expect(reads()).toBe(0);
        await expect(indicator(page)).toHaveAttribute('data-state', 'idle');
      }
    });
  });

  // Each screen, in a layout where it scrolls, and where on it the wheel turns.
  for (const [route, viewport, ready, over] of [
    ['/', WIDE, 'dashboard-screen', 'pull-to-refresh'],
    ['/', NARROW, 'dashboard-screen', 'pull-to-refresh'],
    ['/practices', NARROW, 'practice-board', 'pull-to-refresh'],
    ['/statistics', NARROW, 'statistics-screen', 'pull-to-refresh'],
    ['/profile', WIDE, 'profile-screen', 'pull-to-refresh'],
    ['/vocabularys?deck=phrases', WIDE, 'phrasebook-list', 'phrasebook-list'],
    ['/vocabularys', NARROW, 'dialogues-segment', 'dialogues-segment'],
  ] as const) {
    test(`${route} at ${viewport.width} (${ready}) reads its data again`, async ({ page }) => {
      await page.setViewportSize(viewport);
      await signIn(page, 'rich@quillo.test');
      await page.goto(route);
      if (ready === 'dialogues-segment') await page.getByRole('tab', { name: 'TALKS' }).click();
      await expect(page.getByTestId(ready)).toBeVisible();
      await page.waitForLoadState('networkidle');
      const reads = countReads(page);
      await wheelPull(page, page.getByTestId(over));
      await expect.poll(reads).toBeGreaterThan(0);
    });
  }

  test('the wide board and statistics do not scroll and offer no pull', async ({ page }) => {
    await page.setViewportSize(WIDE);
    await signIn(page, 'rich@quillo.test');
    for (const [route, ready] of [['/practices', 'practice-board'], ['/statistics', 'statistics-screen']]) {
      await page.goto(route);
      await expect(page.getByTestId(ready)).toBeVisible();
      await expect(page.getByTestId('pull-to-refresh')).toHaveCount(0);
    }
  });
});

test('a list that could not reach the service loads by itself once the network is back', async ({ page }) => {
  await page.setViewportSize(WIDE);
  await deviceOnline(page);
  await signIn(page);
  await page.route('**/v1/user-vocabularies?*', (route) => route.abort('internetdisconnected'));
  await page.goto('/vocabularys');
  await expect(page.getByText("Can't reach Quillo right now. Please try again.")).toBeVisible();
  await page.unroute('**/v1/user-vocabularies?*');
  // No press, no pull, no event from the browser: the screen tries again on its own.
  await expect(page.locator('[data-row-id]').first()).toBeVisible();
  await expect(page.getByText("Can't reach Quillo right now. Please try again.")).toHaveCount(0);
});
