// The dialogues segment and the dialogue player in Chromium against the stand-in service: the
// segment through its harness page (dev server), the player through its own route, with a
// scripted speech engine (Chromium here has no voices) and without any (the Linux host's view).
import { readFile } from 'node:fs/promises';
import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { addFakeDesktopHost } from './fixtures/desktop-host-page';
import { installFakeSpeech, removeSpeech } from './fixtures/fake-speech';

const SERVICE_URL = process.env.QUILLO_SERVICE_URL ?? 'http://127.0.0.1:8787';
const HARNESS = 'http://127.0.0.1:5173/dev/segments.html?segment=dialogues';

let talk: TokenAnswer;
let ada: TokenAnswer;

test.beforeAll(async () => {
  const issuer = `${SERVICE_URL}/realms/quillo`;
  talk = await login({ issuer, email: 'talk@quillo.test', password: 'quillo-test' });
  ada = await login({ issuer, email: 'ada@quillo.test', password: 'quillo-test' });
});

async function signIn(context: BrowserContext, tokens: TokenAnswer): Promise<void> {
  await context.addInitScript((session) => {
    localStorage.setItem('quillo_access_token', session.access_token);
    if (session.refresh_token) localStorage.setItem('quillo_refresh_token', session.refresh_token);
  }, tokens);
}

async function api(tokens: TokenAnswer, method: string, path: string, body?: unknown) {
  const response = await fetch(`${SERVICE_URL}${path}`, {
    method,
    headers: { authorization: `Bearer ${tokens.access_token}`, ...(body ? { 'content-type': 'application/json' } : {}) },
    body: body ? JSON.stringify(body) : undefined,
  });
  return response.status === 204 ? null : ((await response.json()) as { data: any });
}

/** Finishes the learner's pending dialogue on the stand-in's side, as its writer would. */
async function settle(tokens: TokenAnswer, status: 'ready' | 'failed'): Promise<void> {
  const list = (await api(tokens, 'GET', '/v1/dialogues'))?.data as Array<{ id: string; status: string }>;
  const id = list.find((dialogue) => dialogue.status === 'pending')?.id;
  if (!id) throw new Error('no pending dialogue');
  await fetch(`${SERVICE_URL}/dev/dialogues/${id}/outcome`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ status }),
  });
}

const tile = (page: Page, context: string) => page.getByRole('button', { name: new RegExp(`^#${context}`) });

test.describe.configure({ mode: 'serial' });
test.use({ viewport: { width: 1280, height: 832 } });

test('a request while one is being written is told so; a pending one turns ready through the poll', async ({ context, page }) => {
  await signIn(context, talk);
  await page.goto(HARNESS);
  await expect(page.getByRole('heading', { name: 'WRITE ONE FROM' })).toBeVisible();
  await expect(tile(page, 'literature')).toBeDisabled();
  await expect(tile(page, 'literature')).toContainText('3 MORE WORDS');
  await expect(tile(page, 'everyday')).toBeEnabled();

  // Another device asked first: this page's list does not know yet.
  await api(talk, 'POST', '/v1/dialogues', { context: 'everyday' });
  await tile(page, 'everyday').click();
  await expect(page.getByRole('alert')).toHaveText('One is already being written. It will appear in a moment.');

  await page.reload();
  const pending = page.locator('[data-testid="dialogue-row"][data-status="pending"]');
  await expect(pending).toContainText('Writing one from #everyday');
  await expect(tile(page, 'everyday')).toBeDisabled();
  // Writing finishes on the stand-in's side; the list polls every 4 s while one is pending.
  await settle(talk, 'ready');
  await expect(pending).toHaveCount(0);
  const ready = page.getByTestId('dialogue-row').filter({ hasText: 'A talk about everyday' });
  await expect(ready).toContainText('UNHEARD');
  // Seven saved words are used: five are named, the others counted.
  await expect(ready.getByTestId('dialogue-words').locator('span')).toHaveCount(6);
  await expect(ready.getByTestId('dialogue-words')).toContainText('+2');
  await expect(tile(page, 'everyday')).toBeEnabled();
});

test('a failed dialogue is retried in place', async ({ context, page }) => {
  await signIn(context, talk);
  await page.goto(HARNESS);
  await tile(page, 'everyday').click();
  const pending = page.locator('[data-testid="dialogue-row"][data-status="pending"]');
  await expect(pending).toHaveCount(1);
  await settle(talk, 'failed');
  const failed = page.locator('[data-testid="dialogue-row"][data-status="failed"]');
  await expect(failed).toContainText('This one could not be written');
  await failed.click();
  await expect(pending).toHaveCount(1);
  await settle(talk, 'ready');
  await expect(pending).toHaveCount(0);
  await expect(page.locator('[data-testid="dialogue-row"][data-status="failed"]')).toHaveCount(0);
});

test('a theme that lost its words is refused with the counts', async ({ context, page }) => {
  const words = (await api(talk, 'GET', '/v1/user-vocabularies?limit=100'))?.data as Array<{ id: string; vocabulary: { context?: string } }>;
  const everyday = words.filter((word) => word.vocabulary.context === 'everyday');
  for (const word of everyday.slice(4)) await api(talk, 'DELETE', `/v1/user-vocabularies/${word.id}`);
  await signIn(context, talk);
  await page.goto(HARNESS);
  await expect(tile(page, 'everyday')).toContainText('4 WORDS');
  await api(talk, 'DELETE', `/v1/user-vocabularies/${everyday[0]?.id}`);
  await tile(page, 'everyday').click();
  await expect(page.getByRole('alert')).toHaveText('#everyday needs 4 words and has 3.');
});

test.describe('player', () => {
  test('plays the dialogue to the end at the chosen speed, marks it heard, and copies its script', async ({ context, page }) => {
    await signIn(context, ada);
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: 'http://127.0.0.1:4173' });
    await page.addInitScript(installFakeSpeech, 300);
    const before = (await api(ada, 'GET', '/v1/dialogues/dlg-cafe'))?.data.heardCount as number;
    await page.goto('/dialogue/dlg-cafe');
    await expect(page.getByRole('heading', { name: 'At the café' })).toBeVisible();
    await expect(page.getByTestId('player-clock')).toHaveText(/^Turn 1 of 5 · ~0:00 \/ 0:\d\d$/);

    // Emoji and combining marks before a span do not shift the underline.
    const current = page.locator('[data-testid="transcript-turn"][data-current="true"]');
    await expect(current.getByRole('link')).toHaveText('gist');

    await page.getByRole('button', { name: 'Reading speed, currently 1.0×' }).click();
    await expect(page.getByRole('button', { name: 'Reading speed, currently 0.75×' })).toBeVisible();
    await page.getByRole('button', { name: 'Play' }).click();
    await expect(page.getByRole('button', { name: 'Pause' })).toBeVisible();
    await expect(page.getByRole('button', { name: 'Play' })).toBeVisible();
    await expect(page.getByTestId('player-clock')).toContainText('Turn 5 of 5');
    const spoken = await page.evaluate(() => window.__SPOKEN__ ?? []);
    expect(spoken.map((utterance) => utterance.text)).toHaveLength(5);
    expect(new Set(spoken.map((utterance) => utterance.rate))).toEqual(new Set([0.85 * 0.75]));
    await expect
      .poll(async () => (await api(ada, 'GET', '/v1/dialogues/dlg-cafe'))?.data.heardCount)
      .toBe(before + 1);

    await page.getByRole('button', { name: 'Script and export' }).click();
    const script = page.getByTestId('script-panel');
    await expect(script.getByTestId('script-turn')).toHaveCount(5);
    // The last turn has no translation, so no reveal button.
    await expect(script.getByRole('button', { name: 'Show the translation' })).toHaveCount(4);
    await script.getByRole('button', { name: 'Show the translation' }).first().click();
    await expect(script.getByText('Kaffee oder Tee? Kurz gesagt: beides ist hier gut.')).toBeVisible();
    await script.getByRole('button', { name: 'Copy the text' }).click();
    await expect(script.getByRole('status')).toHaveText('Copied');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    expect(copied.split('\n').slice(0, 4)).toEqual([
      'At the café',
      '',
      'Barista: Cafe\u0301 ☕ or tea? 🍵 The gist: both are good here.',
      '  Kaffee oder Tee? Kurz gesagt: beides ist hier gut.',
    ]);
  });

  test('in the desktop host the script is saved as a page file through a download', async ({ context, page }) => {
    await signIn(context, ada);
    await addFakeDesktopHost(page);
    await page.goto('/dialogue/dlg-cafe');
    await page.getByRole('button', { name: 'Script and export' }).click();
    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'EXPORT PDF' }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe('at-the-café.html');
    const html = await readFile((await file.path()) ?? '', 'utf8');
    expect(html).toContain('<html lang="de">');
    expect(html).toContain('<span class="w">gist</span>');
    expect(html).toContain('<span class="p">I&#39;ll keep my fingers crossed for you</span>');
  });

  test('without speech synthesis the play button is disabled and the page says so', async ({ context, page }) => {
    await signIn(context, ada);
    await page.addInitScript(removeSpeech);
    await page.goto('/dialogue/dlg-cafe');
    await expect(page.getByText('No voice installed for this language - you can still read it.')).toBeVisible();
    await expect(page.getByRole('button', { name: 'Play' })).toBeDisabled();
    // Reading still works: the next line moves the transcript.
    await page.getByRole('button', { name: 'Next line' }).click();
    await expect(page.getByTestId('player-clock')).toContainText('Turn 2 of 5');
  });

  test('a dialogue that does not exist says it is gone', async ({ context, page }) => {
    await signIn(context, ada);
    await page.goto('/dialogue/dlg-missing');
    await expect(page.getByText('That dialogue is gone.')).toBeVisible();
  });
});
