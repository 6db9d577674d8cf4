import { beforeAll, describe, expect, it } from 'vitest';
import { i18n, init } from '@/i18n';
import { crumbTypeName } from './crumb';

beforeAll(async () => {
  await init();
  await i18n.changeLanguage('en');
});

describe('runner crumb', () => {
  it.each([
    ['Flashcard', 'Flash Cards'],
    ['Cloze', 'Fill in the Blank'],
    ['Matching', 'Matching'],
    ['Collocation', 'Collocation Practice'],
    ['WordFamily', 'Word Form Practice'],
    ['OddOneOut', 'ODD ONE OUT'],
    ['ParaphrasePick', 'PARAPHRASE'],
    ['SentenceBuilder', 'SENTENCE'],
    ['PhraseOrder', 'Put it in order'],
    ['Crossword3D', 'Crossword3D'],
  ])('names %s "%s", never the bare "Practice"', (type, name) => {
    expect(crumbTypeName(type, i18n)).toBe(name);
  });
});
