import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { CorrectAnswer } from '@/api/practice';
import { spacing, useTheme } from '@/design';
import {
  answerTileStyle,
  bareButton,
  choiceOptions,
  promptOf,
  promptTextStyle,
  textField,
  type AnswerTileState,
  type ExerciseViewProps,
} from '../kit';
import { isDone, QuestionCard, SmallHeading, ViewScroll } from './parts';

export function choiceTileState(
  optionId: string,
  chosenId: string | null,
  feedback: ExerciseViewProps['feedback'],
  isSubmitting: boolean,
): AnswerTileState {
  if (feedback) {
    if (optionId === feedback.correctAnswer.correctOptionId) return 'correct';
    if (optionId === chosenId) return feedback.isCorrect ? 'correct' : 'wrong';
    return 'idle';
  }
  return optionId === chosenId && isSubmitting ? 'selected' : 'idle';
}

export function ChoiceExerciseView(props: ExerciseViewProps) {
  const { item, feedback, isSubmitting, onSubmit } = props;
  const theme = useTheme();
  const { t } = useTranslation('practices');
  const prompt = promptOf(item);
  const question = textField(prompt, 'question') ?? '';
  const options = choiceOptions(prompt) ?? [];
  const [chosenId, setChosenId] = useState<string | null>(null);
  const done = isDone(props);

  const choose = (optionId: string, text: string) => {
    if (done) return;
    setChosenId(optionId);
    onSubmit({
      submittedAnswer: { selectedOptionId: optionId },
      question,
      submittedText: text,
      describeCorrectAnswer: (correct: CorrectAnswer) => {
        const id = correct.correctOptionId;
        if (id === undefined) return '';
        return options.find((option) => option.id === id)?.text ?? id;
      },
    });
  };

  return (
    <ViewScroll bottom={32}>
      <QuestionCard feedback={feedback} railType={item.type} style={{ paddingBottom: 32 }}>
        <SmallHeading opacity={0.5}>{t('exercise.mcq.heading')}</SmallHeading>
        <p style={promptTextStyle(theme)}>{question}</p>
      </QuestionCard>
      <div role="group" style={{ display: 'flex', flexDirection: 'column', gap: spacing.md }}>
        {options.map((option) => {
          const state = choiceTileState(option.id, chosenId, feedback, isSubmitting);
          return (
            <button
              key={option.id}
              type="button"
              data-testid="choice-option"
              data-state={state}
              disabled={done}
              onClick={() => choose(option.id, option.text)}
              style={{
                ...bareButton,
                ...answerTileStyle(theme, state),
                borderRadius: 16,
                padding: '14px 18px',
                textAlign: 'left',
                fontFamily: theme.fonts.base,
                fontSize: 16,
                whiteSpace: 'pre-wrap',
                overflowWrap: 'anywhere',
                cursor: done ? 'default' : 'pointer',
              }}
            >
              {option.text}
            </button>
          );
        })}
      </div>
    </ViewScroll>
  );
}
