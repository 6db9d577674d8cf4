import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { radii, spacing, useTheme, useThemeLayout } from '@/design';
import {
  answerTileStyle,
  bareButton,
  correctAnswerText,
  numberField,
  promptOf,
  promptTextStyle,
  textField,
  type ExerciseViewProps,
} from '../kit';
import {
  answerLetters,
  DEFAULT_WRONG_GUESS_LIMIT,
  hangmanAnswer,
  hangmanStatus,
  keyboardLetters,
  keyRows,
  lettersAfterHints,
} from './hangman';
import { isDone, VerdictBox, QuestionCard, SmallHeading, ViewScroll } from './parts';
import { useLetterKeyDown } from './useLetterKeyDown';
import { useTileFlash } from './useTileFlash';

export interface HangmanExerciseViewProps extends ExerciseViewProps {
  /** The language of the item's words (the learner's target language). */
  itemLanguage?: string;
}

function Gallows({ wrong }: { wrong: number }) {
  const theme = useTheme();
  const line = { stroke: theme.colors.ink, strokeOpacity: 0.4, strokeWidth: 3, strokeLinecap: 'round' as const };
  const figure = { stroke: theme.colors.ink, strokeWidth: 3, strokeLinecap: 'round' as const };
  const hipX = 62;
  const hipY = 96;
  const leg = (angle: number) => ({ x2: hipX + 30 * Math.sin((angle * Math.PI) / 180), y2: hipY + 30 * Math.cos((angle * Math.PI) / 180) });
  return (
    <svg data-testid="hangman-figure" data-parts={Math.min(wrong, 4)} width={110} height={132} viewBox="0 0 110 132" aria-hidden>
      <line x1={2} y1={130} x2={72} y2={130} {...line} />
      <line x1={12} y1={130} x2={12} y2={2} {...line} />
      <line x1={12} y1={2} x2={64} y2={2} {...line} />
      <line x1={62} y1={2} x2={62} y2={20} {...line} />
      {wrong >= 1 ? <line x1={hipX} y1={hipY} {...leg(-22)} {...figure} /> : null}
      {wrong >= 2 ? <line x1={hipX} y1={hipY} {...leg(22)} {...figure} /> : null}
      {wrong >= 3 ? <line x1={hipX} y1={56} x2={hipX} y2={hipY} {...figure} /> : null}
      {wrong >= 4 ? <circle cx={62} cy={33} r={13} fill="none" stroke={theme.colors.ink} strokeWidth={3} /> : null}
    </svg>
  );
}

export function HangmanExerciseView(props: HangmanExerciseViewProps) {
  const { item, feedback, onSubmit, onLivesChange, hintCount, itemLanguage } = props;
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const { t } = useTranslation('practices');
  const prompt = promptOf(item);
  const definition = textField(prompt, 'definition') ?? textField(prompt, 'sentence') ?? textField(prompt, 'question') ?? '';
  const limit = numberField(prompt, 'wrongGuessLimit') ?? DEFAULT_WRONG_GUESS_LIMIT;
  const answer = hangmanAnswer(item.answerKey?.correctAnswer, itemLanguage);
  const keys = useMemo(() => keyboardLetters(answer, definition, itemLanguage), [answer, definition, itemLanguage]);
  const [guessed, setGuessed] = useState<string[]>([]);
  const status = hangmanStatus(answer, guessed, limit);
  const done = isDone(props);
  const over = done || status.solved || status.hanged;
  const submitted = useRef(false);
  const { flashed, flash } = useTileFlash();

  const guess = (letter: string) => {
    if (over) return;
    setGuessed((current) => (current.includes(letter) ? current : [...current, letter]));
  };

  useLetterKeyDown({
    enabled: !over,
    onLetter: (letter) => {
      if (!keys.includes(letter)) return;
      flash(letter);
      guess(letter);
    },
  });

  useEffect(() => {
    onLivesChange(status.guessesLeft, limit);
  }, [status.guessesLeft, limit, onLivesChange]);

  useEffect(() => {
    if (hintCount <= 0 || done || status.solved || status.hanged) return;
    setGuessed((current) => lettersAfterHints(answer, current, hintCount));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only a new hint count reveals letters, not a guess or a finished round
  }, [hintCount]);

  useEffect(() => {
    if (submitted.current || done) return;
    const base = { question: definition, describeCorrectAnswer: correctAnswerText };
    if (status.solved) {
      submitted.current = true;
      onSubmit({ ...base, submittedAnswer: { answer }, submittedText: answer });
    } else if (status.hanged) {
      submitted.current = true;
      onSubmit({ ...base, submittedAnswer: { answer: '' }, submittedText: t('exercise.hangman.hanged') });
    }
  }, [status.solved, status.hanged, done, answer, definition, onSubmit, t]);

  const revealAll = feedback !== null || status.hanged;
  const slotWidth = isTablet ? 34 : 26;
  const letterSize = isTablet ? 30 : 20;
  const guessesText = t('exercise.hangman.guessesLeft', { count: status.guessesLeft });

  return (
    <ViewScroll>
      <QuestionCard feedback={feedback}>
        <SmallHeading>{t('exercise.hangman.guessTheWord')}</SmallHeading>
        <p style={promptTextStyle(theme)}>{definition}</p>
        <div style={{ display: 'flex', justifyContent: 'center' }}>
          <Gallows wrong={status.wrongGuesses.length} />
        </div>
        <div data-testid="hangman-slots" style={{ display: 'flex', flexWrap: 'wrap', justifyContent: 'center', gap: 8 }}>
          {answerLetters(answer).map((letter, index) => {
            const shown = guessed.includes(letter);
            return (
              <span
                key={index}
                data-testid="hangman-slot"
                style={{
                  minWidth: slotWidth,
                  height: letterSize + 12,
                  borderBottom: `2px solid ${theme.colors.ink}`,
                  textAlign: 'center',
                  fontFamily: theme.fonts.base,
                  fontSize: letterSize,
                  color: !shown && revealAll ? theme.colors.danger : theme.colors.ink,
                }}
              >
                {shown || revealAll ? letter : ''}
              </span>
            );
          })}
        </div>
        <p
          data-testid="hangman-guesses-left"
          style={{
            margin: 0,
            textAlign: 'center',
            fontFamily: theme.fonts.base,
            fontSize: 14,
            color: status.guessesLeft <= 1 ? theme.colors.danger : theme.colors.ink,
            opacity: status.guessesLeft <= 1 ? 1 : 0.6,
          }}
        >
          {guessesText}
        </p>
        <div style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', gap: spacing.sm }}>
          {keyRows(keys).map((row, rowIndex) => (
            <div key={rowIndex} style={{ display: 'flex', flexWrap: 'wrap', justifyContent: 'center', gap: spacing.sm }}>
              {row.map((letter) => {
                const wasGuessed = guessed.includes(letter);
                const state = wasGuessed ? (answerLetters(answer).includes(letter) ? 'correct' : 'wrong') : 'idle';
                return (
                  <button
                    key={letter}
                    type="button"
                    data-testid="hangman-key"
                    data-letter={letter}
                    aria-label={letter}
                    disabled={over || wasGuessed}
                    onClick={() => guess(letter)}
                    style={{
                      ...bareButton,
                      ...answerTileStyle(theme, state),
                      minWidth: isTablet ? 48 : 38,
                      height: isTablet ? 48 : 38,
                      borderRadius: radii.chip,
                      fontFamily: theme.fonts.base,
                      fontSize: 18,
                      opacity: wasGuessed ? 0.4 : 1,
                      transform: flashed === letter ? 'scale(0.9)' : undefined,
                      cursor: over || wasGuessed ? 'default' : 'pointer',
                    }}
                  >
                    {letter}
                  </button>
                );
              })}
            </div>
          ))}
        </div>
        <VerdictBox feedback={feedback} rightLabel={t('exercise.hangman.correct')} answerLabel={t('exercise.hangman.answer')} />
      </QuestionCard>
    </ViewScroll>
  );
}
