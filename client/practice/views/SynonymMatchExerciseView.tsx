import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { CorrectAnswer } from '@/api/practice';
import { useTheme } from '@/design';
import {
  answerTileStyle,
  bareButton,
  promptOf,
  promptTextStyle,
  synonymPairs,
  textField,
  type AnswerTileState,
  type ExerciseViewProps,
} from '../kit';
import { GameHeaderCard, isDone, QuestionCard, SmallHeading, ViewScroll } from './parts';

export function synonymChipState(
  option: string,
  chosen: string | undefined,
  correctValue: string | undefined,
): AnswerTileState {
  if (correctValue !== undefined) {
    if (option === correctValue) return 'correct';
    return option === chosen ? 'wrong' : 'idle';
  }
  return option === chosen ? 'selected' : 'idle';
}

export function SynonymMatchExerciseView(props: ExerciseViewProps) {
  const { item, feedback, onSubmit } = props;
  const theme = useTheme();
  const { t } = useTranslation('practices');
  const prompt = promptOf(item);
  const instruction = textField(prompt, 'instruction') ?? '';
  const pairs = synonymPairs(prompt);
  const [choices, setChoices] = useState<ReadonlyMap<string, string>>(() => new Map());
  const submitted = useRef(false);
  const done = isDone(props);
  const chosenCount = pairs.filter((pair) => choices.has(pair.vocabularyId)).length;
  const allChosen = pairs.length > 0 && chosenCount === pairs.length;

  useEffect(() => {
    if (!allChosen || submitted.current || done) return;
    submitted.current = true;
    const lemmaOf = (id: string) => pairs.find((pair) => pair.vocabularyId === id)?.lemma;
    onSubmit({
      submittedAnswer: { pairs: pairs.map((pair) => ({ vocabularyId: pair.vocabularyId, submittedValue: choices.get(pair.vocabularyId) ?? '' })) },
      question: instruction,
      submittedText: pairs.map((pair) => `${pair.lemma}: ${choices.get(pair.vocabularyId) ?? ''}`).join(', '),
      describeCorrectAnswer: (correct: CorrectAnswer) =>
        (correct.pairs ?? [])
          .map((pair) => {
            const lemma = lemmaOf(pair.vocabularyId);
            return lemma === undefined ? pair.correctValue : `${lemma} → ${pair.correctValue}`;
          })
          .join(', '),
    });
  }, [allChosen, done, choices, pairs, instruction, onSubmit]);

  const correctValueOf = (id: string) => feedback?.correctAnswer.pairs?.find((pair) => pair.vocabularyId === id)?.correctValue;

  return (
    <ViewScroll bottom={0}>
      <GameHeaderCard style={{ justifyContent: 'space-between' }}>
        <p style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: 16, color: theme.colors.ink }}>{instruction}</p>
        <p data-testid="synonym-count" style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: 14, color: theme.colors.inkMuted, whiteSpace: 'nowrap' }}>
          {t('exercise.synonymMatch.answeredCount', { selected: chosenCount, total: pairs.length })}
        </p>
      </GameHeaderCard>
      {pairs.map((pair) => {
        const chosen = choices.get(pair.vocabularyId);
        const locked = chosen !== undefined || done;
        return (
          <QuestionCard key={pair.vocabularyId} feedback={feedback}>
            <p style={promptTextStyle(theme)}>{pair.lemma}</p>
            <div role="group" aria-label={pair.lemma} style={{ display: 'flex', flexWrap: 'wrap', gap: 8 }}>
              {pair.options.map((option) => {
                const state = synonymChipState(option, chosen, correctValueOf(pair.vocabularyId));
                return (
                  <button
                    key={option}
                    type="button"
                    data-testid="synonym-chip"
                    data-state={state}
                    disabled={locked}
                    onClick={() => setChoices((current) => (current.has(pair.vocabularyId) ? current : new Map(current).set(pair.vocabularyId, option)))}
                    style={{
                      ...bareButton,
                      ...answerTileStyle(theme, state),
                      borderRadius: 12,
                      padding: '8px 14px',
                      fontFamily: theme.fonts.base,
                      fontSize: 14,
                      cursor: locked ? 'default' : 'pointer',
                    }}
                  >
                    {option}
                  </button>
                );
              })}
            </div>
          </QuestionCard>
        );
      })}
      {!allChosen && !done ? <SmallHeading>{t('exercise.synonymMatch.pickOneHint')}</SmallHeading> : null}
    </ViewScroll>
  );
}
