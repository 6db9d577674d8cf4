import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { ComponentType } from 'react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import type { AttemptResult, ExerciseItem } from '@/api/practice';
import { ThemeProvider } from '@/design';
import { changeLanguage, i18n, init } from '@/i18n';
import type { SupportedLanguage } from '@/i18n/languages';
import type { ExerciseSubmission, ExerciseViewProps } from '../kit';
import { ChoiceExerciseView } from './ChoiceExerciseView';
import { ClozeExerciseView } from './ClozeExerciseView';
import { HangmanExerciseView } from './HangmanExerciseView';
import { LetterGridExerciseView } from './LetterGridExerciseView';
import { MATCH_CLOSE_MS, MatchingExerciseView, MISMATCH_SHOW_MS } from './MatchingExerciseView';
import { PhraseDrillExerciseView } from './PhraseDrillExerciseView';
import { SentenceBuilderExerciseView } from './SentenceBuilderExerciseView';
import { SynonymMatchExerciseView } from './SynonymMatchExerciseView';

beforeAll(async () => {
  await init();
  await i18n.changeLanguage('en');
});
afterEach(cleanup);

const item = (type: string, prompt: Record<string, unknown>, answer?: string): ExerciseItem => ({
  id: `item-${type}`,
  position: 0,
  type,
  prompt,
  ...(answer ? { answerKey: { correctAnswer: answer } } : {}),
});

function mount(View: ComponentType<ExerciseViewProps>, exercise: ExerciseItem, overrides: Partial<ExerciseViewProps> = {}) {
  const submissions: ExerciseSubmission[] = [];
  const checkRef = { current: null as (() => void) | null };
  const canCheck: boolean[] = [];
  const lives: Array<[number, number]> = [];
  const props: ExerciseViewProps = {
    item: exercise,
    feedback: null,
    isSubmitting: false,
    onSubmit: (submission) => submissions.push(submission),
    checkRef,
    onCanCheckChange: (value) => canCheck.push(value),
    onLivesChange: (left, limit) => lives.push([left, limit]),
    hintCount: 0,
    ...overrides,
  };
  const view = render(
    <ThemeProvider mode="light">
      <View {...props} />
    </ThemeProvider>,
  );
  const rerender = (next: Partial<ExerciseViewProps>) =>
    view.rerender(
      <ThemeProvider mode="light">
        <View {...props} {...next} />
      </ThemeProvider>,
    );
  return { submissions, checkRef, canCheck, lives, rerender };
}

const wrong: AttemptResult = { isCorrect: false, correctAnswer: { correctAnswer: 'lucid' } };

describe('matching summary', () => {
  const board = (pairs: number) =>
    item('Matching', {
      instruction: 'Match',
      pairs: Array.from({ length: pairs }, (_, index) => ({ vocabularyId: `v${index}`, lemma: `word ${index}`, definition: `meaning ${index}` })),
    });
  const card = (pair: number, kind: 'word' | 'def') =>
    screen.getAllByTestId('match-card').find((tile) => tile.dataset.pair === `v${pair}` && tile.dataset.kind === kind) as HTMLElement;
  const tap = (first: HTMLElement, second: HTMLElement, settle: number) => {
    fireEvent.click(first);
    fireEvent.click(second);
    act(() => vi.advanceTimersByTime(settle));
  };

  /** Plays a board of `pairs` to the end in `moves` moves: the extra moves are misses. */
  async function summaryOf(language: SupportedLanguage, pairs: number, moves: number) {
    await changeLanguage(language);
    vi.useFakeTimers();
    try {
      const { submissions } = mount(MatchingExerciseView, board(pairs));
      for (let miss = 0; miss < moves - pairs; miss += 1) tap(card(0, 'word'), card(1, 'word'), MISMATCH_SHOW_MS);
      for (let pair = 0; pair < pairs; pair += 1) tap(card(pair, 'word'), card(pair, 'def'), MATCH_CLOSE_MS);
      expect(screen.getByTestId('match-moves').textContent).toBe(String(moves));
      return submissions.map((entry) => entry.submittedText);
    } finally {
      vi.useRealTimers();
      await changeLanguage('en');
    }
  }

  // Each number takes its own plural form: "1 pair in 1 move", never "in 1 moves".
  it.each([
    ['en', 1, 1, 'Matched 1 pair in 1 move'],
    ['en', 3, 5, 'Matched all 3 pairs in 5 moves'],
    ['en', 3, 21, 'Matched all 3 pairs in 21 moves'],
    ['de', 1, 1, '1 Paar in 1 Zug zugeordnet'],
    ['de', 3, 5, 'Alle 3 Paare in 5 Zügen zugeordnet'],
    ['es', 1, 1, '1 pareja unida en 1 movimiento'],
    ['es', 3, 5, 'Las 3 parejas unidas en 5 movimientos'],
    ['fr', 1, 1, '1 paire associée en 1 coup'],
    ['fr', 3, 5, 'Les 3 paires associées en 5 coups'],
    ['it', 1, 1, '1 coppia abbinata in 1 mossa'],
    ['it', 3, 5, 'Tutte le 3 coppie abbinate in 5 mosse'],
    ['pt', 1, 1, '1 par combinado em 1 jogada'],
    ['pt', 3, 5, 'Todos os 3 pares combinados em 5 jogadas'],
    ['tr', 1, 1, '1 çift 1 hamlede eşleşti'],
    ['tr', 3, 5, '3 çiftin hepsi 5 hamlede eşleşti'],
    ['ja', 3, 5, '3組すべてを5手でマッチ'],
    ['zh', 3, 5, '用 5 步完成全部 3 对配对'],
    ['ru', 1, 1, 'Собрана 1 пара за 1 ход'],
    ['ru', 2, 2, 'Собраны все 2 пары за 2 хода'],
    ['ru', 3, 21, 'Собраны все 3 пары за 21 ход'],
    ['ru', 2, 5, 'Собраны все 2 пары за 5 ходов'],
    ['ru', 5, 5, 'Собраны все 5 пар за 5 ходов'],
  ] as const)('in %s, %i pairs in %i moves read "%s"', async (language, pairs, moves, text) => {
    expect(await summaryOf(language, pairs, moves)).toEqual([text]);
  });

  // A board always takes at least a move per pair; the texts still read right where the numbers' forms differ.
  it.each([
    ['en', 'Matched all 3 pairs in 1 move'],
    ['de', 'Alle 3 Paare in 1 Zug zugeordnet'],
    ['es', 'Las 3 parejas unidas en 1 movimiento'],
    ['fr', 'Les 3 paires associées en 1 coup'],
    ['it', 'Tutte le 3 coppie abbinate in 1 mossa'],
    ['pt', 'Todos os 3 pares combinados em 1 jogada'],
    ['ru', 'Собраны все 3 пары за 1 ход'],
    ['tr', '3 çiftin hepsi 1 hamlede eşleşti'],
    ['ja', '3組すべてを1手でマッチ'],
    ['zh', '用 1 步完成全部 3 对配对'],
  ] as const)('in %s, 3 pairs in 1 move read "%s"', async (language, text) => {
    await changeLanguage(language);
    try {
      expect(i18n.t('practices:exercise.match.submittedText', { count: 3, moves: 1 })).toBe(text);
    } finally {
      await changeLanguage('en');
    }
  });
});

describe('typed answers', () => {
  it('checks only a non-blank answer and sends it exactly as typed', () => {
    const { submissions, checkRef, canCheck } = mount(ClozeExerciseView, item('Cloze', { sentence: 'It was ___ and ___.' }));
    expect(screen.getByTestId('cloze-sentence').textContent).toBe('It was  ____  and ___.');
    const input = screen.getByTestId('answer-input');
    fireEvent.change(input, { target: { value: '   ' } });
    act(() => checkRef.current?.());
    expect(submissions).toHaveLength(0);
    expect(canCheck.at(-1)).toBe(false);
    fireEvent.change(input, { target: { value: ' lucid ' } });
    expect(canCheck.at(-1)).toBe(true);
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(submissions.map((entry) => entry.submittedAnswer)).toEqual([{ answer: ' lucid ' }]);
    expect(submissions[0]?.describeCorrectAnswer({ correctAnswer: 'lucid' })).toBe('lucid');
  });

  it('shows a sentence without a gap unchanged and takes no input once judged', () => {
    const { submissions, rerender, checkRef } = mount(ClozeExerciseView, item('Cloze', { sentence: 'No gap here.' }));
    expect(screen.getByTestId('cloze-sentence').textContent).toBe('No gap here.');
    fireEvent.change(screen.getByTestId('answer-input'), { target: { value: 'x' } });
    rerender({ feedback: wrong });
    expect(screen.getByTestId('answer-input')).toHaveProperty('disabled', true);
    expect(screen.getByTestId('feedback-box').textContent).toBe('ANSWERlucid');
    act(() => checkRef.current?.());
    expect(submissions).toHaveLength(0);
  });

  it('lets Enter start a new line in a phrase drill: only Check submits', () => {
    const { submissions, checkRef } = mount(PhraseDrillExerciseView, item('PhraseProduction', { sourceText: 'Das liegt bei dir.' }));
    const input = screen.getByTestId('answer-input');
    fireEvent.change(input, { target: { value: "It's up to you." } });
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(submissions).toHaveLength(0);
    act(() => checkRef.current?.());
    expect(submissions.map((entry) => [entry.question, entry.submittedAnswer])).toEqual([['Das liegt bei dir.', { answer: "It's up to you." }]]);
  });
});

describe('choices', () => {
  const choice = item('MultipleChoice', { question: 'Pick', options: [{ id: 'a', text: 'one' }, { id: 'b', text: 'two' }] });

  it('submits the tapped option at once and marks the verdict on the tiles', () => {
    const { submissions, rerender } = mount(ChoiceExerciseView, choice);
    fireEvent.click(screen.getByText('one'));
    expect(submissions.map((entry) => [entry.submittedAnswer, entry.submittedText])).toEqual([[{ selectedOptionId: 'a' }, 'one']]);
    expect(submissions[0]?.describeCorrectAnswer({ correctOptionId: 'zz' })).toBe('zz');
    rerender({ isSubmitting: true });
    expect(screen.getAllByTestId('choice-option').map((tile) => tile.dataset.state)).toEqual(['selected', 'idle']);
    rerender({ feedback: { isCorrect: false, correctAnswer: { correctOptionId: 'b' } } });
    expect(screen.getAllByTestId('choice-option').map((tile) => tile.dataset.state)).toEqual(['wrong', 'correct']);
    fireEvent.click(screen.getByText('two'));
    expect(submissions).toHaveLength(1);
  });
});

describe('synonyms', () => {
  it('submits once every word has a choice, with each word’s value in prompt order', () => {
    const { submissions, rerender } = mount(
      SynonymMatchExerciseView,
      item('SynonymOppositeMatch', {
        instruction: 'Pick',
        pairs: [
          { vocabularyId: 'v1', lemma: 'wary', options: ['cautious', 'careless'] },
          { vocabularyId: 'v2', lemma: 'vivid', options: ['dull', 'bright'] },
        ],
      }),
    );
    fireEvent.click(screen.getByText('dull'));
    fireEvent.click(screen.getByText('bright'));
    expect(screen.getByTestId('synonym-count').textContent).toBe('1/2 answered');
    expect(submissions).toHaveLength(0);
    fireEvent.click(screen.getByText('cautious'));
    expect(submissions.map((entry) => [entry.submittedAnswer, entry.submittedText])).toEqual([
      [{ pairs: [{ vocabularyId: 'v1', submittedValue: 'cautious' }, { vocabularyId: 'v2', submittedValue: 'dull' }] }, 'wary: cautious, vivid: dull'],
    ]);
    rerender({ feedback: { isCorrect: false, correctAnswer: { pairs: [{ vocabularyId: 'v2', correctValue: 'bright' }] } } });
    const states = Object.fromEntries(screen.getAllByTestId('synonym-chip').map((chip) => [chip.textContent, chip.dataset.state]));
    expect(states).toMatchObject({ dull: 'wrong', bright: 'correct' });
  });
});

describe('sentence builder', () => {
  it('places pieces by position, enables Check only when all are placed, and joins them with blanks', () => {
    const { submissions, checkRef, canCheck } = mount(SentenceBuilderExerciseView, item('SentenceBuilder', { chunks: ['the', 'by', 'the'] }));
    const bank = () => screen.getAllByTestId('bank-chunk');
    fireEvent.click(bank()[1]!);
    fireEvent.click(bank()[0]!);
    expect(canCheck.at(-1)).toBe(false);
    fireEvent.click(bank()[2]!);
    expect(canCheck.at(-1)).toBe(true);
    fireEvent.click(screen.getAllByTestId('placed-chunk')[2]!);
    expect(canCheck.at(-1)).toBe(false);
    fireEvent.click(bank()[2]!);
    act(() => checkRef.current?.());
    expect(submissions.map((entry) => entry.submittedAnswer)).toEqual([{ answer: 'by the the' }]);
  });
});

describe('hangman', () => {
  const hangman = item('Hangman', { definition: 'A fish', wrongGuessLimit: 2 }, 'Cod');

  it('submits the lower-cased answer once every letter is guessed, from keys or the keyboard', () => {
    const { submissions, lives } = mount(HangmanExerciseView, hangman);
    expect(screen.getAllByTestId('hangman-slot')).toHaveLength(3);
    fireEvent.keyDown(document, { key: 'C' });
    fireEvent.keyDown(document, { key: 'o', ctrlKey: true });
    fireEvent.click(screen.getByRole('button', { name: 'o' }));
    fireEvent.click(screen.getByRole('button', { name: 'd' }));
    expect(submissions.map((entry) => entry.submittedAnswer)).toEqual([{ answer: 'cod' }]);
    expect(lives.at(-1)).toEqual([2, 2]);
  });

  it('submits an empty answer when out of guesses', () => {
    const { submissions, lives } = mount(HangmanExerciseView, hangman);
    fireEvent.click(screen.getByRole('button', { name: 'a' }));
    fireEvent.click(screen.getByRole('button', { name: 'f' }));
    expect(submissions.map((entry) => [entry.submittedAnswer, entry.submittedText])).toEqual([[{ answer: '' }, 'Out of guesses']]);
    expect(lives.at(-1)).toEqual([0, 2]);
  });

  it.each([
    ['en', '2 wrong guesses left', '1 wrong guess left'],
    ['ru', 'Можно ошибиться ещё 2 раза', 'Можно ошибиться ещё 1 раз'],
  ] as const)('counts the guesses left in the plural forms of %s', async (language, two, one) => {
    await changeLanguage(language);
    try {
      mount(HangmanExerciseView, hangman);
      expect(screen.getByText(two)).toBeTruthy();
      fireEvent.click(screen.getByRole('button', { name: 'a' }));
      expect(screen.getByText(one)).toBeTruthy();
    } finally {
      await changeLanguage('en');
    }
  });

  it('reveals letters for hints but never the last one', () => {
    const { rerender, submissions } = mount(HangmanExerciseView, hangman);
    rerender({ hintCount: 3 });
    expect(screen.getAllByTestId('hangman-slot').map((slot) => slot.textContent)).toEqual(['c', 'o', '']);
    expect(submissions).toHaveLength(0);
  });
});

describe('letter grid', () => {
  const grid = item('LetterGrid', { definition: 'bright', size: 3, cells: ['V', 'I', 'V', 'X', 'D', 'I', 'A', 'E', 'O'], letterCount: 5, attemptLimit: 2 }, 'vivid');
  const tap = (...cells: number[]) => cells.forEach((cell) => fireEvent.click(screen.getAllByTestId('grid-cell')[cell]!));

  it('submits the traced word when it spells the answer', () => {
    const { submissions } = mount(LetterGridExerciseView, grid);
    tap(0, 1, 2, 5, 4);
    expect(submissions.map((entry) => entry.submittedAnswer)).toEqual([{ answer: 'VIVID' }]);
  });

  it('keeps a failed path on the board, counts the try, and submits when out of tries', () => {
    const { submissions, lives } = mount(LetterGridExerciseView, grid);
    tap(0, 1, 2, 5, 8);
    expect(lives.at(-1)).toEqual([1, 2]);
    expect(screen.getByTestId('traced-word').textContent).toBe('VIVIO');
    tap(3);
    expect(screen.getAllByTestId('grid-cell')[8]?.dataset.state).toBe('failed');
    expect(submissions).toHaveLength(0);
    tap(4, 8, 7, 6);
    expect(submissions.map((entry) => entry.submittedAnswer)).toEqual([{ answer: 'XDOEA' }]);
  });

  it.each([
    ['en', '5 letters', '2 tries left', '1 try left'],
    ['ru', '5 букв', 'Осталось 2 попытки', 'Осталась 1 попытка'],
  ] as const)('counts letters and tries in the plural forms of %s', async (language, letters, two, one) => {
    await changeLanguage(language);
    try {
      mount(LetterGridExerciseView, grid);
      expect(screen.getByTestId('traced-word').textContent).toBe(letters);
      expect(screen.getByTestId('grid-tries-left').textContent).toBe(two);
      tap(0, 1, 2, 5, 8);
      expect(screen.getByTestId('grid-tries-left').textContent).toBe(one);
    } finally {
      await changeLanguage('en');
    }
  });

  it('takes no taps and no letter keys once done', () => {
    const { submissions } = mount(LetterGridExerciseView, grid, { isSubmitting: true });
    tap(0, 1, 2, 5, 4);
    for (const key of 'vivid') fireEvent.keyDown(document, { key });
    expect(submissions).toHaveLength(0);
    expect(screen.getAllByTestId('grid-cell').map((cell) => cell.dataset.state)).toEqual(Array(9).fill('idle'));
    expect(screen.getByTestId('traced-word').textContent).toBe('5 letters');
  });
});
