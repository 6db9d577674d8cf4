import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { spacing, useTheme } from '@/design';
import {
  bareButton,
  correctAnswerText,
  numberField,
  promptOf,
  promptTextStyle,
  textField,
  textList,
  type ExerciseViewProps,
} from '../kit';
import {
  BOARD_SIZE,
  CELL_DIAMETER,
  cellCentre,
  cellForLetter,
  DEFAULT_ATTEMPT_LIMIT,
  DEFAULT_GRID_SIZE,
  tapCell,
  wordOfPath,
} from './letterGrid';
import { isDone, VerdictBox, QuestionCard, SmallHeading, ViewScroll } from './parts';
import { useLetterKeyDown } from './useLetterKeyDown';
import { useTileFlash } from './useTileFlash';

export function LetterGridExerciseView(props: ExerciseViewProps) {
  const { item, feedback, onSubmit, onLivesChange } = props;
  const theme = useTheme();
  const { t } = useTranslation('practices');
  const prompt = promptOf(item);
  const definition = textField(prompt, 'definition') ?? '';
  const size = Math.max(1, Math.floor(numberField(prompt, 'size') ?? DEFAULT_GRID_SIZE));
  const limit = numberField(prompt, 'attemptLimit') ?? DEFAULT_ATTEMPT_LIMIT;
  const letterCount = numberField(prompt, 'letterCount') ?? 0;
  const cells = textList(prompt, 'cells').slice(0, size * size);
  const answer = (item.answerKey?.correctAnswer ?? '').toLocaleLowerCase();
  const [path, setPath] = useState<number[]>([]);
  const [failed, setFailed] = useState<number[][]>([]);
  const done = isDone(props);
  const gap = spacing.xs;
  const { flashed, flash } = useTileFlash();
  const triesLeft = Math.max(limit - failed.length, 0);

  useEffect(() => {
    onLivesChange(triesLeft, limit);
  }, [triesLeft, limit, onLivesChange]);

  // The runner ignores a second answer while one is in flight or accepted; after a refused
  // answer, retracing the last cell judges again.
  const submit = (word: string) => {
    onSubmit({ submittedAnswer: { answer: word }, question: definition, submittedText: word, describeCorrectAnswer: correctAnswerText });
  };

  const tap = (cell: number) => {
    if (done) return;
    const next = tapCell(path, cell, size);
    setPath(next);
    if (answer.length === 0 || next.length !== answer.length || next.length <= path.length) return;
    const word = wordOfPath(cells, next);
    if (word.toLocaleLowerCase() === answer) {
      submit(word);
      return;
    }
    const attempts = [...failed, next];
    setFailed(attempts);
    if (attempts.length >= limit) submit(word);
  };

  useLetterKeyDown({
    enabled: !done,
    onLetter: (letter) => {
      const cell = cellForLetter(cells, path, letter, size);
      if (cell === null) return;
      flash(String(cell));
      tap(cell);
    },
    onBackspace: () => {
      const last = path[path.length - 1];
      if (last === undefined) return;
      flash(String(last));
      tap(last);
    },
  });

  const correct = feedback?.isCorrect === true;
  const lastFailed = failed[failed.length - 1] ?? [];
  const lineColor = correct ? theme.colors.positive : theme.colors.warning;
  const tileColor = (index: number): string | null => {
    if (correct && path.includes(index)) return theme.colors.positive;
    if (lastFailed.includes(index) && !path.includes(index)) return theme.colors.danger;
    if (path.includes(index)) return theme.colors.warning;
    return null;
  };
  const traced = wordOfPath(cells, path);
  const small = (opacity: number, color: string = theme.colors.ink) => ({
    margin: 0,
    textAlign: 'center' as const,
    fontFamily: theme.fonts.base,
    fontSize: 16,
    color,
    opacity,
  });

  return (
    <ViewScroll>
      <QuestionCard feedback={feedback}>
        <SmallHeading>{t('exercise.letterGrid.traceTheWord')}</SmallHeading>
        <p style={promptTextStyle(theme)}>{definition}</p>
        <div style={{ display: 'flex', justifyContent: 'center' }}>
          <div data-testid="letter-grid" style={{ position: 'relative', width: BOARD_SIZE, height: BOARD_SIZE }}>
            <svg width={BOARD_SIZE} height={BOARD_SIZE} style={{ position: 'absolute', inset: 0, pointerEvents: 'none' }} aria-hidden>
              {path.slice(1).map((cell, index) => {
                const from = cellCentre(path[index] ?? cell, size, gap);
                const to = cellCentre(cell, size, gap);
                return <line key={index} x1={from.x} y1={from.y} x2={to.x} y2={to.y} stroke={lineColor} strokeWidth={3} strokeLinecap="round" />;
              })}
            </svg>
            {cells.map((letter, index) => {
              const centre = cellCentre(index, size, gap);
              const color = tileColor(index);
              return (
                <button
                  key={index}
                  type="button"
                  data-testid="grid-cell"
                  data-index={index}
                  data-state={color === null ? 'idle' : color === theme.colors.danger ? 'failed' : color === theme.colors.positive ? 'correct' : 'path'}
                  aria-label={letter}
                  disabled={done}
                  onClick={() => tap(index)}
                  style={{
                    ...bareButton,
                    position: 'absolute',
                    left: centre.x - CELL_DIAMETER / 2,
                    top: centre.y - CELL_DIAMETER / 2,
                    width: CELL_DIAMETER,
                    height: CELL_DIAMETER,
                    borderRadius: CELL_DIAMETER / 2,
                    backgroundColor: color ?? theme.colors.background,
                    color: color ? theme.inkOn(color) : theme.colors.ink,
                    border: color ? 'none' : `0.6px solid ${theme.colors.inkFaint}`,
                    fontFamily: theme.fonts.base,
                    fontSize: 20,
                    transform: flashed === String(index) ? 'scale(0.88)' : undefined,
                    cursor: done ? 'default' : 'pointer',
                  }}
                >
                  {letter}
                </button>
              );
            })}
          </div>
        </div>
        {path.length > 0 ? (
          <p data-testid="traced-word" style={small(0.8)}>
            {traced}
          </p>
        ) : (
          <p data-testid="traced-word" style={small(0.35)}>
            {t('exercise.letterGrid.letterCount', { count: letterCount })}
          </p>
        )}
        {!done ? (
          <p data-testid="grid-tries-left" style={small(triesLeft <= 1 ? 1 : 0.6, triesLeft <= 1 ? theme.colors.danger : theme.colors.ink)}>
            {t('exercise.letterGrid.attemptsLeft', { count: triesLeft })}
          </p>
        ) : null}
        <VerdictBox feedback={feedback} rightLabel={t('exercise.letterGrid.correct')} answerLabel={t('exercise.letterGrid.answer')} />
      </QuestionCard>
    </ViewScroll>
  );
}
