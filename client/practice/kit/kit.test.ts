import { beforeAll, describe, expect, it } from 'vitest';
import { i18n, init } from '@/i18n';
import { createTheme } from '@/design';
import { getExerciseTypeAccent, getExerciseTypeLabel, getExerciseTypeTitle, SUPPORTED_ITEM_TYPES, type KitTranslate } from './exerciseTypes';
import { buildPromptExcerpt } from './promptExcerpt';
import { roundActionDiameter } from './RoundActionRow';

beforeAll(async () => {
  await init();
  await i18n.changeLanguage('en');
});

const t: KitTranslate = i18n.t;

describe('exercise types', () => {
  // The texts a learner reads in result headings, mistakes titles, duel headers and reports;
  // the service also receives the title as a report's exercise type.
  it.each([
    ['Flashcard', 'FLASH', 'Flashcard Practice'],
    ['MultipleChoice', 'MCQ', 'Multiple Choice Practice'],
    ['Matching', 'MATCH', 'Matching Practice'],
    ['Cloze', 'CLOZE', 'Fill-in-the-Blank Practice'],
    ['SynonymOppositeMatch', 'SYNONYM', 'Synonym & Opposite Practice'],
    ['Puzzle', 'PUZZLE', 'Crossword Practice'],
    ['Hangman', 'HANGMAN', 'Hangman Practice'],
    ['LetterGrid', 'GRID', 'Letter Grid Practice'],
    ['Collocation', 'COLLOCATION', 'Collocation Practice'],
    ['WordFamily', 'WORD FORM', 'Word Form Practice'],
    ['Register', 'REGISTER', 'Register Practice'],
    ['OddOneOut', 'ODD ONE OUT', 'Practice'],
    ['ParaphrasePick', 'PARAPHRASE', 'Practice'],
    ['SentenceBuilder', 'SENTENCE', 'Practice'],
    ['PhraseRecognition', 'Which one would a native say?', 'Which one would a native say?'],
    ['PhraseOrder', 'Put it in order', 'Put it in order'],
    ['PhraseVanishingCue', 'Fill it in', 'Fill it in'],
    ['PhraseProduction', 'Say it', 'Say it'],
    ['PhraseSlotSwap', 'Same pattern, new situation', 'Same pattern, new situation'],
    ['SomethingNew', 'MIXED', 'Practice'],
  ])('%s is labelled %s and titled %s', (type, label, title) => {
    expect(getExerciseTypeLabel(type, t)).toBe(label);
    expect(getExerciseTypeTitle(type, t)).toBe(title);
  });

  it('titles a session without a type as mixed', () => {
    expect(getExerciseTypeTitle(null, t)).toBe('Mixed Practice');
  });

  it('supports every type but the crossword', () => {
    expect(SUPPORTED_ITEM_TYPES.size).toBe(18);
    expect(SUPPORTED_ITEM_TYPES.has('Puzzle')).toBe(false);
  });

  it('gives an unknown type the muted accent', () => {
    const theme = createTheme('default', 'light');
    expect(getExerciseTypeAccent('Nope', theme)).toEqual({ fill: theme.colors.inkMuted, ink: theme.colors.background });
    expect(getExerciseTypeAccent('Matching', theme)).toEqual(theme.accentAt(2));
  });
});

describe('prompt excerpt', () => {
  const excerpt = (type: string, prompt: Record<string, unknown> | null) => buildPromptExcerpt({ type, prompt }, t);

  it.each([
    ['Flashcard', { definition: 'careful', context: 'She was careful.' }, 'careful — She was careful.'],
    ['Flashcard', { definition: 'careful' }, 'careful'],
    ['Register', { question: 'Which is formal?' }, 'Which is formal?'],
    ['Matching', { instruction: 'Match', pairs: [{ lemma: 'wary' }] }, 'Match (e.g. wary)'],
    ['SynonymOppositeMatch', { instruction: 'Pick' }, 'Pick'],
    ['WordFamily', { sentence: 'She ___.' }, 'She ___.'],
    ['LetterGrid', { definition: 'bright' }, 'bright'],
    ['Puzzle', { instruction: 'Solve', clues: [{ clue: 'Money (6)' }] }, 'Solve (e.g. Money (6))'],
    ['PhraseOrder', { question: 'Order it' }, 'Order it'],
    ['Cloze', null, 'No preview available for this item.'],
  ])('%s %j', (type, prompt, expected) => {
    expect(excerpt(type, prompt)).toBe(expected);
  });

  it('keeps 140 characters whole and cuts 141 to 139 and an ellipsis', () => {
    expect(excerpt('Cloze', { sentence: 'a'.repeat(140) })).toBe('a'.repeat(140));
    expect(excerpt('Cloze', { sentence: 'a'.repeat(141) })).toBe(`${'a'.repeat(139)}…`);
  });
});

describe('round action row', () => {
  it.each([
    [1, 62],
    [2, 62],
    [5, 47],
    [10, 44],
  ])('%i actions give circles of %i', (count, diameter) => {
    expect(roundActionDiameter(count)).toBe(diameter);
  });
});
