// A signed-in learner whose service cannot be reached, or whose every answer cannot be read:
// each screen that reads the service says it could not load (with Retry) and never draws an
// empty account or offers to create what may well exist. Each screen is opened afresh, so
// nothing loaded before can hide the failure.
import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import { newLearner } from './fixtures/board-learner';
import { addFakeDesktopHost } from './fixtures/desktop-host-page';
import { SERVICE_URL, storeSession } from './fixtures/session';

const FAILURES = {
  unreachable: { text: "You're offline. Check your connection and try again.", cut: (route: Parameters<Parameters<BrowserContext['route']>[1]>[0]) => route.abort('connectionrefused') },
  unreadable: {
    text: "The service sent an answer this version of Quillo can't read. Please try again.",
    cut: (route: Parameters<Parameters<BrowserContext['route']>[1]>[0]) =>
      route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify({ data: 7, pagination: { page: 1, limit: 20, total: 0 } }) }),
  },
} as const;

// What an empty account looks like, and every offer to create something, in English.
const EMPTY_ACCOUNT = [
  'No words saved today yet',
  'No words saved yet',
  'Nothing in the bank yet.',
  'No phrases yet',
  'No dialogues yet',
  'Pick a theme above and one will be written from your own words.',
  'NOTHING SCHEDULED',
  'profile yet',
];

interface Visit {
  name: string;
  path: string;
  /** Where the failure is told: the screen's own error state or the shared one. */
  failure: (page: Page) => ReturnType<Page['getByTestId']>;
}

const shared = (page: Page) => page.getByTestId('load-failed');

const VISITS: Visit[] = [
  { name: 'home', path: '/', failure: shared },
  { name: 'statistics', path: '/statistics', failure: shared },
  { name: 'vocabulary', path: '/vocabularys', failure: (page) => page.getByRole('alert') },
  { name: 'phrases', path: '/vocabularys?deck=phrases', failure: shared },
  { name: 'dialogues', path: '/vocabularys?deck=dialogues', failure: shared },
  { name: 'practices', path: '/practices', failure: shared },
  { name: 'profile languages', path: '/profile?sheet=profiles', failure: shared },
];

async function noEmptyAccount(page: Page, where: string): Promise<void> {
  for (const text of EMPTY_ACCOUNT) await expect(page.getByText(text), `${where} shows "${text}"`).toHaveCount(0);
  await expect(page.locator('[data-testid^="add-tile-"]'), `${where} offers to add a language`).toHaveCount(0);
  await expect(page.getByRole('button', { name: /^(\+ )?ADD [A-Z]+$/ }), `${where} offers to add a language`).toHaveCount(0);
}

test.describe.configure({ mode: 'parallel' });

for (const [kind, failure] of Object.entries(FAILURES)) {
  test(`no screen draws an empty account when the service is ${kind}`, async ({ browser }) => {
    const { tokens } = await newLearner({ words: 4 });
    const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en' });
    await storeSession(context, tokens);
    await context.route(`${SERVICE_URL}/v1/**`, failure.cut);

    for (const visit of VISITS) {
      await test.step(visit.name, async () => {
        const page = await context.newPage();
        await addFakeDesktopHost(page);
        await page.goto(visit.path);
        await expect(page.getByTestId('app-frame')).toBeVisible();
        const told = visit.failure(page);
        await expect(told.filter({ hasText: failure.text }).first(), `${visit.name} tells the failure`).toBeVisible();
        await noEmptyAccount(page, visit.name);
        await page.close();
      });
    }

    await test.step('capture panel', async () => {
      const page = await context.newPage();
      await addFakeDesktopHost(page, {
        label: 'capture',
        answers: { take_pending_capture: { text: 'Ich habe heute leider keine Zeit für dich, mein Freund.', sourceUrl: null }, hide_capture_panel: true },
      });
      await page.goto('/capture');
      const panel = page.getByTestId('capture-panel');
      await expect(panel).toBeVisible();
      // Once the text's language is told the panel offers its action: a lookup, not a new profile.
      await expect(panel.getByRole('button', { name: 'LOOK UP' })).toBeVisible();
      await noEmptyAccount(page, 'capture panel');
      await page.close();
    });
    await context.close();
  });
}

test('a screen comes back by itself once the service answers again', async ({ browser }) => {
  const { tokens } = await newLearner({ words: 4 });
  const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en' });
  await storeSession(context, tokens);
  await context.route(`${SERVICE_URL}/v1/**`, FAILURES.unreachable.cut);
  const page = await context.newPage();
  await addFakeDesktopHost(page);
  await page.goto('/statistics');
  await expect(shared(page)).toBeVisible();
  await context.unroute(`${SERVICE_URL}/v1/**`);
  await expect(shared(page)).toHaveCount(0);
  await expect(page.getByTestId('statistics-screen')).toBeVisible();
  await noEmptyAccount(page, 'statistics');
  await context.close();
});
