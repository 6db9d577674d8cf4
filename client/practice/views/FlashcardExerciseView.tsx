import { useTranslation } from 'react-i18next';
import { useTheme } from '@/design';
import { correctAnswerText, promptOf, promptTextStyle, textField, type ExerciseViewProps } from '../kit';
import { FeedbackBox, SmallHeading } from './parts';
import { TypedAnswerView } from './TypedAnswerView';

export function FlashcardExerciseView(props: ExerciseViewProps) {
  const theme = useTheme();
  const { t } = useTranslation('practices');
  const prompt = promptOf(props.item);
  const context = textField(prompt, 'context');
  return (
    <TypedAnswerView
      {...props}
      question={t('exercise.flashGuess.recallQuestion')}
      describeCorrectAnswer={correctAnswerText}
      inputLabel={textField(prompt, 'instruction') ?? t('exercise.flashGuess.answerLabel')}
      placeholder={t('exercise.flashGuess.answerPlaceholder')}
      prompt={
        <>
          <SmallHeading>{t('exercise.flashGuess.word')}</SmallHeading>
          <p style={promptTextStyle(theme)}>{textField(prompt, 'definition') ?? ''}</p>
          {context !== undefined ? (
            <>
              <SmallHeading>{t('exercise.flashGuess.context')}</SmallHeading>
              <p style={{ ...promptTextStyle(theme), fontSize: 16, lineHeight: '22px', opacity: 0.8 }}>{context}</p>
            </>
          ) : null}
        </>
      }
      renderFeedback={(answer) => (
        <FeedbackBox
          label={props.feedback?.isCorrect ? t('exercise.flashGuess.correct') : t('exercise.flashGuess.answer')}
          answer={answer}
        />
      )}
    />
  );
}
