import type { CSSProperties, ReactNode } from 'react';
import { useCardPress } from '@/components';
import { Icon, useTheme } from '@/design';
import { useFigures } from '@/i18n';
import { bareButton } from './styles';

export interface ExerciseCheck {
  label: string;
  canCheck: boolean;
  onCheck: () => void;
}

export interface ExerciseLives {
  left: number;
  limit: number;
}

export interface ExerciseControlsProps {
  hintLabel: string;
  livesLabel: string;
  giveUpLabel: string;
  hintAvailable: boolean;
  hintUsed: boolean;
  hintsLeft: number;
  onHint: () => void;
  check: ExerciseCheck | null;
  lives: ExerciseLives | null;
  giveUpAvailable: boolean;
  onGiveUp: () => void;
  direction?: 'column' | 'row';
}

const ROUND = 58;

interface RoundControlProps {
  label: string;
  fill: string;
  disabled?: boolean;
  spent?: boolean;
  passive?: boolean;
  onPress?: () => void;
  testId: string;
  children: ReactNode;
}

function RoundControl({ label, fill, disabled = false, spent = false, passive = false, onPress, testId, children }: RoundControlProps) {
  const theme = useTheme();
  const press = useCardPress();
  const resting = !disabled && !spent;
  const circle: CSSProperties = {
    width: ROUND,
    height: ROUND,
    borderRadius: ROUND / 2,
    backgroundColor: fill,
    display: 'flex',
    flexDirection: 'column',
    alignItems: 'center',
    justifyContent: 'center',
    color: theme.inkOn(fill),
    opacity: disabled ? 0.3 : spent ? 0.5 : 1,
    transform: spent ? 'translateY(3px)' : undefined,
    ...(resting && !press.isPressed ? theme.cardShadow(fill, 4, 0.5) : {}),
    ...(resting && press.isPressed ? { transform: 'translateY(4px)' } : {}),
  };
  const caption: CSSProperties = {
    marginTop: 7,
    fontFamily: theme.fonts.base,
    fontSize: 9,
    fontWeight: 800,
    letterSpacing: 2,
    opacity: 0.45,
    color: theme.colors.ink,
    textAlign: 'center',
    whiteSpace: 'nowrap',
    ...theme.emboss(),
  };
  // A button is named by what it shows, circle and caption: an own label would drift from it.
  const body = (
    <>
      <span style={circle}>{children}</span>
      <span style={caption}>{label}</span>
    </>
  );
  const column: CSSProperties = { display: 'flex', flexDirection: 'column', alignItems: 'center' };
  if (passive) {
    return (
      <div data-testid={testId} role="status" aria-label={label} style={column}>
        {body}
      </div>
    );
  }
  return (
    <button
      type="button"
      data-testid={testId}
      aria-disabled={spent || undefined}
      disabled={disabled}
      onClick={onPress}
      onPointerDown={press.onPressIn}
      onPointerUp={press.onPressOut}
      onPointerLeave={press.onPressOut}
      style={{ ...bareButton, ...column, cursor: disabled ? 'default' : 'pointer' }}
    >
      {body}
    </button>
  );
}

/** The round buttons beside an exercise: Check or Hint, Lives, Give up. */
export function ExerciseControls(props: ExerciseControlsProps) {
  const theme = useTheme();
  const figures = useFigures();
  const { check, lives, direction = 'column' } = props;
  const numberStyle: CSSProperties = { fontFamily: theme.fonts.base, fontSize: 16, fontWeight: 900, lineHeight: 1 };
  return (
    <div
      data-testid="exercise-controls"
      style={{ display: 'flex', flexDirection: direction, alignItems: 'center', gap: direction === 'column' ? 26 : 34 }}
    >
      {check ? (
        <RoundControl
          testId="control-check"
          label={check.label}
          fill={theme.colors.positive}
          disabled={!check.canCheck}
          onPress={check.onCheck}
        >
          <Icon name="check" size={24} color={theme.inkOn(theme.colors.positive)} solid />
        </RoundControl>
      ) : (
        <RoundControl
          testId="control-hint"
          label={props.hintLabel}
          fill={theme.colors.warning}
          disabled={!props.hintAvailable}
          spent={props.hintUsed}
          onPress={props.onHint}
        >
          <Icon name="lightbulb" size={20} color={theme.inkOn(theme.colors.warning)} solid />
          {props.hintAvailable ? <span style={{ ...numberStyle, fontSize: 11 }}>{figures.number(props.hintsLeft)}</span> : null}
        </RoundControl>
      )}
      {lives ? (
        <RoundControl testId="control-lives" label={props.livesLabel} fill={theme.accentAt(4).fill} passive>
          <span style={{ ...numberStyle, color: lives.left <= 1 ? theme.colors.danger : theme.accentAt(4).ink }}>
            {figures.number(lives.left)}/{figures.number(lives.limit)}
          </span>
        </RoundControl>
      ) : null}
      <RoundControl
        testId="control-give-up"
        label={props.giveUpLabel}
        fill={theme.colors.danger}
        disabled={!props.giveUpAvailable}
        onPress={props.onGiveUp}
      >
        <Icon name="eye" size={22} color={theme.inkOn(theme.colors.danger)} />
      </RoundControl>
    </div>
  );
}
