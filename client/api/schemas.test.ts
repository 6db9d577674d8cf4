// The answers that crashed screens before they were checked: each is now refused or read with
// its default before a screen sees it.
import * as v from 'valibot';
import { describe, expect, it, vi } from 'vitest';
import { CAPTURE_KEYS, PREFERENCES } from './account';
import { readAnswer, UnreadableAnswerError, type AnswerSchema } from './core';
import { DIALOGUE } from './dialogues';
import { PARTIAL_PHRASE_ANALYSIS, USER_PHRASE } from './phrasebook';
import { EXERCISE_SESSION, PRACTICE_WORDS } from './practice';
import { SHARE_LINK } from './shares';
import { USER_VOCABULARY } from './vocabulary';

const rendering = { text: 'Fingers crossed', kind: 'fixed', register: 'neutral', literalness: 'idiom_equivalent' };
const phrase = {
  id: 'up-1',
  sourceText: 'Ich drücke dir die Daumen',
  sourceLanguage: 'de',
  targetLanguage: 'en',
  function: 'wishing',
  renderings: [rendering],
  selectedIndex: 0,
  createdAt: '2026-06-10T10:00:00Z',
};
const turn = { ordinal: 1, speaker: 'other', speakerLabel: 'Sam', text: 'Hi!', translation: 'Hallo!', spans: [] };
const dialogue = {
  id: 'd1',
  status: 'ready',
  context: 'travel',
  title: 'At the station',
  targetLanguage: 'en',
  sourceLanguage: 'de',
  turnCount: 1,
  heardCount: 0,
  turns: [turn],
};
const entry = { id: 'uv1', vocabularyId: 'v1', createdAt: '2026-06-10T10:00:00Z', vocabulary: { lemma: 'ephemeral' } };
const session = { id: 's1', status: 'Ready', items: [{ id: 'i1', position: 0, type: 'Cloze', prompt: { sentence: '_' } }] };
const word = { vocabularyId: 'v1', lemma: 'ephemeral', leitnerBox: 1, dueAt: '2026-06-10T10:00:00Z' };
const key = { id: 'k1', label: 'Firefox', lastUsedAt: null, revokedAt: null };

type Case = [name: string, schema: AnswerSchema<unknown>, answer: unknown];

describe('answers a screen can use', () => {
  it.each<[...Case, expected: unknown]>([
    ['an extra field of a phrase is kept', USER_PHRASE, { ...phrase, pinned: true }, { pinned: true }],
    ['null phrase fields take their defaults', USER_PHRASE, { ...phrase, function: null, renderings: null, selectedIndex: null }, { renderings: [], selectedIndex: 0 }],
    ['a turn without its translation', DIALOGUE, { ...dialogue, turns: [{ ...turn, translation: null, spans: null }] }, { turns: [{ text: 'Hi!', spans: [] }] }],
    ['a word entry without its optional fields', USER_VOCABULARY, { ...entry, sourceTitle: null, vocabulary: { synonyms: null } }, { vocabulary: {} }],
    ['preferences without completed tours', PREFERENCES, { completedTours: null, themeMode: 'dark' }, { themeMode: 'dark' }],
    ['a capture-key list that is not there', CAPTURE_KEYS, null, []],
    ['a partial phrase analysis still being written', PARTIAL_PHRASE_ANALYSIS, { renderings: [rendering] }, { sourceText: '', function: '' }],
  ])('reads %s', (_name, schema, answer, expected) => {
    const read = readAnswer(schema, answer, 'test');
    expect(read).toMatchObject(expected as object);
    if (expected && typeof expected === 'object' && !Array.isArray(expected)) {
      for (const [field, value] of Object.entries(answer as object)) if (value === null) expect(read).not.toHaveProperty(field, null);
    }
  });
});

describe('answers a screen would crash on', () => {
  it.each<Case>([
    ['a null capture-key label', CAPTURE_KEYS, [{ ...key, label: null }]],
    ['a null review-queue lemma', PRACTICE_WORDS, { words: [{ ...word, lemma: null }], total: 1 }],
    ['completed tours that are not a list', PREFERENCES, { completedTours: 'home' }],
    ['a dialogue turn whose text is not a text', DIALOGUE, { ...dialogue, turns: [{ ...turn, text: { html: '<b>' } }] }],
    ['a phrase whose source text is not a text', USER_PHRASE, { ...phrase, sourceText: 42 }],
    ['a practice word whose source text is not a text', USER_VOCABULARY, { ...entry, vocabulary: { sourceText: ['a'] } }],
    ['a word entry without its date', USER_VOCABULARY, { ...entry, createdAt: undefined }],
    ['an item position sent as numeric text', EXERCISE_SESSION, { ...session, items: [{ ...session.items[0], position: '0' }] }],
    ['an item position holding markup', EXERCISE_SESSION, { ...session, items: [{ ...session.items[0], position: '<img src=x onerror=alert(1)>' }] }],
    ['a count sent as numeric text', PRACTICE_WORDS, { words: [], total: '3' }],
    ['a session status this version does not know', EXERCISE_SESSION, { ...session, status: 'Archived' }],
    ['a share link that is a script address', SHARE_LINK, { url: 'javascript:alert(1)' }],
  ])('refuses %s', (_name, schema, answer) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    expect(() => readAnswer(schema, answer, 'test')).toThrow(UnreadableAnswerError);
  });
});

it('keeps markup in texts as plain text for the screens to escape', () => {
  const markup = '<img src=x onerror=alert(1)>';
  expect(readAnswer(DIALOGUE, { ...dialogue, title: markup }, 'test').title).toBe(markup);
  expect(v.is(SHARE_LINK, { url: 'https://quillo.test/s/abc' })).toBe(true);
});
