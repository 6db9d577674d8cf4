import { useTranslation } from 'react-i18next';
import { useTheme } from '@/design';
import { correctAnswerText, promptOf, promptTextStyle, textField, type ExerciseViewProps } from '../kit';
import { FeedbackBox, SmallHeading } from './parts';
import { TypedAnswerView } from './TypedAnswerView';

const GAP = '___';

/** The sentence with its first gap drawn as a blank line; later gaps stay as written. */
export function splitAtFirstGap(sentence: string): [string, string] | null {
  const at = sentence.indexOf(GAP);
  return at < 0 ? null : [sentence.slice(0, at), sentence.slice(at + GAP.length)];
}

export function ClozeExerciseView(props: ExerciseViewProps) {
  const theme = useTheme();
  const { t } = useTranslation('practices');
  const prompt = promptOf(props.item);
  const sentence = textField(prompt, 'sentence') ?? '';
  const parts = splitAtFirstGap(sentence);
  return (
    <TypedAnswerView
      {...props}
      question={sentence}
      describeCorrectAnswer={correctAnswerText}
      inputLabel={textField(prompt, 'instruction') ?? t('exercise.cloze.answerLabel')}
      placeholder={t('exercise.cloze.answerPlaceholder')}
      prompt={
        <>
          <SmallHeading>{t('exercise.cloze.fillInBlank')}</SmallHeading>
          <p data-testid="cloze-sentence" style={promptTextStyle(theme)}>
            {parts ? (
              <>
                {parts[0]}
                <span style={{ opacity: 0.5, fontWeight: 900 }}> ____ </span>
                {parts[1]}
              </>
            ) : (
              sentence
            )}
          </p>
        </>
      }
      renderFeedback={(answer) => (
        <FeedbackBox label={props.feedback?.isCorrect ? t('exercise.cloze.correct') : t('exercise.cloze.answer')} answer={answer} />
      )}
    />
  );
}
