// The device's storage failing at start, as on a full disk: the session that cannot be kept or
// read is told as a storage failure, never as an ended session or an unexplained sign-out.
import { expect, test, type BrowserContext } from '@playwright/test';
import { login } from '../../dev-service/test/support/login';
import { ISSUER, refusedCopy, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';

const STORAGE_TEXT =
  "Quillo couldn't use the storage on this device, so your sign-in can't be read or kept there. If the disk is full, free some space, then restart Quillo.";
const ENDED_TEXT = 'Your session has ended';

/** From the page's first script on (after the stored session is in place), storage fails as a full disk does. */
async function failStorage(context: BrowserContext, how: 'writes' | 'session-reads'): Promise<void> {
  await context.addInitScript((fault) => {
    const full = () => new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    if (fault === 'writes') {
      Storage.prototype.setItem = function () {
        throw full();
      };
      IDBFactory.prototype.open = function () {
        throw new DOMException('Unable to establish IDB database file', 'UnknownError');
      };
    } else {
      const getItem = Storage.prototype.getItem;
      Storage.prototype.getItem = function (this: Storage, key: string) {
        if (key.startsWith('quillo_')) throw new DOMException('The storage could not be read.', 'UnknownError');
        return getItem.call(this, key);
      };
    }
  }, how);
}

test.describe('a session the device cannot keep or read at start', () => {
  test('a refresh at start whose new session cannot be stored keeps the learner signed in and says the storage failed', async ({ page, context }) => {
    const tokens = await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' });
    await storeSession(context, { ...tokens, access_token: refusedCopy(tokens.access_token) });
    await withoutTours(context);
    await failStorage(context, 'writes');
    // The refreshed session holds for this page: the service answers its requests.
    const answered = page.waitForResponse((response) => new URL(response.url()).pathname.startsWith('/v1/') && response.status() === 200);
    await page.goto('/');
    await answered;
    await expect(page.getByTestId('session-storage-notice')).toHaveText(STORAGE_TEXT);
    await expect(page.getByTestId('dashboard-screen')).toBeVisible();
    await expect(page.getByText(ENDED_TEXT)).toHaveCount(0);
    await expect(page.getByTestId('brand-hero')).toHaveCount(0);
  });

  test('a session that cannot be read at start shows the sign-in with the storage failure, not a silent sign-out', async ({ page, context }) => {
    const tokens = await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' });
    await storeSession(context, tokens);
    await failStorage(context, 'session-reads');
    await page.goto('/');
    await expect(page.getByTestId('brand-hero')).toBeVisible();
    await expect(page.getByTestId('session-storage-notice')).toHaveText(STORAGE_TEXT);
    await expect(page.getByText(ENDED_TEXT)).toHaveCount(0);
  });
});
