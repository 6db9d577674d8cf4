// The loop the app is for, in Chromium against the stand-in: a learner saves a word in the
// capture panel, the practices tab in the main window counts it as due, and the practice it
// starts asks about that word; a miss shows the word among the mistakes, and the queue is then
// clear until the word comes back.
import { randomBytes } from 'node:crypto';
import { expect, test } from '@playwright/test';
import { newLearner } from './fixtures/board-learner';
import { lookUp, openCapturePanel, saveButton } from './fixtures/capture-panel';
import { storeSession } from './fixtures/session';

test('a saved word is what the next practice asks about', async ({ browser }) => {
  const word = `zy${[...randomBytes(8)].map((byte) => String.fromCharCode(97 + (byte % 26))).join('')}`;
  const { tokens } = await newLearner({ words: 0 });
  const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en' });
  await storeSession(context, tokens);

  const main = await context.newPage();
  await main.goto('/practices');
  const start = main.getByTestId('start-practice');
  await expect(main.getByTestId('reckoning-card')).toContainText('NOTHING SCHEDULED');
  await expect(start).toBeDisabled();

  const capture = await context.newPage();
  await openCapturePanel(capture, `The ${word} hung low over the valley.`);
  await lookUp(capture, word);
  await saveButton(capture).click();
  await expect(saveButton(capture)).toHaveText(/SAVED TO QUILLO/);
  await capture.close();

  // The main window was neither reloaded nor focused: the save alone makes its queue stale.
  await expect(start).toHaveText('PRACTISE · 1');
  await start.click();
  await expect(main).toHaveURL(/\/practice\/[^/]+$/);
  const exercise = main.getByTestId('exercise-area');
  // The word's own sentence, with the word as the gap to fill.
  await expect(exercise).toContainText('The ___ hung low over the valley.');
  await expect(exercise).not.toContainText(word);

  await main.getByTestId('answer-input').fill('no idea');
  await main.getByTestId('control-check').click();
  await expect(main.getByTestId('result-screen')).toBeVisible();
  await expect(main.getByTestId('result-score')).toHaveText('0%');
  await main.getByTestId('round-action-mistakes').click();
  await expect(main.getByTestId('mistake-correct')).toHaveText(word);

  await main.goto('/practices');
  await expect(main.getByTestId('reckoning-card')).toContainText('NOTHING SLIPPING');
  await expect(main.getByTestId('start-practice')).toBeDisabled();
  await context.close();
});
