import { useCallback, useEffect, useRef, useState, type MouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { spacing, useTheme } from '@/design';
import {
  answerTileStyle,
  bareButton,
  correctAnswerText,
  promptOf,
  promptTextStyle,
  textField,
  textList,
  type ExerciseViewProps,
} from '../kit';
import { isDone, VerdictBox, QuestionCard, SmallHeading, useCheckControl, ViewScroll } from './parts';

export function SentenceBuilderExerciseView(props: ExerciseViewProps) {
  const { item, feedback, onSubmit } = props;
  const theme = useTheme();
  const { t } = useTranslation('practices');
  const prompt = promptOf(item);
  const chunks = textList(prompt, 'chunks');
  const sourceText = textField(prompt, 'sourceText');
  // Positions in the bank, in the order placed: repeated texts stay separate pieces.
  const [placed, setPlaced] = useState<number[]>([]);
  // A placed piece goes disabled; the keyboard moves on to the next piece still in the bank,
  // and a piece taken back out gets the focus in the bank.
  const bankButtons = useRef<Array<HTMLButtonElement | null>>([]);
  const focusNext = useRef<{ from: number; self: boolean } | null>(null);
  useEffect(() => {
    const pending = focusNext.current;
    focusNext.current = null;
    if (!pending) return;
    const order = pending.self ? [pending.from] : chunks.map((_, step) => (pending.from + 1 + step) % chunks.length);
    const next = order.find((index) => !placed.includes(index));
    if (next !== undefined) bankButtons.current[next]?.focus();
  }, [placed, chunks]);
  const rememberFocus = (event: MouseEvent<HTMLButtonElement>, from: number, self: boolean) => {
    if (document.activeElement === event.currentTarget) focusNext.current = { from, self };
  };
  const done = isDone(props);
  const canCheck = !done && chunks.length > 0 && placed.length === chunks.length;
  const heading = t('exercise.sentenceBuilder.title');

  const check = useCallback(() => {
    if (!canCheck) return;
    const sentence = placed.map((index) => chunks[index]).join(' ');
    onSubmit({ submittedAnswer: { answer: sentence }, question: heading, submittedText: sentence, describeCorrectAnswer: correctAnswerText });
  }, [canCheck, placed, chunks, onSubmit, heading]);
  useCheckControl(props, canCheck, check);

  const border = feedback ? (feedback.isCorrect ? theme.colors.positive : theme.colors.danger) : theme.colors.borderFaint;
  const chip = {
    ...bareButton,
    borderRadius: 12,
    padding: '8px 14px',
    fontFamily: theme.fonts.base,
    fontSize: 16,
  };

  return (
    <ViewScroll>
      <QuestionCard feedback={feedback} railType={item.type}>
        <SmallHeading>{heading}</SmallHeading>
        {sourceText !== undefined ? <p style={promptTextStyle(theme)}>{sourceText}</p> : null}
        <div
          data-testid="sentence-answer"
          style={{
            minHeight: 96,
            boxSizing: 'border-box',
            backgroundColor: theme.colors.backgroundSunken,
            border: `1px solid ${border}`,
            borderRadius: 14,
            padding: spacing.md,
            display: 'flex',
            flexWrap: 'wrap',
            alignContent: 'flex-start',
            gap: 8,
          }}
        >
          {placed.length === 0 ? (
            <span style={{ fontFamily: theme.fonts.base, color: theme.colors.inkFaint }}>{t('exercise.sentenceBuilder.hint')}</span>
          ) : (
            placed.map((index, order) => (
              <button
                key={`${index}-${order}`}
                type="button"
                data-testid="placed-chunk"
                disabled={done}
                onClick={(event) => {
                  rememberFocus(event, index, true);
                  setPlaced((current) => current.filter((entry) => entry !== index));
                }}
                style={{ ...chip, ...answerTileStyle(theme, 'selected') }}
              >
                {chunks[index]}
              </button>
            ))
          )}
        </div>
        <div style={{ display: 'flex', flexWrap: 'wrap', gap: 8, marginTop: 18 }}>
          {chunks.map((text, index) => {
            const isPlaced = placed.includes(index);
            return (
              <button
                key={index}
                ref={(button) => {
                  bankButtons.current[index] = button;
                }}
                type="button"
                data-testid="bank-chunk"
                disabled={done || isPlaced}
                onClick={(event) => {
                  rememberFocus(event, index, false);
                  setPlaced((current) => (current.includes(index) ? current : [...current, index]));
                }}
                style={{ ...chip, ...answerTileStyle(theme, 'idle'), opacity: isPlaced ? 0.25 : 1 }}
              >
                {text}
              </button>
            );
          })}
        </div>
        {placed.length > 0 && !feedback ? (
          <button
            type="button"
            disabled={done}
            onClick={() => setPlaced([])}
            style={{ ...bareButton, alignSelf: 'flex-start', fontFamily: theme.fonts.base, fontWeight: 800, letterSpacing: 1.5, fontSize: 12, color: theme.colors.inkMuted }}
          >
            {t('exercise.sentenceBuilder.clear')}
          </button>
        ) : null}
        <VerdictBox feedback={feedback} rightLabel={t('exercise.sentenceBuilder.correct')} answerLabel={t('exercise.sentenceBuilder.answer')} />
      </QuestionCard>
    </ViewScroll>
  );
}
