import { describe, expect, it } from 'vitest';
import type { UserVocabulary } from '@/api/vocabulary';
import { buildVocabularyRows, cutWord, isSearchActive, metaLine, searchRows, stressSpan, toVocabularyRow } from './rows';

const entry = (id: string, lemma: string, definition = '', extra: Partial<UserVocabulary['vocabulary']> = {}): UserVocabulary => ({
  id,
  vocabularyId: `voc-${lemma}`,
  createdAt: '2026-03-01T10:00:00Z',
  vocabulary: { lemma, definition, language: 'en', ...extra },
});
const label = (tag: string | null | undefined) => (tag === 'travel' ? 'Travel' : (tag ?? ''));

describe('buildVocabularyRows', () => {
  it('shows an entry that two pages both hold once, at its first place', () => {
    const pages = [{ data: [entry('a', 'one'), entry('b', 'two')] }, { data: [entry('b', 'two'), entry('c', 'three')] }];
    expect(buildVocabularyRows(pages, '', label, 'en').map((row) => row.id)).toEqual(['a', 'b', 'c']);
  });

  it('matches the search as typed against lemma and definition, without case', () => {
    const pages = [{ data: [entry('a', 'Harbour', 'a port'), entry('b', 'ledge', 'a  shelf'), entry('c', 'quay', 'PORT side')] }];
    const ids = (search: string) => buildVocabularyRows(pages, search, label, 'en').map((row) => row.id);
    expect(ids('port')).toEqual(['a', 'c']);
    expect(ids(' ')).toEqual(['a', 'b', 'c']);
    expect(ids('  ')).toEqual(['b']);
    expect(isSearchActive('  ')).toBe(false);
    expect(isSearchActive(' x ')).toBe(true);
  });
});

describe('searchRows', () => {
  it('searches each list over its own rows: a list grown by a page finds the new words, a search emptied gives the list back', () => {
    const first = [entry('a', 'harbour'), entry('b', 'quay')].map((item) => toVocabularyRow(item, label, 'en'));
    const grown = [...first, toVocabularyRow(entry('c', 'port', 'a harbour town'), label, 'en')];
    const ids = (rows: typeof first, search: string) => searchRows(rows, search).map((row) => row.id);
    expect(ids(first, 'HARB')).toEqual(['a']);
    expect(ids(grown, 'harb')).toEqual(['a', 'c']);
    expect(ids(first, 'harb')).toEqual(['a']);
    expect(ids(grown, 'r t')).toEqual(['c']);
    expect(searchRows(grown, '')).toBe(grown);
  });

  it('finds each row once, in order, and never across two rows', () => {
    const rows = [entry('a', 'ab', 'x'), entry('b', 'cd', 'ab ab'), entry('c', 'ef', ''), entry('d', 'gh', 'ab')].map((item) =>
      toVocabularyRow(item, label, 'en'),
    );
    const ids = (search: string) => searchRows(rows, search).map((row) => row.id);
    expect(ids('ab')).toEqual(['a', 'b', 'd']);
    // "ab x" ends a's text; the next text begins "cd": nothing runs on from one into the other.
    expect(ids('xcd')).toEqual([]);
    expect(ids('x cd')).toEqual([]);
    expect(ids('x\u0000cd')).toEqual([]);
    expect(ids('ef ')).toEqual(['c']);
    expect(ids('gh ab')).toEqual(['d']);
    expect(ids('zz')).toEqual([]);
  });
});

describe('toVocabularyRow', () => {
  it('fills the display fields and leaves out what the entry lacks', () => {
    const row = toVocabularyRow(
      { ...entry('a', 'harbour', 'a port', { partOfSpeech: 'noun', cefrLevel: 'b1', context: 'travel', informal: 'true' as unknown as boolean, stress: 'har', sourceText: 'At the harbour.' }), sourcePlatform: 'bbc' },
      label,
      'en',
    );
    expect(row).toMatchObject({ word: 'harbour', pos: 'NOUN', cefrLevel: 'B1', context: 'Travel', formal: false, informal: true, emphasisSyllable: 'har', example: 'At the harbour.', sourcePlatform: 'bbc' });
    const bare = toVocabularyRow(entry('b', 'x'), label, 'en');
    expect(bare).toMatchObject({ pos: '\u2014', cefrLevel: '\u2014', context: '' });
    expect('example' in bare || 'emphasisSyllable' in bare || 'sourceHost' in bare).toBe(false);
  });
});

describe('card title and stress', () => {
  it('cuts a 17-letter word to 15 letters and an ellipsis, and does not mark a stress in the cut-off part', () => {
    const word = 'incomprehensibles';
    expect(cutWord(word)).toBe('incomprehensibl\u2026');
    expect(cutWord('sixteen-letters!')).toBe('sixteen-letters!');
    expect(stressSpan(cutWord(word), 'les')).toBeNull();
    expect(stressSpan('Harbour', ' HAR ')).toEqual({ start: 0, end: 3 });
    expect(stressSpan('harbour', '  ')).toBeNull();
  });

  it('builds the collapsed meta line with the context only when there is one', () => {
    const row = toVocabularyRow(entry('a', 'h', '', { partOfSpeech: 'noun', cefrLevel: 'b1', context: 'travel' }), label, 'en');
    expect(metaLine(row, 'NOUN')).toBe('NOUN \u00b7 B1 \u00b7 #Travel');
    expect(metaLine({ ...row, pos: '', context: '' }, 'NOUN')).toBe('NOUN \u00b7 B1');
  });
});
