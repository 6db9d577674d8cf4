// The pieces of a state that stands in place of a screen's content (a wait, a failure, nothing
// to show): a column at the centre of the room the screen leaves, its icon, message and actions.
import type { CSSProperties, ReactNode } from 'react';
import { Icon } from '../icons/Icon';
import type { Theme } from '../theme/createTheme';
import { useTheme } from '../theme/ThemeProvider';
import { typography } from '../theme/tokens';

export interface CenteredStateProps {
  testId: string;
  /** `status` for a wait, `alert` for a failure: how assistive technology announces it. */
  role: 'status' | 'alert';
  /** The height it keeps where the screen leaves it less room. */
  minHeight?: number;
  gap: number;
  padding?: CSSProperties['padding'];
  children: ReactNode;
}

/** Fills the screen's room on its ground, its pieces in a column at the centre. */
export function CenteredState({ testId, role, minHeight = 0, gap, padding, children }: CenteredStateProps) {
  const theme = useTheme();
  return (
    <div
      data-testid={testId}
      role={role}
      style={{
        flex: 1,
        minHeight,
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        justifyContent: 'center',
        gap,
        padding,
        background: theme.colors.background,
        color: theme.colors.ink,
      }}
    >
      {children}
    </div>
  );
}

/** The large faint icon over a state's message, pressed into the ground. */
export function StateIcon({ name, style }: { name: string; style?: CSSProperties }) {
  const theme = useTheme();
  return (
    <div style={{ ...style, filter: `drop-shadow(${theme.emboss().textShadow ?? ''})` }}>
      <Icon name={name} size={40} solid opacity={0.12} />
    </div>
  );
}

/** A state's message: faint ink when there is nothing to show, the danger colour for a failure. */
export function StateMessage({ tone, maxWidth, children }: { tone: 'empty' | 'error'; maxWidth?: number; children: ReactNode }) {
  const theme = useTheme();
  const isError = tone === 'error';
  return (
    <p
      style={{
        margin: 0,
        maxWidth,
        textAlign: 'center',
        fontSize: typography.size.label,
        fontWeight: typography.weight.medium,
        letterSpacing: typography.tracking.normal,
        lineHeight: '22px',
        fontFamily: theme.fonts.base,
        color: isError ? theme.colors.danger : theme.colors.ink,
        opacity: isError ? 0.85 : 0.4,
        ...theme.emboss(),
      }}
    >
      {children}
    </p>
  );
}

/** A state's action: a bare button in small heavy letters, embossed. */
export function stateActionStyle(theme: Theme): CSSProperties {
  return {
    background: 'none',
    border: 'none',
    cursor: 'pointer',
    color: theme.colors.ink,
    fontSize: typography.size.caption,
    fontWeight: typography.weight.black,
    letterSpacing: typography.tracking.wide,
    fontFamily: theme.fonts.base,
    opacity: 0.7,
    ...theme.emboss(),
  };
}
