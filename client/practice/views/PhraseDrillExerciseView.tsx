import { useTranslation } from 'react-i18next';
import { useTheme } from '@/design';
import { correctAnswerText, promptOf, promptTextStyle, textField, type ExerciseViewProps } from '../kit';
import { FeedbackBox, SmallHeading } from './parts';
import { TypedAnswerView } from './TypedAnswerView';
import { ownEntry } from '@/services';

const HEADING_KEY: Readonly<Record<string, string>> = {
  PhraseVanishingCue: 'practice.vanishingCue',
  PhraseSlotSwap: 'practice.slotSwap',
  PhraseProduction: 'practice.production',
};

export function PhraseDrillExerciseView(props: ExerciseViewProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('phrasebook');
  const prompt = promptOf(props.item);
  const sourceText = textField(prompt, 'sourceText');
  const skeleton = textField(prompt, 'skeleton');
  const frame = textField(prompt, 'frame');
  const heading = t(ownEntry(HEADING_KEY, props.item.type) ?? 'practice.production').toLocaleUpperCase(i18n.language);
  return (
    <TypedAnswerView
      {...props}
      multiline
      railType={props.item.type}
      question={sourceText ?? ''}
      describeCorrectAnswer={correctAnswerText}
      inputLabel={heading}
      placeholder={t('practice.answerPlaceholder')}
      prompt={
        <>
          <SmallHeading>{heading}</SmallHeading>
          <p style={promptTextStyle(theme)}>{sourceText ?? ''}</p>
          {skeleton !== undefined ? (
            <p style={{ ...promptTextStyle(theme), letterSpacing: 1.5, opacity: 0.7 }}>{skeleton}</p>
          ) : null}
          {frame !== undefined ? (
            <>
              <SmallHeading>{t('deck.pattern').toLocaleUpperCase(i18n.language)}</SmallHeading>
              <p style={{ margin: 0, fontFamily: theme.fonts.base, fontWeight: 700, fontSize: 16, color: theme.colors.positive }}>
                {frame}
              </p>
            </>
          ) : null}
        </>
      }
      renderFeedback={(answer) =>
        answer === '' ? null : (
          <FeedbackBox
            answer={answer}
            size="body"
            color={props.feedback?.isCorrect ? theme.colors.positive : theme.colors.ink}
          />
        )
      }
    />
  );
}
