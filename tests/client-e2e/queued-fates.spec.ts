// A screen that told the learner "pending" follows the offline queue in Chromium against the
// stand-in: once the queue's replay has stored the word or the answer, in the same page or in
// another window, the screen shows it stored, without a reload.
import { expect, test, type Page } from '@playwright/test';
import { callService } from '../../dev-service/test/support/call';
import { capturePanel, lookUp, openCapturePanel, saveButton, saveLookedUpWord } from './fixtures/capture-panel';
import { deviceOnline } from './fixtures/device-online';
import { queuedEntries } from './fixtures/offline-queue';
import { answerItem } from './fixtures/practice-answers';
import { SERVICE_URL, storeSession } from './fixtures/session';
import { freshWord, newLearner, savedLemmas, type Learner } from './fixtures/two-learners';

const UNCONFIRMED_SAVE = "We couldn't confirm this save. The word is kept on this device and will sync automatically.";

/** Every word save `page` sends loses its answer until the returned function is called. */
async function loseWordSaves(page: Page): Promise<() => Promise<void>> {
  await page.route('**/v1/vocabularies', (route) =>
    route.request().method() === 'POST' ? route.abort('connectionreset') : route.fallback(),
  );
  return () => page.unroute('**/v1/vocabularies');
}

/** A learner's panel whose save of `word` waits in the queue, told as unconfirmed. */
async function panelWithQueuedSave(page: Page, learner: Learner, word: string) {
  await storeSession(page.context(), learner.tokens);
  await deviceOnline(page.context());
  const saveAgain = await loseWordSaves(page);
  await openCapturePanel(page, `The ${word} waited by the door.`);
  await lookUp(page, word);
  await saveLookedUpWord(page);
  await expect(saveButton(page)).toHaveText(/PENDING SYNC/);
  await expect(capturePanel(page)).toContainText(UNCONFIRMED_SAVE);
  expect(await queuedEntries(page, 'pending-vocabularies')).toHaveLength(1);
  return saveAgain;
}

/** The panel shows the word saved and no longer says it waits. */
async function expectSavedInPanel(page: Page): Promise<void> {
  await expect(saveButton(page)).toHaveText(/SAVED TO QUILLO/);
  await expect(capturePanel(page)).not.toContainText(UNCONFIRMED_SAVE);
}

test.describe('the capture panel after its save was queued', () => {
  test('shows the word saved once its own replay has stored it', async ({ page }) => {
    const ada = await newLearner('ada');
    const word = freshWord();
    const serviceBack = await panelWithQueuedSave(page, ada, word);

    await serviceBack();
    await expect.poll(() => savedLemmas(ada)).toContain(word);
    await expectSavedInPanel(page);
    expect(await queuedEntries(page, 'pending-vocabularies')).toEqual([]);
    expect((await savedLemmas(ada)).filter((lemma) => lemma === word)).toHaveLength(1);
  });

  test('shows the word saved once the main window has stored it, while its own replays still fail', async ({ context, page }) => {
    const ada = await newLearner('ada');
    const word = freshWord();
    await panelWithQueuedSave(page, ada, word);

    // The main window starts with the service in reach and replays what the panel queued.
    const main = await context.newPage();
    await main.goto('/');
    await expect(main.getByTestId('protected-shell')).toBeVisible();
    await expect.poll(() => savedLemmas(ada)).toContain(word);
    await expectSavedInPanel(page);
  });
});

test.describe('the practice runner after an answer was queued', () => {
  test('a "pending" answer shows the verdict the service keeps once the queue has stored it', async ({ context, page }) => {
    const ada = await newLearner('ada');
    await storeSession(context, ada.tokens);
    const { json } = await callService(SERVICE_URL, 'POST', '/dev/practice/sessions', { email: ada.email, types: ['MultipleChoice', 'Cloze', 'Flashcard'] });
    const id = (json as { data: { id: string } }).data.id;
    const segment = (index: number) => page.getByTestId('progress-segment').nth(index);
    await page.goto(`/practice/${id}`);
    await expect(page.getByTestId('runner-position')).toHaveText('1 / 3');

    const prefix = `/v1/exercises/sessions/${id}/`;
    await callService(SERVICE_URL, 'POST', '/dev/faults', { pathPrefix: prefix, mode: 'drop' });
    try {
      await answerItem(page, 'MultipleChoice', false);
      await expect(segment(0)).toHaveAttribute('data-result', 'pending');
      await expect(page.getByTestId('runner-position')).toHaveText('2 / 3');
    } finally {
      await callService(SERVICE_URL, 'DELETE', `/dev/faults?pathPrefix=${encodeURIComponent(prefix)}`);
    }

    // The page's replay stores the answer: the segment shows it wrong, as the service judged it.
    await expect.poll(async () => (await queuedEntries(page, 'pending-attempts')).length).toBe(0);
    await expect(segment(0)).toHaveAttribute('data-result', 'false');
    await expect(page.getByTestId('runner-position')).toHaveText('2 / 3');
    await answerItem(page, 'Cloze', true);
    await expect(segment(1)).toHaveAttribute('data-result', 'true');
  });
});
