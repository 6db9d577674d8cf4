// Pieces the exercise views share: the question card, the answer input and the verdict box.
import { motion } from 'motion/react';
import { useEffect, useRef, useState, type CSSProperties, type KeyboardEvent, type ReactNode } from 'react';
import { spacing, useTheme } from '@/design';
import {
  answerTileStyle,
  cardBorderStyle,
  cardShadowStyle,
  correctAnswerText,
  familyRailStyle,
  questionCardStyle,
  smallHeadingStyle,
  useFeedbackAnimation,
  type AnswerTileState,
  type ExerciseViewProps,
} from '../kit';

export function QuestionCard({
  feedback,
  railType,
  style,
  children,
}: {
  feedback: ExerciseViewProps['feedback'];
  railType?: string;
  style?: CSSProperties;
  children: ReactNode;
}) {
  const theme = useTheme();
  const controls = useFeedbackAnimation(feedback);
  return (
    <motion.div
      data-testid="question-card"
      animate={controls}
      style={{
        ...questionCardStyle(theme),
        ...(railType ? familyRailStyle(theme, railType) : {}),
        display: 'flex',
        flexDirection: 'column',
        gap: spacing.md,
        ...style,
      }}
    >
      {children}
    </motion.div>
  );
}

/** The scrolling column of a view: no scroll bar, room under the card. */
export function ViewScroll({ bottom = 40, children }: { bottom?: number; children: ReactNode }) {
  return (
    <div
      data-scrollbar="hidden"
      style={{ flex: 1, minHeight: 0, overflowY: 'auto', scrollbarWidth: 'none', padding: '6px 6px 0' }}
    >
      <div style={{ paddingBottom: bottom, display: 'flex', flexDirection: 'column', gap: spacing.xl }}>{children}</div>
    </div>
  );
}

export function SmallHeading({ children, opacity }: { children: ReactNode; opacity?: number }) {
  const theme = useTheme();
  return <p style={smallHeadingStyle(theme, opacity)}>{children}</p>;
}

/** Whether a view takes input: not while its answer is in flight or judged. */
export function isDone({ feedback, isSubmitting }: Pick<ExerciseViewProps, 'feedback' | 'isSubmitting'>): boolean {
  return feedback !== null || isSubmitting;
}

export function verdictTileState(feedback: ExerciseViewProps['feedback']): AnswerTileState {
  if (!feedback) return 'idle';
  return feedback.isCorrect ? 'correct' : 'wrong';
}

/** Keeps the runner's Check control in step with the view. */
export function useCheckControl(
  { checkRef, onCanCheckChange }: Pick<ExerciseViewProps, 'checkRef' | 'onCanCheckChange'>,
  canCheck: boolean,
  check: () => void,
) {
  const latest = useRef(check);
  latest.current = check;
  useEffect(() => {
    checkRef.current = () => latest.current();
    onCanCheckChange(canCheck);
  }, [canCheck, checkRef, onCanCheckChange, check]);
}

export interface AnswerInputProps {
  value: string;
  onChange: (text: string) => void;
  placeholder: string;
  label: string;
  disabled: boolean;
  state: AnswerTileState;
  multiline?: boolean;
  onEnter?: () => void;
  /** The label names the field for assistive technology only. */
  hideLabel?: boolean;
}

export function AnswerInput({ value, onChange, placeholder, label, disabled, state, multiline = false, onEnter, hideLabel = false }: AnswerInputProps) {
  const theme = useTheme();
  const [focused, setFocused] = useState(false);
  const style: CSSProperties = {
    ...answerTileStyle(theme, state, false),
    width: '100%',
    boxSizing: 'border-box',
    borderRadius: 14,
    padding: '12px 14px',
    fontFamily: theme.fonts.base,
    fontSize: 16,
    // The tile's own border is too faint to show focus: a ring in the ink colour does.
    outline: focused ? `2px solid ${theme.colors.ink}` : 'none',
    outlineOffset: 2,
    resize: 'none',
    ['--placeholder-color' as string]: theme.colors.inkFaint,
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (!multiline && event.key === 'Enter') {
      event.preventDefault();
      onEnter?.();
    }
  };
  const shared = {
    'aria-label': label,
    value,
    placeholder,
    disabled,
    autoCapitalize: 'none',
    autoCorrect: 'off',
    spellCheck: false,
    enterKeyHint: 'done' as const,
    onKeyDown,
    onFocus: () => setFocused(true),
    onBlur: () => setFocused(false),
  };
  return (
    <label style={{ display: 'flex', flexDirection: 'column', gap: spacing.sm }}>
      {hideLabel ? null : <span style={smallHeadingStyle(theme)}>{label}</span>}
      {multiline ? (
        <textarea
          {...shared}
          data-testid="answer-input"
          rows={2}
          onChange={(event) => onChange(event.target.value)}
          style={{ ...style, minHeight: 48, lineHeight: 1.4 }}
        />
      ) : (
        <input {...shared} data-testid="answer-input" type="text" onChange={(event) => onChange(event.target.value)} style={style} />
      )}
    </label>
  );
}

/** The verdict under a game or an ordered answer: "CORRECT" or "ANSWER" and the correct text. */
export function VerdictBox({ feedback, rightLabel, answerLabel }: { feedback: ExerciseViewProps['feedback']; rightLabel: string; answerLabel: string }) {
  if (!feedback) return null;
  return <FeedbackBox label={feedback.isCorrect ? rightLabel : answerLabel} answer={correctAnswerText(feedback.correctAnswer)} />;
}

/** The bordered card over the matching games: the instruction and the game's figures. */
export function GameHeaderCard({ children, style }: { children: ReactNode; style?: CSSProperties }) {
  const theme = useTheme();
  return (
    <div
      style={{
        backgroundColor: theme.colors.background,
        borderRadius: 20,
        padding: spacing.lg,
        display: 'flex',
        gap: spacing.md,
        ...cardBorderStyle(theme),
        ...cardShadowStyle(theme),
        ...style,
      }}
    >
      {children}
    </div>
  );
}

/** The verdict box under a typed or ordered answer. */
export function FeedbackBox({ label, answer, size = 'title', color }: { label?: string; answer: string; size?: 'title' | 'body'; color?: string }) {
  const theme = useTheme();
  return (
    <div
      data-testid="feedback-box"
      style={{
        backgroundColor: theme.colors.backgroundSunken,
        border: `1px solid ${theme.colors.borderFaint}`,
        borderRadius: 14,
        padding: '12px 14px',
        display: 'flex',
        flexDirection: 'column',
        gap: 4,
      }}
    >
      {label ? <SmallHeading>{label}</SmallHeading> : null}
      <p
        style={{
          margin: 0,
          fontFamily: theme.fonts.base,
          fontSize: size === 'title' ? 20 : 16,
          lineHeight: size === 'title' ? '30px' : undefined,
          color: color ?? theme.colors.ink,
          overflowWrap: 'anywhere',
          whiteSpace: 'pre-wrap',
        }}
      >
        {answer}
      </p>
    </div>
  );
}
