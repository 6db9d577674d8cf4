// The share route in Chromium against the stand-in service: it opens as a modal over the screen
// the learner is on, which stays mounted behind it, and it closes back onto that screen; opened
// straight on its address, it shows over the start screen. Screenshots land in the test's
// output folder.
import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import { login } from '../../dev-service/test/support/login';
import { addFakeDesktopHost, hostInvokes } from './fixtures/desktop-host-page';

const SERVICE_URL = process.env.QUILLO_SERVICE_URL ?? 'http://127.0.0.1:8787';
const ISSUER = `${SERVICE_URL}/realms/quillo`;
const SHARED = new URLSearchParams({ text: 'A persistent rumour spread quickly.', url: 'https://news.example/rumour' });
const SIZES = [
  { width: 1280, height: 832 },
  { width: 1024, height: 700 },
];

async function signIn(context: BrowserContext, language: string): Promise<void> {
  const session = await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' });
  await context.addInitScript(
    ([accessToken, refreshToken, pinned]) => {
      localStorage.setItem('quillo_access_token', accessToken);
      if (refreshToken) localStorage.setItem('quillo_refresh_token', refreshToken);
      localStorage.setItem('@quillo/app-language', pinned);
    },
    [session.access_token, session.refresh_token ?? '', language] as const,
  );
}

/** Remembers the element, so that a later check can tell whether it is still the one on the page. */
async function markElement(page: Page, selector: string): Promise<void> {
  await page.locator(selector).evaluate((element) => {
    (window as unknown as { marked: Element }).marked = element;
  });
}

const markedStillMounted = (page: Page) =>
  page.evaluate(() => {
    const { marked } = window as unknown as { marked: Element };
    return marked.isConnected && marked.getBoundingClientRect().width > 0;
  });

async function shoot(page: Page, name: string): Promise<void> {
  for (const size of SIZES) {
    await page.setViewportSize(size);
    await page.waitForTimeout(300);
    await page.screenshot({ path: test.info().outputPath(`${name}-${size.width}.png`) });
  }
  await page.setViewportSize(SIZES[0]);
}

test.use({ viewport: SIZES[0] });

test('share opens as a modal over the tab, which stays mounted behind it, and Escape closes it', async ({ context, page }) => {
  await signIn(context, 'en');
  await addFakeDesktopHost(page, { label: 'main' });
  const vocabularyTab = '[data-route="(protected)/vocabularys"]';
  await page.goto('/vocabularys');
  await expect(page.locator(vocabularyTab)).toBeVisible();
  await markElement(page, vocabularyTab);

  // Something in the page pushes the share address, as the share intake does.
  await page.evaluate((query) => {
    window.history.pushState(null, '', `/share?${query}`);
    window.dispatchEvent(new PopStateEvent('popstate'));
  }, SHARED.toString());

  const modal = page.getByRole('dialog');
  await expect(modal.getByText('QUILLO AI')).toBeVisible();
  await expect(modal.getByRole('button', { name: 'persistent' })).toBeVisible();
  await expect(page.getByTestId('modal-backdrop')).toBeVisible();
  expect(await markedStillMounted(page)).toBe(true);
  await expect(page.locator(vocabularyTab)).toBeVisible();
  await shoot(page, 'share-over-tab-en');

  await page.keyboard.press('Escape');
  await expect(modal).toHaveCount(0);
  await expect(page).toHaveURL(/\/vocabularys$/);
  expect(await markedStillMounted(page)).toBe(true);
  // The Escape closed the modal only: the main window's own Escape would have minimised it.
  expect((await hostInvokes(page)).some((invoke) => invoke.command === 'plugin:window|minimize')).toBe(false);
});

test.describe('in German', () => {
  test.use({ locale: 'de' });

  test('share opened straight on its address shows over the start screen and closes onto it', async ({ context, page }) => {
    await signIn(context, 'de');
    await page.goto(`/share?${SHARED.toString()}`);

    const modal = page.getByRole('dialog');
    await expect(modal.getByRole('button', { name: 'persistent' })).toBeVisible();
    await expect(page.getByTestId('dashboard-screen')).toBeVisible();
    await expect(page.getByTestId('splash')).toBeHidden();
    await markElement(page, '[data-testid="dashboard-screen"]');
    await shoot(page, 'share-deep-link-de');

    await modal.getByRole('button', { name: 'Schließen' }).click();
    await expect(modal).toHaveCount(0);
    await expect(page).toHaveURL(/127\.0\.0\.1:\d+\/$/);
    expect(await markedStillMounted(page)).toBe(true);
  });
});
