// Practice over the learner's own words: how exercises are written from a word, how answers move
// a word through its schedule, and, over HTTP, a saved word turning up in the next practice and
// the queue, the bands, the statistics and the word's log following the answers.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { judgeAnswer } from '../src/service/practiceJudging.ts';
import { PracticeStore, type PracticeLearner } from '../src/service/practiceStore.ts';
import { writeItems, WRITTEN_KINDS, type PracticeWord, type WrittenItem } from '../src/service/sessionWriter.ts';
import { afterReview, DAY_MS, newWordSchedule, type WordSchedule } from '../src/service/wordSchedule.ts';
import { callService } from './support/call.ts';
import { login } from './support/login.ts';
import { startStandIn, type RunningStandIn } from './support/standIn.ts';

const word = (lemma: string, extra: Partial<PracticeWord> = {}): PracticeWord => ({
  vocabularyId: `voc-${lemma}`,
  lemma,
  definition: `Meaning number ${lemma.length} of the list.`,
  sentences: [`She found the ${lemma} quite useful.`],
  ...extra,
});
// The first one's meaning names the word itself, as the meanings of unknown words do.
const WORDS = [word('lucid', { definition: 'Clear: what Lucid prose is.' }), word('candid'), word('brisk')];

/** What a learner who knows the word (its form and what its meaning starts with) would answer, from what the item shows. */
function knowingAnswer(item: Pick<WrittenItem, 'type' | 'prompt'>, known: { lemma: string; meaning: string }) {
  const prompt = item.prompt as Record<string, any>;
  switch (item.type) {
    case 'MultipleChoice':
      return { selectedOptionId: (prompt.options as Array<{ id: string; text: string }>).find((option) => option.text.startsWith(known.meaning))!.id };
    case 'Matching':
      return { pairs: (prompt.pairs as Array<{ vocabularyId: string; definition: string }>).map((pair) => ({ vocabularyId: pair.vocabularyId, submittedValue: pair.definition })) };
    default:
      return { answer: known.lemma };
  }
}

describe('exercises written from saved words', () => {
  it.each(WRITTEN_KINDS)('%s: asks about the word without giving it away, and takes the word as the right answer', (kind) => {
    const [item] = writeItems(WORDS, [kind]);
    expect(item?.type).toBe(kind);
    const asked = item!.words.map((entry) => entry.lemma);
    expect(asked).toEqual(kind === 'Matching' ? ['lucid', 'candid', 'brisk'] : ['lucid']);
    expect(judgeAnswer(item!.solution, knowingAnswer(item!, { lemma: 'lucid', meaning: 'Clear' }))).toBe(true);
    expect(judgeAnswer(item!.solution, { answer: 'something else', selectedOptionId: 'opt-9', pairs: [] })).toBe(false);
    // Only the question about its meaning and the words to match may name the word.
    if (kind !== 'MultipleChoice' && kind !== 'Matching') expect(JSON.stringify(item!.prompt)).not.toMatch(/lucid/i);
  });

  it.each([
    ['a gap sentence needs the word in its sentence', [word('lucid', { sentences: ['Nothing to see here.'] })], 'Cloze', 'Flashcard'],
    ['hangman takes single words only', [word('look after')], 'Hangman', 'Flashcard'],
    ['a word without a meaning gets its gap sentence with the words to choose from', [word('lucid', { definition: undefined })], 'Flashcard', 'MultipleChoice'],
    ['matching needs two words', [word('lucid')], 'Matching', 'Flashcard'],
    ['multiple choice fills up its options with spare words', [word('lucid')], 'MultipleChoice', 'MultipleChoice'],
    ['a word with neither meaning nor sentence is left out', [word('lucid', { definition: undefined, sentences: [] })], 'Flashcard', undefined],
  ])('%s', (_case, words, picked, written) => {
    const items = writeItems(words, [picked]);
    expect(items[0]?.type).toBe(written);
    if (written === 'MultipleChoice') expect((items[0]!.prompt.options as unknown[]).length).toBe(4);
  });

  it('every gap sentence comes with a hint: the meaning, or the words to choose from', () => {
    const words = [
      word('lucid'),
      word('zyx', { definition: 'The word "zyx" as it is used in this text.', sentences: ['A zyx fluid.'] }),
      word('wry', { definition: undefined, sentences: ['A wry smile.'] }),
      word('candid'),
    ];
    const gaps = ['Cloze', 'Hangman', 'Flashcard'].flatMap((kind) => writeItems(words, [kind])).filter((item) => JSON.stringify(item.prompt).includes('___'));
    expect(gaps.map((item) => item.type)).toEqual(expect.arrayContaining(['Cloze', 'MultipleChoice']));
    for (const item of gaps) {
      const shown = JSON.stringify(item.prompt);
      if (item.type === 'Cloze') {
        const asked = words.find((entry) => entry.lemma === item.words[0]!.lemma)!;
        expect(item.prompt.instruction, shown).toBe(`Fill in the word that means: ${asked.definition}`);
      } else if (item.type === 'MultipleChoice') {
        const options = item.prompt.options as Array<{ id: string; text: string }>;
        expect(options, shown).toHaveLength(4);
        expect(judgeAnswer(item.solution, { selectedOptionId: options.find((option) => option.text === item.words[0]!.lemma)!.id }), shown).toBe(true);
      } else {
        // A flash card shows its gap sentence beside the meaning it asks about.
        expect(item.prompt.definition, shown).toBeTruthy();
      }
    }
  });

  const placeholder = (lemma: string) => word(lemma, { definition: `The word "${lemma}" as it is used in this text.` });
  const meaningsOf = (item: WrittenItem | undefined) =>
    item?.type === 'MultipleChoice'
      ? (item.prompt.options as Array<{ text: string }>).map((option) => option.text)
      : ((item?.prompt.pairs ?? []) as Array<{ definition: string }>).map((pair) => pair.definition);
  it.each([
    ['a placeholder meaning is not asked about: its gap sentence is, with words to choose from', [placeholder('zyx'), word('candid')], 'MultipleChoice', 'MultipleChoice'],
    ['a placeholder meaning is never offered among the options', [word('candid'), placeholder('zyx'), placeholder('qwv')], 'MultipleChoice', 'MultipleChoice'],
    ['matching takes one placeholder meaning at most', [placeholder('zyx'), placeholder('qwv'), word('candid')], 'Matching', 'MultipleChoice'],
    ['matching takes one placeholder meaning', [placeholder('zyx'), word('candid'), word('brisk')], 'Matching', 'Matching'],
    ['matching needs different meanings', [word('lucid', { definition: 'Clear.' }), word('limpid', { definition: 'clear.' })], 'Matching', 'Flashcard'],
    ['multiple choice offers a meaning once', [word('lucid', { definition: 'Clear.' }), word('limpid', { definition: 'clear.' })], 'MultipleChoice', 'MultipleChoice'],
  ])('%s', (_case, words, picked, written) => {
    const [item] = writeItems(words, [picked]);
    expect(item?.type).toBe(written);
    const meanings = meaningsOf(item);
    expect(new Set(meanings.map((meaning) => meaning.toLowerCase())).size).toBe(meanings.length);
    expect(meanings.filter((meaning) => meaning.includes('as it is used in this text')).length).toBeLessThanOrEqual(written === 'Matching' ? 1 : 0);
    if (written === 'MultipleChoice') expect(meanings).toHaveLength(4);
  });

  it.each([
    ['the word as written', 'meander', 'The path meanders through the vineyards.', 'The path ___ through the vineyards.', 'meanders'],
    ['an irregular form', 'mouse', 'Mice ran under the floor.', '___ ran under the floor.', 'mice'],
    ['a phrase', 'take off', 'Take off your shirt, it is hot.', '___ your shirt, it is hot.', 'take off'],
  ])('a gap sentence takes out %s, and the form it needs is the answer', (_case, lemma, sentence, shown, answer) => {
    const [item] = writeItems([word(lemma, { sentences: ['Nothing here.', sentence] })], ['Cloze']);
    expect(item?.prompt.sentence).toBe(shown);
    expect(judgeAnswer(item!.solution, { answer })).toBe(true);
  });

  it.each(['Flashcard', 'Cloze'])('%s: a sentence that shows the word in a form of its own takes that form as well as the dictionary form', (kind) => {
    const linger = word('linger', { definition: 'Remain present although waning or gradually dying.', sentences: ['The fog lingered over the harbour.'] });
    const [item] = writeItems([linger], [kind]);
    expect(item?.type).toBe(kind);
    expect(JSON.stringify(item!.prompt)).toContain('The fog ___ over the harbour.');
    for (const answer of ['lingered', 'Linger', ' linger ']) expect(judgeAnswer(item!.solution, { answer }), answer).toBe(true);
    for (const answer of ['lingers', 'fog', '']) expect(judgeAnswer(item!.solution, { answer }), answer).toBe(false);
  });

  it('takes turns with the kinds the learner picked, and uses them all when none can be written', () => {
    const many = ['lucid', 'candid', 'brisk', 'frugal', 'wary', 'vivid'].map((lemma) => word(lemma));
    expect(writeItems(many, ['Cloze', 'Hangman']).map((item) => item.type)).toEqual(['Cloze', 'Hangman', 'Cloze', 'Hangman', 'Cloze', 'Hangman']);
    expect(new Set(writeItems([...many, ...many.map((entry) => word(`${entry.lemma}s`))], ['Puzzle']).map((item) => item.type))).toEqual(new Set(WRITTEN_KINDS));
  });
});

describe('the schedule of a word', () => {
  const now = 50 * DAY_MS;
  const at = (box: number, dueAt = now): WordSchedule => ({ leitnerBox: box, dueAt, rescued: false, reviews: [] });
  it.each([
    ['a right answer moves a new word to box 2, two days out', newWordSchedule(now), true, 2, 2, false],
    ['a right answer in box 3 moves it to box 4, 13 days out', at(3), true, 4, 13, false],
    ['the last box keeps it there, 25 days out', at(5), true, 5, 25, false],
    ['a miss sends it back to box 1 for tomorrow', at(4), false, 1, 1, false],
    ['a right answer two days overdue rescues it', at(2, now - 2 * DAY_MS), true, 3, 6, true],
    ['a miss while overdue rescues nothing', at(2, now - 2 * DAY_MS), false, 1, 1, false],
  ])('%s', (_case, before, isCorrect, box, days, rescued) => {
    const after = afterReview(before, isCorrect, now);
    expect(after).toMatchObject({ leitnerBox: box, dueAt: now + days * DAY_MS, rescued });
    expect(after.reviews.at(-1)).toEqual({ reviewedAt: now, leitnerBox: box, isCorrect });
  });

  it('starts empty for a learner kept before words had schedules', () => {
    const store = new PracticeStore();
    const kept = { sessions: [], challenges: [], queuePreparedAt: 0, reviewedToday: 0, lastPracticeDay: null, streak: 0 };
    store.restore([['old-learner', kept as unknown as PracticeLearner]]);
    expect(store.of('old-learner').words).toEqual({});
  });
});

describe('practising saved words over HTTP', () => {
  let standIn: RunningStandIn;
  beforeAll(async () => {
    standIn = await startStandIn({ PRACTICE_PREPARE_STEP_MS: '0', PRACTICE_QUEUE_PREPARE_MS: '0' });
  });
  afterAll(async () => {
    await standIn?.stop();
  });

  it('a flash card takes the form its sentence shows as the right answer', async () => {
    const made = (await callService(standIn.origin, 'POST', '/dev/board/learners', { words: 0 })).json.data as { email: string; password: string };
    const token = (await login({ issuer: standIn.issuer, ...made })).access_token;
    const call = (method: string, path: string, body?: unknown) => callService(standIn.origin, method, path, body, token);
    const saved = { lemma: 'linger', definition: 'Remain present although waning or gradually dying.', sourceText: 'The fog lingered over the harbour.' };
    expect((await call('POST', '/v1/vocabularies', saved)).status).toBe(201);
    expect((await call('PATCH', '/v1/preferences', { practiceModules: ['Flashcard'] })).status).toBe(200);

    const session = (await call('GET', '/v1/exercises/sessions/current')).json.data as { id: string; items: Array<WrittenItem & { id: string }> };
    const [card] = session.items;
    expect(card).toMatchObject({ type: 'Flashcard', prompt: { context: 'The fog ___ over the harbour.' } });
    const answered = await call('POST', `/v1/exercises/sessions/${session.id}/items/${card!.id}/attempts`, { submittedAnswer: { answer: 'lingered' }, responseTimeMs: 800 });
    expect(answered.json.data).toMatchObject({ isCorrect: true });
  });

  it('writes the practice from the words the learner saved and moves them by the answers', async () => {
    const made = (await callService(standIn.origin, 'POST', '/dev/board/learners', { words: 0 })).json.data as { email: string; password: string };
    const token = (await login({ issuer: standIn.issuer, ...made })).access_token;
    const call = (method: string, path: string, body?: unknown) => callService(standIn.origin, method, path, body, token);

    const nothingSaved = await call('GET', '/v1/exercises/sessions/current');
    expect(nothingSaved.status).toBe(409);
    expect(nothingSaved.json.error.errorCode).toBe('exercises.session.no_words');

    // Each word's meaning and sentence tell which word an exercise asks about.
    const words = [
      { lemma: 'quixotic', definition: 'Full of grand but impractical ideas.', sourceText: 'Her quixotic plan surprised everyone.', clues: ['impractical', 'Her ___ plan'] },
      { lemma: 'laconic', definition: 'Using very few words.', sourceText: 'His laconic reply ended the talk.', clues: ['few words', 'His ___ reply'] },
    ];
    for (const { clues: _clues, ...body } of words) expect((await call('POST', '/v1/vocabularies', body)).status).toBe(201);
    expect((await call('GET', '/v1/practice/queue')).json.data).toMatchObject({ dueWordCount: 2 });
    expect((await call('GET', '/v1/exercises/stats')).json.data).toMatchObject({ quickPracticeWordCount: 2, memoryBands: { learning: 2 } });

    const session = (await call('GET', '/v1/exercises/sessions/current')).json.data as { id: string; items: Array<WrittenItem & { id: string }> };
    expect(session.items.length).toBeGreaterThan(0);
    const listed = (await call('GET', '/v1/exercises/sessions')).json.data as Array<{ id: string; words: string[] }>;
    expect(listed.find((row) => row.id === session.id)?.words.sort()).toEqual(['laconic', 'quixotic']);

    // The first exercise answered right, every other one wrong.
    const [first, ...rest] = session.items;
    const askedFirst = words.filter(({ clues }) => clues.some((clue) => JSON.stringify(first!.prompt).includes(clue)));
    expect(askedFirst.length).toBeGreaterThan(0);
    const answered = await call('POST', `/v1/exercises/sessions/${session.id}/items/${first!.id}/attempts`, {
      submittedAnswer: knowingAnswer(first!, { lemma: askedFirst[0]!.lemma, meaning: askedFirst[0]!.definition }),
      responseTimeMs: 800,
    });
    expect(answered.json.data.isCorrect).toBe(true);
    for (const item of rest) {
      await call('POST', `/v1/exercises/sessions/${session.id}/items/${item.id}/attempts`, { submittedAnswer: { answer: 'no idea' }, responseTimeMs: 800 });
    }
    expect((await call('POST', `/v1/exercises/sessions/${session.id}/complete`)).status).toBe(200);

    expect((await call('GET', '/v1/practice/queue')).json.data).toMatchObject({ dueWordCount: 0 });
    const stats = (await call('GET', '/v1/exercises/stats')).json.data;
    expect(stats.quickPracticeWordCount).toBe(0);
    expect(stats.accuracyTrend).toEqual([{ correct: 1, total: session.items.length }]);
    const learning = (await call('GET', '/v1/practice/words?group=learning&limit=10')).json.data.words as Array<{ vocabularyId: string; lemma: string; leitnerBox: number }>;
    const boxOf = Object.fromEntries(learning.map((entry) => [entry.lemma, entry.leitnerBox]));
    for (const { lemma } of words) expect(boxOf[lemma]).toBe(askedFirst.some((asked) => asked.lemma === lemma) ? 2 : 1);
    const right = learning.find((entry) => entry.lemma === askedFirst[0]!.lemma)!;
    const log = (await call('GET', `/v1/practice/words/${right.vocabularyId}/log`)).json.data;
    expect(log).toMatchObject({ currentBox: 2, missCount: 0, reviews: [{ leitnerBox: 2, isCorrect: true }] });
  });
});
