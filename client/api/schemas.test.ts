// The answers that crashed screens before they were checked: each is now refused or read with
// its default before a screen sees it.
import * as v from 'valibot';
import { describe, expect, it, vi } from 'vitest';
import { CAPTURE_KEYS, DEVICE_SESSIONS, LEARNING_PROFILES, LOGIN_HISTORY, NOTIFICATION_LIST, PREFERENCES } from './account';
import { list, readAnswer, UnreadableAnswerError, type AnswerSchema } from './core';
import { DIALOGUE, DIALOGUES } from './dialogues';
import { PARTIAL_PHRASE_ANALYSIS, USER_PHRASE } from './phrasebook';
import { EXERCISE_SESSION, PRACTICE_SESSION_ROW, PRACTICE_WORDS } from './practice';
import { SHARE_LINK } from './shares';
import { LEXICON_ANALYSIS, USER_VOCABULARY, VOCABULARY_CONTEXTS } from './vocabulary';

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

const onboarded = { onboardingCompletedAt: '2026-01-05T09:00:00.000Z' };

type Case = [name: string, schema: AnswerSchema<unknown>, answer: unknown];

describe('answers a screen can use', () => {
  it.each<[...Case, expected: unknown]>([
    ['an extra field of a phrase is kept', USER_PHRASE, { ...phrase, pinned: true }, { pinned: true }],
    ['null phrase fields take their defaults', USER_PHRASE, { ...phrase, function: null, renderings: undefined, selectedIndex: null }, { renderings: [], selectedIndex: 0 }],
    ['a turn without its translation or spans', DIALOGUE, { ...dialogue, turns: [{ ...turn, translation: null, spans: undefined }] }, { turns: [{ text: 'Hi!', spans: [] }] }],
    ['a word entry without its optional fields', USER_VOCABULARY, { ...entry, sourceTitle: null, vocabulary: { synonyms: null } }, { vocabulary: {} }],
    ['preferences without completed tours', PREFERENCES, { ...onboarded, completedTours: null, themeMode: 'dark' }, { themeMode: 'dark' }],
    ['a partial phrase analysis still being written', PARTIAL_PHRASE_ANALYSIS, { renderings: [rendering] }, { sourceText: '', function: '' }],
  ])('reads %s', (_name, schema, answer, expected) => {
    const read = readAnswer(schema, answer, 'test');
    expect(read).toMatchObject(expected as object);
    if (expected && typeof expected === 'object' && !Array.isArray(expected)) {
      for (const [field, value] of Object.entries(answer as object)) if (value === null) expect(read).not.toHaveProperty(field, null);
    }
  });
});

it('reads the preferences of a learner before the onboarding as not onboarded', () => {
  expect(readAnswer(PREFERENCES, { onboardingCompletedAt: null }, 'test')).toMatchObject({ onboardingCompletedAt: null });
});

describe('answers a screen would crash on', () => {
  it.each<Case>([
    ['a null capture-key label', CAPTURE_KEYS, [{ ...key, label: null }]],
    ['a null review-queue lemma', PRACTICE_WORDS, { words: [{ ...word, lemma: null }], total: 1 }],
    ['completed tours that are not a list', PREFERENCES, { ...onboarded, completedTours: 'home' }],
    // The gate in front of the tabs decides on it: an answer that does not say is no record of the learner's.
    ['preferences that do not say whether the onboarding is done', PREFERENCES, { unexpected: true }],
    ['a look-up result that names no word', LEXICON_ANALYSIS, { unexpected: true }],
    ['a look-up result whose word is empty', LEXICON_ANALYSIS, { lemma: '', definition: 'a place' }],
    ['a dialogue turn whose text is not a text', DIALOGUE, { ...dialogue, turns: [{ ...turn, text: { html: '<b>' } }] }],
    ['a phrase whose source text is not a text', USER_PHRASE, { ...phrase, sourceText: 42 }],
    ['a practice word whose source text is not a text', USER_VOCABULARY, { ...entry, vocabulary: { sourceText: ['a'] } }],
    ['a word entry without its date', USER_VOCABULARY, { ...entry, createdAt: undefined }],
    ['an item position sent as numeric text', EXERCISE_SESSION, { ...session, items: [{ ...session.items[0], position: '0' }] }],
    ['an item position holding markup', EXERCISE_SESSION, { ...session, items: [{ ...session.items[0], position: '<img src=x onerror=alert(1)>' }] }],
    ['a count sent as numeric text', PRACTICE_WORDS, { words: [], total: '3' }],
    ['a session status that is not a text', EXERCISE_SESSION, { ...session, status: 3 }],
    // A null list is a broken answer, not an empty collection.
    ['a capture-key list that is null', CAPTURE_KEYS, null],
    ['a profile list that is not there', LEARNING_PROFILES, undefined],
    ['a phrase whose renderings are null', USER_PHRASE, { ...phrase, renderings: null }],
    ['a turn whose spans are null', DIALOGUE, { ...dialogue, turns: [{ ...turn, spans: null }] }],
    ['a review queue whose words are null', PRACTICE_WORDS, { words: null, total: 0 }],
    ['a share link that is a script address', SHARE_LINK, { url: 'javascript:alert(1)' }],
  ])('refuses %s', (_name, schema, answer) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    expect(() => readAnswer(schema, answer, 'test')).toThrow(UnreadableAnswerError);
  });
});

const SESSION_ROWS = list(PRACTICE_SESSION_ROW);
const row = { id: 's1', status: 'Completed', itemCount: 4, createdAt: '2026-06-10T10:00:00Z', words: ['ephemeral'] };
const device = { sessionId: 'd1', deviceName: 'Laptop', deviceType: 'desktop', osName: 'Linux', osVersion: '6', ipAddress: '::1', isCurrent: true, lastActiveAt: row.createdAt };
const login = { id: 'l1', occurredAt: row.createdAt, status: 'success', deviceName: 'Laptop', deviceType: 'desktop', osName: 'Linux', osVersion: '6', ipAddress: '::1', isCurrentSession: true };
const note = { id: 'n1', type: 'practiceTime', readAt: null, createdAt: row.createdAt, payload: {} };

describe('answers of a newer service', () => {
  it.each<[...Case, expected: unknown]>([
    ['an unknown practice module is dropped', PREFERENCES, { ...onboarded, practiceModules: ['Flashcard', 'HoloDeck', 'Cloze'], nativeLanguage: 'de' }, { practiceModules: ['Flashcard', 'Cloze'], nativeLanguage: 'de' }],
    ['an unknown lookup section is dropped', PREFERENCES, { ...onboarded, lookupSections: ['examples', 'aura'] }, { lookupSections: ['examples'] }],
    ['an unknown theme reads as no choice', PREFERENCES, { ...onboarded, themeMode: 'sepia', fontSize: 'xl', targetLanguage: 'en' }, { themeMode: undefined, fontSize: undefined, targetLanguage: 'en' }],
    ['a session row with an unknown status is left out', SESSION_ROWS, [row, { ...row, id: 's2', status: 'Archived' }], [{ id: 's1' }]],
    ['a session asked for by id in an unknown status stays for its screen to name', EXERCISE_SESSION, { ...session, status: 'Paused' }, { status: 'Paused' }],
    ['an item of an unknown exercise type stays for the runner to pass over', EXERCISE_SESSION, { ...session, items: [{ ...session.items[0], type: 'HoloDeck' }] }, { items: [{ type: 'HoloDeck' }] }],
    ['a notification of an unknown type stays (shown as a system one)', NOTIFICATION_LIST, { notifications: [{ ...note, type: 'quantumNews' }], unreadCount: 1 }, { notifications: [{ type: 'quantumNews' }] }],
    ['a login with an unknown outcome is left out', LOGIN_HISTORY, [login, { ...login, id: 'l2', status: 'challenged' }], [{ id: 'l1' }]],
    ['an unknown kind of device is an unknown device', DEVICE_SESSIONS, [{ ...device, deviceType: 'watch' }], [{ deviceType: 'unknown' }]],
    ['a dialogue in an unknown status stays in its list, marked', DIALOGUES, [dialogue, { ...dialogue, id: 'd2', status: 'archived' }], [{ id: 'd1' }, { id: 'd2', status: null }]],
    ['a dialogue asked for by id in an unknown status stays for its screen to name', DIALOGUE, { ...dialogue, status: 'archived' }, { id: 'd1', status: null }],
    ['a turn by a speaker this version does not know is the other party', DIALOGUE, { ...dialogue, turns: [{ ...turn, speaker: 'narrator' }] }, { turns: [{ text: 'Hi!', speaker: 'other' }] }],
    ['a span of an unknown kind is left out of its turn', DIALOGUE, { ...dialogue, turns: [{ ...turn, spans: [{ kind: 'emoji', refId: 'x', start: 0, end: 1 }] }] }, { turns: [{ spans: [] }] }],
    ['a rendering of an unknown register is left out', USER_PHRASE, { ...phrase, renderings: [rendering, { ...rendering, register: 'poetic' }] }, { renderings: [rendering] }],
  ])('%s', (_name, schema, answer, expected) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const read = readAnswer(schema, answer, 'test');
    expect(read).toMatchObject(expected as object);
    if (Array.isArray(expected)) expect(read).toHaveLength(expected.length);
  });

  it.each<Case>([
    ['a row with an unknown status and a count of the wrong type', SESSION_ROWS, [{ ...row, status: 'Archived', itemCount: '4' }]],
    ['modules that are not texts', PREFERENCES, { ...onboarded, practiceModules: ['Flashcard', 7] }],
    ['a theme that is not a text', PREFERENCES, { ...onboarded, themeMode: 1 }],
  ])('still refuses %s', (_name, schema, answer) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    expect(() => readAnswer(schema, answer, 'test')).toThrow(UnreadableAnswerError);
  });
});

it('keeps markup in texts as plain text for the screens to escape', () => {
  const markup = '<img src=x onerror=alert(1)>';
  expect(readAnswer(DIALOGUE, { ...dialogue, title: markup }, 'test').title).toBe(markup);
  expect(v.is(SHARE_LINK, { url: 'https://quillo.test/s/abc' })).toBe(true);
});

describe('one row that cannot be read', () => {
  const PHRASES = list(USER_PHRASE);

  it('is left out of its list; the others stay', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const read = readAnswer(PHRASES, [phrase, { ...phrase, id: 'up-2', sourceText: null }, { ...phrase, id: 'up-3' }], 'test');
    expect(read.map((row) => row.id)).toEqual(['up-1', 'up-3']);
  });

  it.each<[string, unknown[]]>([
    ['every row of another shape', [{ unexpected: true }, { unexpected: true }]],
    ['its one row broken', [{ ...phrase, sourceText: null }]],
  ])('fails the answer when no row could be read: %s', (_name, rows) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    expect(() => readAnswer(PHRASES, rows, 'test')).toThrow(UnreadableAnswerError);
  });
});

describe('fields named like the members of every object', () => {
  // Parsed from text, as an answer is: "__proto__" is then a field of its own, not the prototype.
  const hostile = (fields: object) =>
    JSON.parse(JSON.stringify(fields).replace(/^\{/, '{"toString":1,"valueOf":[],"hasOwnProperty":1,"constructor":{"a":1},"__proto__":{"polluted":1},')) as object;

  it('are read past, by every kind of field, without touching the prototype', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const word = readAnswer(USER_VOCABULARY, hostile({ ...entry, vocabulary: hostile({ lemma: 'ephemeral', translations: hostile({ de: hostile({ translation: 'flüchtig' }) }) }) }), 'test');
    expect(word.vocabulary.lemma).toBe('ephemeral');
    expect(Object.keys(word.vocabulary.translations ?? {})).toEqual(expect.not.arrayContaining(['toString', 'hasOwnProperty', 'constructor', '__proto__']));
    expect(Object.keys(word.vocabulary.translations ?? {})).toContain('de');
    expect(word.vocabulary.translations?.de?.translation).toBe('flüchtig');
    const contexts = readAnswer(VOCABULARY_CONTEXTS, [hostile({ code: 'travel', labels: hostile({ en: 'Travel' }) })], 'test');
    expect(contexts.at(0)?.labels).toMatchObject({ en: 'Travel' });
    expect(Object.keys(contexts.at(0)?.labels ?? {})).toEqual(expect.not.arrayContaining(['toString', 'hasOwnProperty', 'constructor', '__proto__']));
    const read = readAnswer(DIALOGUE, hostile({ ...dialogue, turns: [hostile({ ...turn, spans: [hostile({ kind: 'word', refId: 'w', start: 0, end: 1 })] })] }), 'test');
    expect(read.turns.at(0)?.spans).toHaveLength(1);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });
});
