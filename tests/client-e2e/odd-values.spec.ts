// Values from the service that this version cannot use as they are, in Chromium against the
// stand-in: a word whose language is no valid locale tag still shows on the home, its tag in plain
// upper case, and a practice in a status a newer service added says it cannot be opened here,
// with the way back, instead of failing as an unreadable answer.
import { expect, test } from '@playwright/test';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { ISSUER, storeSession } from './fixtures/session';
import { withoutTours } from './fixtures/without-tours';

const BAD_TAGS = ['pt_BR', 'zz-ZZZZ-1', 'constructor'];

let tokens: TokenAnswer;

test.beforeAll(async () => {
  tokens = await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' });
});

test.beforeEach(async ({ context, page }) => {
  await storeSession(context, tokens);
  await withoutTours(page);
});

test('words saved today whose language is no locale tag show on the home with a plain tag', async ({ page }) => {
  await page.route('**/v1/user-vocabularies?*', async (route) => {
    const response = await route.fetch();
    const body = (await response.json()) as { data: Array<{ createdAt: string; vocabulary: Record<string, unknown> }> };
    // Only these words count as saved today, whatever else the shared stand-in holds.
    body.data = body.data.slice(0, BAD_TAGS.length);
    body.data.forEach((entry, index) => {
      entry.createdAt = new Date().toISOString();
      Object.assign(entry.vocabulary, { language: BAD_TAGS[index], partOfSpeech: 'noun', cefrLevel: 'b1' });
    });
    await route.fulfill({ response, json: body });
  });
  await page.goto('/');
  const rows = page.getByTestId('added-today-row');
  await expect(rows).toHaveCount(BAD_TAGS.length);
  for (const row of await rows.all()) await expect(row).toContainText('NOUN · B1');
  await expect(page.getByTestId('route-error')).toHaveCount(0);
});

test('a practice in a status this version does not know says it cannot be opened, with the way back', async ({ page }) => {
  await page.route('**/v1/exercises/sessions/paused-1', (route) =>
    route.fulfill({ json: { data: { id: 'paused-1', status: 'Paused', items: [], totalScore: null } } }),
  );
  await page.goto('/practice/paused-1');
  await expect(page.getByText("This practice can't be opened in this version of Quillo.")).toBeVisible();
  await page.getByRole('button', { name: 'Back to practices' }).click();
  await expect(page).toHaveURL(/\/practices$/);
});
