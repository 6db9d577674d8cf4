// The loop the app is for, in Chromium against the stand-in: a learner saves a word in the
// capture panel, the practices tab in the main window counts it as due, and the practice it
// starts asks about that word; a miss shows the word among the mistakes, and the queue is then
// clear until the word comes back. Real English words are asked about with their real meaning
// and a sentence they were met in; every gap sentence comes with a hint.
import { randomBytes } from 'node:crypto';
import { expect, test } from '@playwright/test';
import { callService } from '../../dev-service/test/support/call';
import { newLearner } from './fixtures/board-learner';
import { lookUp, openCapturePanel, saveButton, saveLookedUpWord } from './fixtures/capture-panel';
import { SERVICE_URL, storeSession } from './fixtures/session';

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
  await saveLookedUpWord(capture);
  await expect(saveButton(capture)).toHaveText(/SAVED TO QUILLO/);
  await capture.close();

  // The main window was neither reloaded nor focused: the save alone makes its queue stale.
  await expect(start).toHaveText('PRACTISE · 1');
  await start.click();
  await expect(main).toHaveURL(/\/practice\/[^/]+$/);
  const exercise = main.getByTestId('exercise-area');
  // The word's own sentence, with the word as the gap to fill. The lexicon lacks the word, so its
  // placeholder meaning is not asked about and is no hint: the gap comes with words to choose from.
  await expect(exercise).toContainText('Which word fills the gap? The ___ hung low over the valley.');
  const options = main.getByTestId('choice-option');
  await expect(options).toHaveCount(4);
  await expect(options.filter({ hasText: word })).toHaveCount(1);
  await options.filter({ hasNotText: word }).first().click();
  await expect(main.getByTestId('result-screen')).toBeVisible();
  await expect(main.getByTestId('result-score')).toHaveText('0%');
  await main.getByTestId('round-action-mistakes').click();
  await expect(main.getByTestId('mistake-correct')).toHaveText(word);

  await main.goto('/practices');
  await expect(main.getByTestId('reckoning-card')).toContainText('NOTHING SLIPPING');
  await expect(main.getByTestId('start-practice')).toBeDisabled();
  await context.close();
});

test('a saved word is asked about by its meaning and in its sentence, and the right answers count', async ({ browser }) => {
  const { tokens } = await newLearner({ words: 0 });
  const api = async (method: string, path: string, body?: unknown) => (await callService(SERVICE_URL, method, path, body, tokens.access_token)).json;
  // A meaning question for the first word, a gap sentence for the second.
  await api('PATCH', '/v1/preferences', { practiceModules: ['MultipleChoice', 'Cloze', 'Flashcard'] });
  const context = await browser.newContext({ viewport: { width: 1280, height: 832 }, locale: 'en' });
  await storeSession(context, tokens);
  const main = await context.newPage();
  await main.goto('/practices');
  await expect(main.getByTestId('reckoning-card')).toContainText('NOTHING SCHEDULED');

  // The second word is saved as met, inflected: the panel shows its dictionary form.
  const saves = [
    { text: 'A mellow light filled the old kitchen.', chosen: 'mellow', lemma: 'mellow' },
    { text: 'The river meandered slowly through the valley.', chosen: 'meandered', lemma: 'meander' },
  ];
  for (const { text, chosen, lemma } of saves) {
    const capture = await context.newPage();
    await openCapturePanel(capture, text);
    await lookUp(capture, chosen, lemma);
    await saveLookedUpWord(capture);
    await expect(saveButton(capture)).toHaveText(/SAVED TO QUILLO/);
    await capture.close();
  }
  const saved = (await api('GET', '/v1/user-vocabularies?limit=10')).data as Array<{ vocabulary: { lemma: string; partOfSpeech: string; definition: string } }>;
  expect(saved.map(({ vocabulary }) => [vocabulary.lemma, vocabulary.partOfSpeech])).toEqual([
    ['meander', 'verb'],
    ['mellow', 'adjective'],
  ]);
  // The meaning the word was saved with, read in its sentence, is the right answer.
  const mellowMeaning = saved.find(({ vocabulary }) => vocabulary.lemma === 'mellow')?.vocabulary.definition ?? '';
  expect(mellowMeaning).not.toBe('');

  const start = main.getByTestId('start-practice');
  await expect(start).toHaveText('PRACTISE · 2');
  await start.click();
  const exercise = main.getByTestId('exercise-area');
  await expect(exercise).toContainText('What does "mellow" mean?');
  const options = main.getByTestId('choice-option');
  await expect(options).toHaveCount(4);
  // Four different real meanings, none of them made up for a word the lexicon lacks.
  const meanings = await options.allTextContents();
  expect(new Set(meanings).size).toBe(4);
  expect(meanings.join(' ')).not.toContain('as it is used in this text');
  await options.filter({ hasText: mellowMeaning }).click();
  await expect(main.getByTestId('progress-segment').nth(0)).toHaveAttribute('data-result', 'true');

  await expect(main.getByTestId('cloze-sentence')).toHaveText('The river ____ slowly through the valley.');
  // The gap comes with its hint: what the word means.
  await expect(exercise).toContainText('Fill in the word that means: ');
  await main.getByTestId('answer-input').fill('meandered');
  await main.getByTestId('control-check').click();
  await expect(main.getByTestId('result-screen')).toBeVisible();
  await expect(main.getByTestId('result-score')).toHaveText('100%');
  await context.close();
});
