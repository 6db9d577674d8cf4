// A hidden page does no work: no timer callbacks, no animation frames, no running animations. A
// visible one works only when what it shows changes: every timer callback draws a step.
// The page's own setTimeout, setInterval and requestAnimationFrame are wrapped to count the
// callbacks they run, and the page is told it is hidden the way a browser tells it (its
// visibility state changes and a "visibilitychange" event fires). Chromium itself keeps running
// frames for a page that is only said to be hidden, so everything counted here is the page's own.
import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import { login } from '../../dev-service/test/support/login';
import { addFakeDesktopHost } from './fixtures/desktop-host-page';
import { ISSUER, storeSession } from './fixtures/session';
const QUIET_MS = 3_000;

interface IdleProbe {
  hidden: boolean;
  counting: boolean;
  calls: string[];
  /** Requests under way, and when the last one ended (performance.now()). */
  pending: number;
  settledAt: number;
  /** Timeouts set and not yet run or cleared: when each is due (performance.now()) and what it runs. */
  timeouts: Map<number, { due: number; what: string }>;
}

async function installProbe(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const probe = {
      hidden: false,
      counting: false,
      calls: [] as string[],
      pending: 0,
      settledAt: 0,
      timeouts: new Map<number, { due: number; what: string }>(),
    };
    (window as unknown as { __idle: typeof probe }).__idle = probe;
    Object.defineProperty(Document.prototype, 'visibilityState', {
      configurable: true,
      get: () => (probe.hidden ? 'hidden' : 'visible'),
    });
    Object.defineProperty(Document.prototype, 'hidden', { configurable: true, get: () => probe.hidden });
    const record = (kind: string, callback: unknown) => {
      if (probe.counting) probe.calls.push(`${kind}: ${String(callback).slice(0, 160)}`);
    };
    const fetchOriginal = window.fetch.bind(window);
    window.fetch = (...args: Parameters<typeof fetch>) => {
      probe.pending += 1;
      return fetchOriginal(...args).finally(() => {
        probe.pending -= 1;
        probe.settledAt = performance.now();
      });
    };
    type Scheduler = (callback: unknown, ...rest: unknown[]) => number;
    const scope = window as unknown as Record<string, Scheduler>;
    const setTimeoutOriginal = scope.setTimeout.bind(window);
    const clearTimeoutOriginal = scope.clearTimeout.bind(window);
    scope.setTimeout = (callback: unknown, delay?: unknown, ...rest: unknown[]) => {
      if (typeof callback !== 'function') return setTimeoutOriginal(callback, delay, ...rest);
      const id = setTimeoutOriginal(
        (...args: unknown[]) => {
          probe.timeouts.delete(id);
          record('setTimeout', callback);
          return (callback as (...a: unknown[]) => unknown)(...args);
        },
        delay,
        ...rest,
      );
      probe.timeouts.set(id, { due: performance.now() + (Number(delay) || 0), what: String(callback).slice(0, 160) });
      return id;
    };
    scope.clearTimeout = (id: unknown) => {
      if (typeof id === 'number') probe.timeouts.delete(id);
      return clearTimeoutOriginal(id);
    };
    for (const kind of ['setInterval', 'requestAnimationFrame']) {
      const original = scope[kind].bind(window);
      scope[kind] = (callback: unknown, ...rest: unknown[]) =>
        original(
          typeof callback === 'function'
            ? (...args: unknown[]) => {
                record(kind, callback);
                return (callback as (...a: unknown[]) => unknown)(...args);
              }
            : callback,
          ...rest,
        );
    }
  });
}

async function setHidden(page: Page, hidden: boolean): Promise<void> {
  await page.evaluate((value) => {
    (window as unknown as { __idle: IdleProbe }).__idle.hidden = value;
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

/** What ran while the page stayed hidden for a few seconds, after its loops had settled. */
async function workWhileHidden(page: Page) {
  await setHidden(page, true);
  // Loops stop at once; a pulse takes a moment to settle on its resting value.
  await expect
    .poll(() => page.evaluate(() => document.getAnimations().filter((animation) => animation.playState === 'running').length))
    .toBe(0);
  // Answers to what was asked before the page was hidden still arrive and are shown, and a
  // timeout set before then still runs once (a busy machine may hold both back). Counting starts
  // once every request has ended and none followed for a moment, and no timeout set so far is due
  // within the counted time: a request or timeout after that was started while hidden, which is
  // work. A loop of timeouts that goes on while hidden always has one due, and fails here.
  await expect
    .poll(() =>
      page.evaluate((quietMs) => {
        const probe = (window as unknown as { __idle: IdleProbe }).__idle;
        const now = performance.now();
        const dueSoon = [...probe.timeouts.values()].filter((timeout) => timeout.due < now + quietMs + 1_000).map((timeout) => timeout.what);
        return { requestsSettled: probe.pending === 0 && now - probe.settledAt > 500, dueSoon };
      }, QUIET_MS),
    )
    .toEqual({ requestsSettled: true, dueSoon: [] });
  await page.evaluate(() => {
    const probe = (window as unknown as { __idle: IdleProbe }).__idle;
    probe.calls = [];
    probe.counting = true;
  });
  await page.waitForTimeout(QUIET_MS);
  return page.evaluate(() => {
    const probe = (window as unknown as { __idle: IdleProbe }).__idle;
    probe.counting = false;
    const running = document
      .getAnimations()
      .filter((animation) => animation.playState === 'running')
      .map((animation) => (animation.effect as KeyframeEffect | null)?.target?.nodeName ?? 'unknown');
    return { calls: probe.calls, running };
  });
}

async function signIn(context: BrowserContext, email: string): Promise<void> {
  await storeSession(context, await login({ issuer: ISSUER, email, password: 'quillo-test' }));
  await context.route('**/v1/preferences', async (route) => {
    if (route.request().method() !== 'GET') return route.fallback();
    const response = await route.fetch();
    const body = await response.json();
    body.data.appLanguage = 'en';
    body.data.helpGuideEnabled = false;
    return route.fulfill({ response, json: body });
  });
}

test.describe('a hidden page rests', () => {
  test('the sign-in screen stops its rolling word and wordmark, and goes on where it was', async ({ page }) => {
    await installProbe(page);
    await page.goto('/');
    const word = page.getByTestId('rolling-word');
    await expect(word).toBeVisible();
    const hangman = page.getByTestId('hangman');
    await expect(hangman).toHaveAttribute('data-revealed', /[1-9]/);

    const work = await workWhileHidden(page);
    expect(work).toEqual({ calls: [], running: [] });

    const shownWord = await word.textContent();
    const revealed = await hangman.getAttribute('data-revealed');
    await page.waitForTimeout(1_000);
    expect(await word.textContent()).toBe(shownWord);
    expect(await hangman.getAttribute('data-revealed')).toBe(revealed);

    await setHidden(page, false);
    await expect(word).not.toHaveText(shownWord ?? '');
    await expect(hangman).not.toHaveAttribute('data-revealed', revealed ?? '');
  });

  // Wide, the home tab shows its cards still; narrow, today's words take turns in a strip.
  for (const viewport of [{ width: 1280, height: 832 }, { width: 420, height: 860 }]) {
    test(`the home tab of a learner with words today runs nothing while hidden (${viewport.width} wide)`, async ({ page, context }) => {
      await page.setViewportSize(viewport);
      await signIn(context, 'rich@quillo.test');
      await installProbe(page);
      await page.goto('/');
      await expect(page.getByTestId('added-today')).toBeVisible();

      const work = await workWhileHidden(page);
      expect(work).toEqual({ calls: [], running: [] });
    });
  }

  test('the capture panel stops its pulses while hidden', async ({ page, context }) => {
    await signIn(context, 'ada@quillo.test');
    await installProbe(page);
    await addFakeDesktopHost(page, {
      label: 'capture',
      answers: { take_pending_capture: { text: 'The small boats drifted over the quiet harbour.', sourceUrl: null }, hide_capture_panel: true },
    });
    await page.goto('/capture');
    const panel = page.getByTestId('capture-panel');
    await expect(panel).toBeVisible();
    await panel.getByRole('button', { name: 'harbour', exact: true }).click();
    await expect(panel.getByRole('button', { name: 'LOOK UP' })).toBeEnabled();

    const work = await workWhileHidden(page);
    expect(work).toEqual({ calls: [], running: [] });
  });
});

test.describe('a hidden lookup page rests', () => {
  test('the lookup page stops the pulse of its save while hidden and starts it again when shown', async ({ page, context }) => {
    await signIn(context, 'ada@quillo.test');
    await installProbe(page);
    await page.goto(`/capture?${new URLSearchParams({ text: 'A persistent rumour spread quickly.' }).toString()}`);
    await page.getByRole('button', { name: 'LOOK UP' }).click();
    const save = page.getByRole('button', { name: 'SAVE TO QUILLO' });
    await expect(save).toBeEnabled();
    const running = () => save.evaluate((element) => element.getAnimations().filter((animation) => animation.playState === 'running').length);
    await expect.poll(running).toBe(1);

    const work = await workWhileHidden(page);
    expect(work).toEqual({ calls: [], running: [] });

    await setHidden(page, false);
    await expect.poll(running).toBe(1);
  });
});

test.describe('a visible page works only when it changes', () => {
  test('the sign-in screen works only at its steps: each timer it runs draws a step, with no animation frame loop and nothing left running', async ({ page }) => {
    await installProbe(page);
    await page.goto('/');
    await expect(page.getByTestId('rolling-word')).toBeVisible();
    await expect(page.getByTestId('hangman')).toBeVisible();
    // The splash has ended its own timer.
    await expect(page.getByTestId('splash')).toHaveCount(0);
    // The sign-in is prepared (its buttons wait for the provider's answer), and what that answer
    // set off has run: on a busy machine it may come late, and its work is not the screen's.
    await expect(page.getByRole('button', { name: 'CONTINUE WITH QUILLO' })).toBeEnabled();
    await expect
      .poll(() =>
        page.evaluate(() => {
          const probe = (window as unknown as { __idle: IdleProbe }).__idle;
          const now = performance.now();
          return probe.pending === 0 && [...probe.timeouts.values()].every((timeout) => timeout.due > now);
        }),
      )
      .toBe(true);
    // Each change of the drawing or the word joins the record of what ran, in the order it came.
    await page.evaluate(() => {
      const probe = (window as unknown as { __idle: IdleProbe }).__idle;
      const word = document.querySelector('[data-testid="rolling-word"]');
      const hangman = document.querySelector('[data-testid="hangman"]');
      new MutationObserver((records) => {
        if (!probe.counting) return;
        if (records.some((record) => hangman?.contains(record.target))) probe.calls.push(`draw: hangman ${hangman?.getAttribute('data-revealed')}`);
        if (records.some((record) => word?.contains(record.target))) probe.calls.push('draw: word');
        if (document.getAnimations().some((animation) => !Number.isFinite(animation.effect?.getComputedTiming().endTime))) {
          probe.calls.push('an endless animation');
        }
      }).observe(document.body, { subtree: true, attributes: true, childList: true, characterData: true });
      probe.calls = [];
      probe.counting = true;
    });
    // Until the hangman has come round to its empty drawing after the finished one and the word
    // has changed twice, and then to a moment of rest (a step just drawn, nothing running), where
    // the record ends.
    await expect
      .poll(() =>
        page.evaluate(() => {
          const probe = (window as unknown as { __idle: IdleProbe }).__idle;
          const calls = probe.calls;
          const drawings = calls.filter((call) => call.startsWith('draw: hangman')).map((call) => call.slice('draw: hangman '.length));
          const roundTrip = drawings.indexOf('6') !== -1 && drawings.indexOf('0', drawings.indexOf('6')) !== -1;
          const words = calls.filter((call) => call === 'draw: word').length;
          const atRest = document.getAnimations().every((animation) => animation.playState !== 'running');
          if (roundTrip && words >= 2 && atRest && (calls[calls.length - 1] ?? '').startsWith('draw:')) probe.counting = false;
          return probe.counting;
        }),
      )
      .toBe(false);
    const calls = await page.evaluate(() => (window as unknown as { __idle: IdleProbe }).__idle.calls);
    const timers = calls.filter((call) => call.startsWith('setTimeout') || call.startsWith('setInterval'));
    const draws = calls.filter((call) => call.startsWith('draw:'));
    expect({
      frames: calls.filter((call) => call.startsWith('requestAnimationFrame')),
      endless: calls.filter((call) => call === 'an endless animation'),
      timersWithoutADraw: timers.length - draws.length,
    }, calls.join('\n')).toEqual({ frames: [], endless: [], timersWithoutADraw: 0 });
  });
});
