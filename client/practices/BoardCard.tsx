import { useMemo, type CSSProperties, type ReactNode } from 'react';
import { focusRingOn, typography, useTheme } from '@/design';

export interface BoardAccent {
  surface: CSSProperties;
  ink: string;
  onInk: string;
  fill: string;
  /** The ink in its six-digit form followed by a two-digit hexadecimal alpha ("22", "66"…). */
  withAlpha: (alphaHex: string) => string;
}

function sixDigitHex(color: string): string {
  const match = /^#([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(color.trim());
  if (!match?.[1]) return color;
  const digits = match[1];
  return digits.length === 3 ? `#${[...digits].map((d) => d + d).join('')}` : `#${digits}`;
}

export function useBoardAccent(index: number): BoardAccent {
  const theme = useTheme();
  return useMemo(() => {
    const accent = theme.accentAt(index);
    const tone = theme.cardTone(accent.fill);
    const ink = sixDigitHex(tone.ink);
    return {
      surface: tone.surface,
      ink,
      onInk: theme.inkOn(ink),
      fill: accent.fill,
      withAlpha: (alphaHex: string) => (ink.startsWith('#') ? `${ink}${alphaHex}` : ink),
    };
  }, [theme, index]);
}

export interface BoardCardProps {
  accent: number;
  title: string;
  trailing?: ReactNode;
  onPress?: () => void;
  /** What pressing the card does, told after its own text (which names it). */
  accessibilityHint?: string;
  style?: CSSProperties;
  paper?: boolean;
  children?: ReactNode;
  testId?: string;
}

/** The frame of every board card: a titled panel in one accent, a button only with a press action. */
export function BoardCard({ accent, title, trailing, onPress, accessibilityHint, style, paper = false, children, testId }: BoardCardProps) {
  const theme = useTheme();
  const tone = useBoardAccent(accent);
  const surface: CSSProperties = paper
    ? { backgroundColor: theme.plate.fill, border: `1px solid ${theme.colors.inkFaint}`, color: theme.colors.ink, ...focusRingOn(theme.plate.ink) }
    : { ...tone.surface, color: tone.ink, ...focusRingOn(tone.ink) };
  const frame: CSSProperties = {
    borderRadius: 16,
    padding: '18px 20px',
    display: 'flex',
    flexDirection: 'column',
    boxSizing: 'border-box',
    minWidth: 0,
    textAlign: 'left',
    font: 'inherit',
    fontFamily: theme.fonts.base,
    ...surface,
    ...style,
  };
  const titleStyle: CSSProperties = {
    flex: 1,
    minWidth: 0,
    fontSize: typography.size.micro,
    fontWeight: 900,
    letterSpacing: 2.2,
    opacity: 0.72,
    whiteSpace: 'nowrap',
    overflow: 'hidden',
    textOverflow: 'ellipsis',
  };
  // A card with a press action holds buttons of its own: the whole card answers the pointer, and
  // its title is the button the keyboard and screen readers use, so no control sits inside another.
  const heading = onPress ? (
    <button
      type="button"
      aria-description={accessibilityHint}
      data-focus-ring="inset"
      onClick={(event) => {
        event.stopPropagation();
        onPress();
      }}
      style={{ background: 'none', border: 'none', padding: 0, color: 'inherit', font: 'inherit', textAlign: 'left', cursor: 'pointer', ...titleStyle }}
    >
      {title}
    </button>
  ) : (
    <span style={titleStyle}>{title}</span>
  );
  return (
    <section style={onPress ? { ...frame, cursor: 'pointer' } : frame} data-testid={testId} onClick={onPress}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 10, minWidth: 0 }}>
        {heading}
        {trailing}
      </div>
      {children}
    </section>
  );
}
