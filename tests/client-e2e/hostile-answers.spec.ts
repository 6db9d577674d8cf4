// Every signed-in screen, in the desktop window, against a stand-in whose answers are rewritten
// one hostile way at a time (nulls, types, missing, markup, urls: dev-service/src/service/
// hostileAnswers.ts). Each screen is opened afresh, so one screen's fault never hides another's.
// Whatever the data, no script from it runs, no screen is left blank, the
// router's whole-page error never shows, and the frame (window buttons, and the side rail on
// the tabs) stays. Screens that fell back to the route's error boundary are named in the
// test's annotations.
import { expect, test, type Page } from '@playwright/test';
import { callService } from '../../dev-service/test/support/call';
import { newLearner } from './fixtures/board-learner';
import { addFakeDesktopHost } from './fixtures/desktop-host-page';
import { SERVICE_URL, storeSession } from './fixtures/session';

const WAYS = ['nulls', 'types', 'missing', 'markup', 'urls'] as const;
const HOSTILE_FLAG = '__quilloHostileScriptRan';
const PROFILE_SHEETS = ['profile', 'profiles', 'account', 'learning', 'lookup', 'theme', 'appLanguage', 'notification', 'desktop', 'devices', 'capture', 'history', 'feedback'];
const TAB_PATHS = new Set(['/', '/statistics', '/vocabularys', '/practices', '/profile']);

interface Visit {
  name: string;
  path: string;
  /** What the visit must open, when the address alone picks it (a deck of the tab). */
  opens?: string;
}

function visitsFor(ids: { word: string; phrase: string; dialogue: string; session: string }): Visit[] {
  return [
    { name: 'home', path: '/' },
    { name: 'statistics', path: '/statistics' },
    { name: 'vocabulary', path: '/vocabularys' },
    { name: 'word detail', path: `/vocabulary/${encodeURIComponent(ids.word)}` },
    { name: 'phrasebook', path: '/vocabularys?deck=phrases' },
    { name: 'phrase detail', path: `/phrase/${encodeURIComponent(ids.phrase)}` },
    { name: 'dialogues', path: '/vocabularys?deck=dialogues', opens: 'dialogues-segment' },
    { name: 'dialogue', path: `/dialogue/${encodeURIComponent(ids.dialogue)}` },
    { name: 'practices', path: '/practices' },
    { name: 'practice session', path: `/practice/${encodeURIComponent(ids.session)}` },
    { name: 'mistakes', path: '/practice/mistakes' },
    { name: 'quick practice', path: '/practice/quick' },
    { name: 'profile', path: '/profile' },
  ];
}

/** Opens one of the profile's sheets from the open profile screen, as its own links do. */
async function openSheet(page: Page, sheet: string): Promise<void> {
  await page.evaluate((to) => {
    window.history.pushState(null, '', to);
    window.dispatchEvent(new PopStateEvent('popstate', { state: null }));
  }, `/profile?sheet=${sheet}`);
  // The screen takes the sheet from the address and clears it; a screen that failed keeps it.
  await expect
    .poll(() => page.evaluate(() => window.location.search === '' || document.querySelector('[data-testid="route-error"]') !== null))
    .toBe(true);
  await page.waitForLoadState('networkidle');
}

/** Opens the screen and waits until its requests have settled, so that what the data does has been drawn. */
async function open(page: Page, path: string): Promise<void> {
  await page.goto(path);
  await page.waitForLoadState('networkidle');
  await expect(page.getByTestId('route-loading')).toHaveCount(0);
}

/** Whether the route area shows anything (text, an icon, a picture) besides the frame itself. */
function routeAreaDrawsSomething(page: Page): Promise<boolean> {
  return page.evaluate(() => {
    const frame = document.querySelector('[data-testid="app-frame"]');
    if (!frame) return false;
    const chrome = '[data-testid="side-rail"], [data-testid="window-buttons"], [data-testid="window-drag-strip"]';
    for (const element of frame.querySelectorAll('*')) {
      if (element.closest(chrome) || element.getClientRects().length === 0) continue;
      const box = element.getBoundingClientRect();
      if (box.width < 1 || box.height < 1) continue;
      const ownText = [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && (node.textContent ?? '').trim() !== '');
      if (ownText || ['svg', 'IMG', 'CANVAS'].includes(element.tagName)) return true;
    }
    return false;
  });
}

/** Script from the data ran in the page or in any frame of it (a printed page, say). */
function scriptRan(page: Page): Promise<boolean> {
  return Promise.all(page.frames().map((frame) => frame.evaluate((flag) => flag in window, HOSTILE_FLAG).catch(() => false))).then((ran) =>
    ran.some(Boolean),
  );
}

test.describe.configure({ mode: 'parallel' });

for (const way of WAYS) {
  test(`every signed-in screen holds with answers rewritten: ${way}`, async ({ browser }) => {
    test.setTimeout(900_000);
    const { email, tokens } = await newLearner({ words: 12 });
    const api = async (path: string) => (await callService(SERVICE_URL, 'GET', path, undefined, tokens.access_token)).json.data;
    const ids = {
      word: (await api('/v1/user-vocabularies'))[0].id as string,
      phrase: (await api('/v1/user-phrases'))[0].id as string,
      dialogue: (await api('/v1/dialogues'))[0].id as string,
      session: (await callService(SERVICE_URL, 'POST', '/dev/practice/sessions', { email, types: ['Flashcard', 'MultipleChoice'] })).json.data.id as string,
    };
    // The learner stays onboarded: with its date gone every screen would rightly be the onboarding.
    const switched = await callService(SERVICE_URL, 'PUT', `/dev/hostile-answers/${encodeURIComponent(email)}`, { way, keep: ['onboardingCompletedAt'] });
    expect(switched.status).toBe(204);

    const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en' });
    await storeSession(context, tokens);
    const page = await context.newPage();
    await addFakeDesktopHost(page);
    const pageErrors: string[] = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));
    const fellBack: string[] = [];
    const holds = async (name: string, onTab: boolean) => {
      await expect.poll(() => routeAreaDrawsSomething(page), { message: `${name} draws something` }).toBe(true);
      await expect(page.getByText('Unexpected Application Error')).toHaveCount(0);
      await expect(page.getByTestId('app-frame')).toBeVisible();
      await expect(page.getByTestId('window-buttons')).toBeVisible();
      if (onTab) await expect(page.getByTestId('side-rail')).toBeVisible();
      expect(await scriptRan(page), `script from the data ran on ${name}`).toBe(false);
      if (await page.getByTestId('route-error').isVisible()) fellBack.push(name);
    };
    for (const visit of visitsFor(ids)) {
      await test.step(visit.name, async () => {
        await open(page, visit.path);
        if (visit.opens) await expect(page.getByTestId(visit.opens), `${visit.name} opens`).toBeVisible();
        await holds(visit.name, TAB_PATHS.has(visit.path.split('?')[0]!));
      });
    }
    for (const sheet of PROFILE_SHEETS) {
      await test.step(`profile sheet ${sheet}`, async () => {
        await openSheet(page, sheet);
        await holds(`profile sheet ${sheet}`, true);
      });
    }
    expect(await scriptRan(page)).toBe(false);
    test.info().annotations.push({ type: 'route error boundary', description: fellBack.join(', ') || 'none' });
    if (pageErrors.length > 0) test.info().annotations.push({ type: 'page errors', description: [...new Set(pageErrors)].join(' | ') });
    await callService(SERVICE_URL, 'DELETE', `/dev/hostile-answers/${encodeURIComponent(email)}`);
    await context.close();
  });
}
