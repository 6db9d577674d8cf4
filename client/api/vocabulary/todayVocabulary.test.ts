import { describe, expect, it } from 'vitest';
import { selectTodayVocabulary } from './todayVocabulary';
import type { UserVocabulary } from './types';

const entry = (id: string, createdAt: Date, lemma?: string): UserVocabulary => ({
  id,
  vocabularyId: `v-${id}`,
  createdAt: createdAt.toISOString(),
  sourceUrl: 'https://example.com',
  vocabulary: { lemma, definition: `def ${id}`, synonyms: ['x'], cefrLevel: 'b1' },
});

describe('selectTodayVocabulary', () => {
  const now = new Date(2026, 2, 10, 0, 10);
  const entries = [
    entry('a', new Date(2026, 2, 10, 0, 5), 'newest'),
    entry('b', new Date(2026, 2, 10, 0, 1)),
    entry('c', new Date(2026, 2, 9, 23, 59), 'before midnight'),
  ];

  it("keeps today's entries, newest first, reduced to what is shown; one without a lemma still counts", () => {
    expect(selectTodayVocabulary(entries, now)).toEqual([
      {
        id: 'a',
        lemma: 'newest',
        partOfSpeech: undefined,
        cefrLevel: 'b1',
        language: undefined,
        definition: 'def a',
        ipa: undefined,
        sourceText: undefined,
        examples: undefined,
      },
      expect.objectContaining({ id: 'b', lemma: '' }),
    ]);
  });

  it('drops an entry saved just before midnight once the day has turned', () => {
    expect(selectTodayVocabulary(entries, new Date(2026, 2, 9, 23, 59, 30)).map((e) => e.id)).toEqual(['c']);
    expect(selectTodayVocabulary(entries, now).map((e) => e.id)).not.toContain('c');
  });
});
