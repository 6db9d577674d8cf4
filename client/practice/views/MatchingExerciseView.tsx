import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useFigures } from '@/i18n';
import type { CorrectAnswer } from '@/api/practice';
import { Icon, spacing, useTheme } from '@/design';
import {
  answerTileStyle,
  bareButton,
  matchingPairs,
  promptOf,
  textField,
  type ExerciseViewProps,
} from '../kit';
import { formatClock, matchingCards, shuffle, type MatchingCard } from './matching';
import { GameHeaderCard, isDone, SmallHeading, ViewScroll } from './parts';

export const MATCH_CLOSE_MS = 250;
export const MISMATCH_SHOW_MS = 650;

export function MatchingExerciseView(props: ExerciseViewProps) {
  const { item, onSubmit } = props;
  const theme = useTheme();
  const { t, i18n } = useTranslation('practices');
  const figures = useFigures();
  const prompt = promptOf(item);
  const instruction = textField(prompt, 'instruction') ?? '';
  const [pairs] = useState(() => matchingPairs(prompt));
  const [cards] = useState<MatchingCard[]>(() => shuffle(matchingCards(pairs)));
  const [open, setOpen] = useState<string[]>([]);
  const [matched, setMatched] = useState<string[]>([]);
  const [moves, setMoves] = useState(0);
  const [mismatch, setMismatch] = useState(false);
  const [seconds, setSeconds] = useState(0);
  const submitted = useRef(false);
  const timers = useRef<Array<ReturnType<typeof setTimeout>>>([]);
  const done = isDone(props);
  const allMatched = pairs.length > 0 && matched.length === pairs.length;

  useEffect(() => {
    if (allMatched) return undefined;
    const clock = setInterval(() => setSeconds((value) => value + 1), 1000);
    return () => clearInterval(clock);
  }, [allMatched]);

  useEffect(() => () => timers.current.forEach(clearTimeout), []);

  useEffect(() => {
    if (!allMatched || submitted.current) return;
    submitted.current = true;
    onSubmit({
      submittedAnswer: { pairs: pairs.map((pair) => ({ vocabularyId: pair.vocabularyId, submittedValue: pair.definition })) },
      question: instruction,
      submittedText: t('exercise.match.submittedText', { count: pairs.length, moves }),
      describeCorrectAnswer: (correct: CorrectAnswer) => (correct.pairs ?? []).map((pair) => pair.correctValue).join(', '),
    });
  }, [allMatched, pairs, instruction, moves, onSubmit, t]);

  const later = (ms: number, action: () => void) => {
    timers.current.push(setTimeout(action, ms));
  };

  const tap = (card: MatchingCard) => {
    if (mismatch || allMatched || done || matched.includes(card.pairId) || open.includes(card.uid) || open.length >= 2) return;
    const nowOpen = [...open, card.uid];
    setOpen(nowOpen);
    if (nowOpen.length < 2) return;
    setMoves((value) => value + 1);
    const [first, second] = nowOpen.map((uid) => cards.find((candidate) => candidate.uid === uid)) as [MatchingCard, MatchingCard];
    if (first.pairId === second.pairId && first.kind !== second.kind) {
      setMatched((current) => [...current, first.pairId]);
      later(MATCH_CLOSE_MS, () => setOpen([]));
    } else {
      setMismatch(true);
      later(MISMATCH_SHOW_MS, () => {
        setOpen([]);
        setMismatch(false);
      });
    }
  };

  const figure = (label: string, value: string, testId: string) => (
    <div style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 4 }}>
      <SmallHeading opacity={0.55}>{label}</SmallHeading>
      <span data-testid={testId} style={{ fontFamily: theme.fonts.base, fontSize: 20, color: theme.colors.ink }}>
        {value}
      </span>
    </div>
  );

  return (
    <ViewScroll>
      <GameHeaderCard style={{ flexDirection: 'column' }}>
        <p style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: 16, color: theme.colors.ink }}>{instruction}</p>
        <div style={{ display: 'flex', justifyContent: 'space-around' }}>
          {figure(t('exercise.match.time'), formatClock(seconds, i18n.language), 'match-time')}
          {figure(t('exercise.match.moves'), figures.number(moves), 'match-moves')}
          {figure(t('exercise.match.matched'), `${figures.number(matched.length)}/${figures.number(pairs.length)}`, 'match-matched')}
        </div>
      </GameHeaderCard>
      <div style={{ display: 'grid', gridTemplateColumns: 'repeat(3, minmax(0, 1fr))', gap: spacing.md }}>
        {cards.map((card) => {
          const isMatched = matched.includes(card.pairId);
          const isOpen = open.includes(card.uid);
          const faceUp = isMatched || isOpen;
          const state = isMatched ? 'correct' : isOpen ? 'selected' : 'idle';
          const surface = faceUp && card.kind === 'def' ? theme.colors.backgroundSunken : theme.colors.background;
          return (
            <button
              key={card.uid}
              type="button"
              data-testid="match-card"
              data-pair={card.pairId}
              data-kind={card.kind}
              data-state={state}
              data-open={isOpen}
              onClick={() => tap(card)}
              style={{
                ...bareButton,
                ...answerTileStyle(theme, state),
                backgroundColor: surface,
                minHeight: 100,
                borderRadius: 22,
                padding: spacing.md,
                display: 'flex',
                flexDirection: 'column',
                gap: 6,
                alignItems: 'flex-start',
                textAlign: 'left',
                opacity: isMatched ? 0.85 : 1,
              }}
            >
              <SmallHeading opacity={0.35}>{card.kind === 'word' ? t('exercise.match.word') : t('exercise.match.meaning')}</SmallHeading>
              <span
                style={{
                  fontFamily: theme.fonts.base,
                  fontSize: card.kind === 'word' ? 16 : 14,
                  color: theme.colors.ink,
                  opacity: faceUp ? 0.95 : 0.18,
                  display: '-webkit-box',
                  WebkitBoxOrient: 'vertical',
                  WebkitLineClamp: card.kind === 'word' ? 3 : 4,
                  overflow: 'hidden',
                  overflowWrap: 'anywhere',
                }}
              >
                {faceUp ? card.text : '•••'}
              </span>
            </button>
          );
        })}
      </div>
      {allMatched ? (
        <div style={{ display: 'flex', alignItems: 'center', gap: spacing.sm, justifyContent: 'center' }}>
          <Icon name="check" size={18} color={theme.colors.positive} />
          <span style={{ fontFamily: theme.fonts.base, color: theme.colors.ink }}>{t('exercise.match.allMatched')}</span>
        </div>
      ) : null}
    </ViewScroll>
  );
}
