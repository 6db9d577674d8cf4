import { describe, expect, it } from 'vitest';
import { resolveVocabularyContextLabel } from './contexts';
import type { VocabularyContext } from './types';

describe('resolveVocabularyContextLabel', () => {
  const contexts = new Map<string, VocabularyContext>([
    ['travel', { code: 'travel', labels: { en: 'Travel', de: 'Reisen' } }],
    ['food', { code: 'food', labels: { de: 'Essen' } }],
  ]);
  it.each([
    ['', 'de', ''],
    [null, 'de', ''],
    [' TRAVEL ', 'de', 'Reisen'],
    ['travel', 'fr', 'Travel'],
    ['food', 'fr', 'food'],
    ['Unknown', 'de', 'Unknown'],
  ])('%j in %s gives %j', (tag, language, expected) => {
    expect(resolveVocabularyContextLabel(contexts, tag, language)).toBe(expected);
  });
});
