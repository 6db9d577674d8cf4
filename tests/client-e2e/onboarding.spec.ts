// The onboarding in Chromium against the stand-in: a learner who has just registered signs
// in, goes through every step (going back keeps the answers), reaches the tabs, and the
// stand-in holds the exact body sent; the tray's "quit onboarding" signs out.
import path from 'node:path';
import { expect, test, type Page } from '@playwright/test';
import { login } from '../../dev-service/test/support/login';
import { addFakeDesktopHost, emitHostEvent } from './fixtures/desktop-host-page';
import { popupClosed } from './fixtures/popup-closed';

const SERVICE_URL = process.env.QUILLO_SERVICE_URL ?? 'http://127.0.0.1:8787';
const ISSUER = `${SERVICE_URL}/realms/quillo`;
const PASSWORD = 'long-enough-password';

async function registerLearner(email: string): Promise<void> {
  const answer = await fetch(`${ISSUER}/protocol/openid-connect/registrations`, {
    method: 'POST',
    headers: { 'content-type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams({ email, password: PASSWORD, givenName: 'Nova' }),
    redirect: 'manual',
  });
  expect(answer.status).toBe(303);
}

async function signInThroughProvider(page: Page, email: string): Promise<void> {
  await page.goto('/login');
  const main = page.getByRole('button', { name: 'CONTINUE WITH QUILLO' });
  await expect(main).toBeEnabled();
  const popupOpened = page.waitForEvent('popup');
  await main.click();
  const popup = await popupOpened;
  await popup.getByLabel('Email').fill(email);
  await popup.getByLabel('Password').fill(PASSWORD);
  await popup.getByRole('button', { name: 'Sign in' }).click();
  await popupClosed(popup);
}

const step = (page: Page) => page.getByTestId('onboarding-step');
const next = (page: Page) => page.getByTestId('onboarding-next');
const card = (page: Page, name: string | RegExp) => page.getByRole('checkbox', { name });
const receiptRow = (page: Page, key: string) => page.getByTestId(`receipt-row-${key}`);

const ARTIFACTS = path.resolve('build/test-artifacts/onboarding');

async function expectStep(page: Page, index: number, title: string): Promise<void> {
  await expect(step(page)).toHaveAttribute('data-step', String(index));
  await expect(page.getByRole('heading', { level: 1 })).toHaveText(title);
  await expect(page.getByTestId('onboarding-progress')).toHaveText(`${index + 1} / 8`);
}

/** A picture of the step as it stands, kept with the test artifacts for a look by eye. */
async function keepPicture(page: Page, name: string): Promise<void> {
  await page.screenshot({ path: path.join(ARTIFACTS, `${name}.png`) });
}

test.use({ locale: 'en-AU', timezoneId: 'Europe/Istanbul', viewport: { width: 1024, height: 700 } });

test('a new learner goes from sign-in through every step to the tabs', async ({ page }) => {
  const email = `onboarding-${Date.now()}@quillo.test`;
  await registerLearner(email);
  const notices: string[] = [];
  page.on('dialog', (dialog) => {
    notices.push(dialog.message());
    void dialog.accept();
  });
  await signInThroughProvider(page, email);

  await expect(page).toHaveURL(/\/onboarding$/);
  await expectStep(page, 0, 'Where are you based?');
  // The device's region preselects the country; the picker searches the table.
  await expect(card(page, 'Australia, AU')).toHaveAttribute('aria-checked', 'true');
  await expect(receiptRow(page, 'country')).toContainText('Australia');
  // The receipt's title as written; blanks of the rows still to come in the labels' muted ink.
  await expect(page.getByTestId('receipt-title')).toHaveJSProperty('innerText', 'Student receipt');
  const level = receiptRow(page, 'level');
  const [labelColour, blankColour] = await level.evaluate((row) => [
    getComputedStyle(row.firstElementChild as Element).color,
    getComputedStyle(row.querySelector('[data-testid="ruled-bar"]') as Element).backgroundColor,
  ]);
  expect(blankColour).toBe(labelColour);
  await page.getByRole('button', { name: 'Change' }).click();
  const picker = page.getByTestId('country-picker');
  await expect(picker.getByRole('searchbox')).toBeFocused();
  await picker.getByRole('searchbox').fill('türk');
  await expect(picker.getByRole('checkbox')).toHaveCount(1);
  await keepPicture(page, '0b-country-picker');
  await picker.getByRole('checkbox', { name: 'Türkiye, TR' }).click();
  await expect(picker).toBeHidden();
  await expect(receiptRow(page, 'country')).toContainText('Türkiye');
  await keepPicture(page, '0-country');
  await next(page).click();

  await expectStep(page, 1, "What's your first language?");
  await expect(card(page, 'English')).toHaveAttribute('aria-checked', 'true');
  await card(page, 'Turkish').click();
  await expect(receiptRow(page, 'language')).toContainText('Turkish');
  await keepPicture(page, '1-language');
  await next(page).click();

  await expectStep(page, 2, 'Which language are you learning?');
  await expect(next(page)).toBeDisabled();
  await card(page, 'French').click();
  await keepPicture(page, '2-target-language');
  await next(page).click();

  await expectStep(page, 3, 'What are you here for?');
  await card(page, 'Business').click();
  await card(page, 'An exam').click();
  await expect(card(page, 'Reading')).toHaveAttribute('aria-disabled', 'true');
  await card(page, 'Reading').click({ force: true });
  await expect(card(page, 'Reading')).toHaveAttribute('aria-checked', 'false');
  await page.getByLabel('WHICH EXAM?').fill('IELTS');
  await card(page, /^Business/).click();
  await expect(card(page, 'An exam, Mainly this')).toHaveAttribute('aria-checked', 'true');
  await card(page, 'Reading').click();
  await expect(card(page, 'Reading, And this')).toBeVisible();
  await keepPicture(page, '3-purpose');
  await next(page).click();

  await expectStep(page, 4, 'How is your French?');
  await card(page, /^A2/).click();
  await expect(page.getByTestId('below-threshold-notice')).toContainText('Quillo is designed for B1 and above');
  await expect(next(page)).toBeDisabled();
  await page.getByRole('checkbox', { name: "I understand, and I'd like to continue" }).click();
  await expect(next(page)).toBeEnabled();
  await keepPicture(page, '4-level');

  // Back and forth keeps every answer.
  await page.getByRole('button', { name: '← Back' }).click();
  await expectStep(page, 3, 'What are you here for?');
  await expect(card(page, 'An exam, Mainly this')).toHaveAttribute('aria-checked', 'true');
  await expect(page.getByLabel('WHICH EXAM?')).toHaveValue('IELTS');
  await next(page).click();
  await expect(card(page, /^A2/)).toHaveAttribute('aria-checked', 'true');
  await expect(page.getByRole('checkbox', { name: "I understand, and I'd like to continue" })).toHaveAttribute('aria-checked', 'true');
  await next(page).click();

  await expectStep(page, 5, 'What do you read and work on?');
  await card(page, 'Law').click();
  await card(page, 'Arts').click();
  await expect(receiptRow(page, 'interests')).toContainText('Law · Arts');
  await keepPicture(page, '5-interests');
  await next(page).click();

  await expectStep(page, 6, 'How do you want to work?');
  await card(page, '10 words').click();
  // The row names the goal as the card does: "10 words", not "10 words a day".
  await expect(receiptRow(page, 'rhythm')).toContainText('10 words');
  await expect(receiptRow(page, 'rhythm')).not.toContainText('a day');
  await keepPicture(page, '6-rhythm');
  await page.getByRole('button', { name: 'Skip  →' }).click();
  await expect(receiptRow(page, 'rhythm')).toContainText('—');
  // Skipping keeps the answer: back on the step the goal is still chosen, the row still declined.
  await page.getByRole('button', { name: '← Back' }).click();
  await expectStep(page, 6, 'How do you want to work?');
  await expect(card(page, '10 words')).toHaveAttribute('aria-checked', 'true');
  await expect(receiptRow(page, 'rhythm')).toContainText('—');
  await page.getByRole('button', { name: 'Skip  →' }).click();

  await expectStep(page, 7, 'Last thing - pick a colour');
  await expect(page.getByTestId('onboarding-receipt')).toHaveAttribute('data-stamped', 'true');
  await page.getByTestId('palette-garnet').click();
  await expect(next(page)).toHaveText('Start learning');
  await keepPicture(page, '7-colour');
  await next(page).click();

  await expect(page.getByTestId('protected-shell')).toBeVisible();
  await keepPicture(page, '8-tabs');
  await expect.poll(() => notices).toEqual([expect.stringContaining('A tip before you start')]);

  const recorded = await fetch(`${SERVICE_URL}/dev/learners/${encodeURIComponent(email)}/onboarding-submission`);
  const { data } = (await recorded.json()) as { data: unknown };
  expect(JSON.stringify(data)).toBe(
    JSON.stringify({
      country: 'TR',
      nativeLanguage: 'tr',
      targetLanguage: 'fr',
      learningPurposes: ['exam', 'reading'],
      proficiencyLevel: 'a2',
      leaderboardOptIn: false,
      timezone: 'Europe/Istanbul',
      belowThresholdAcknowledged: true,
      interestTopics: ['law', 'arts'],
      examCode: 'ielts',
      colorPalette: 'garnet',
    }),
  );
});

test("the tray's quit-onboarding item signs out to the sign-in page", async ({ page }) => {
  const tokens = await login({ issuer: ISSUER, email: 'new@quillo.test', password: 'quillo-test' });
  await addFakeDesktopHost(page, { label: 'main' });
  await page.addInitScript((session) => {
    if (sessionStorage.getItem('e2e.signedIn')) return;
    sessionStorage.setItem('e2e.signedIn', '1');
    localStorage.setItem('quillo_access_token', session.access_token);
    if (session.refresh_token) localStorage.setItem('quillo_refresh_token', session.refresh_token);
  }, tokens);
  await page.goto('/onboarding');
  await expect(step(page)).toHaveAttribute('data-step', '0');
  await expect.poll(() => emitHostEvent(page, 'quit-onboarding', null)).toBeGreaterThan(0);
  await expect(page.getByTestId('login-screen')).toBeVisible();
  await expect(page).toHaveURL(/\/login$/);
  expect(await page.evaluate(() => localStorage.getItem('quillo_access_token'))).toBeNull();
});
