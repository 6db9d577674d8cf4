import { useState, type CSSProperties } from 'react';
import { useFigures } from '../../i18n/numbers';
import { useTheme } from '../theme/ThemeProvider';
import { EngravedLabel } from './EngravedLabel';
import { measureEngravedBaselineY, measureEngravedCapHeight, measureEngravedInkCenterOffsetX } from './measure';
import { springCurve } from './webAnimation';
import { visuallyHidden } from './visuallyHidden';

// A loose spring: the badge overshoots a little as it pops in.
const POP = springCurve({ stiffness: 300, damping: 9 });

export function NotificationBadge({ count, style }: { count: number; style?: CSSProperties }) {
  const theme = useTheme();
  const figures = useFigures();
  if (count <= 0) return null;
  return (
    <div
      data-testid="notification-badge"
      style={{
        animation: `quillo-badge-pop ${POP.durationMs}ms ${POP.easing}`,
        width: 24,
        height: 24,
        borderRadius: 12,
        backgroundColor: theme.colors.danger,
        color: theme.inkOn(theme.colors.danger),
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        fontWeight: 700,
        fontSize: 12,
        fontFamily: theme.fonts.base,
        ...style,
      }}
    >
      {figures.number(count)}
    </div>
  );
}

export interface AvatarBadgeProps {
  letter: string;
  badgeSize?: number;
  fontSize?: number;
  color?: string;
  bgColor?: string;
  filter?: string;
  relief?: 'cut' | 'raised';
  fontFamily?: string;
  notificationCount?: number;
  onNotificationPress?: () => void;
  onPressIn?: () => void;
  /** What a screen reader says, in the interface language; the letter when not given. */
  accessibilityLabel?: string;
}

export function AvatarBadge({
  letter,
  badgeSize = 40,
  fontSize = 20,
  color,
  bgColor,
  filter = 'inner-light-engraved',
  relief = 'cut',
  fontFamily,
  notificationCount = 0,
  onNotificationPress,
  onPressIn,
  accessibilityLabel,
}: AvatarBadgeProps) {
  const theme = useTheme();
  const figures = useFigures();
  const [pressed, setPressed] = useState(false);
  const raised = relief === 'raised';
  const raisedDark = raised && theme.scheme === 'dark';
  const family = fontFamily ?? theme.fonts.base;
  const fill = bgColor ?? (raisedDark ? theme.plate.fill : theme.colors.background);
  const ink = color ?? (raisedDark ? theme.plate.ink : theme.colors.ink);
  const outerRing = Math.max(2, Math.floor(0.075 * badgeSize + 0.5));
  const shadow =
    raised && !pressed
      ? raisedDark
        ? theme.plateShadow(theme.plate.shadow)
        : theme.cardShadow(theme.colors.shadow, 3, 0.9)
      : {};
  const quietCut = !raised && theme.scheme === 'light' && color === undefined;
  const top = badgeSize / 2 - (measureEngravedBaselineY(fontSize) - measureEngravedCapHeight(fontSize, family) / 2);
  const interactive = onNotificationPress !== undefined;
  return (
    <button
      type="button"
      data-focus-ring="wide"
      // A badge that does nothing when pressed is no Tab stop.
      tabIndex={interactive ? undefined : -1}
      onClick={onNotificationPress}
      onPointerDown={() => {
        if (!interactive) return;
        setPressed(true);
        onPressIn?.();
      }}
      onPointerUp={() => setPressed(false)}
      onPointerLeave={() => setPressed(false)}
      style={{
        position: 'relative',
        width: badgeSize,
        height: badgeSize,
        borderRadius: badgeSize / 2,
        backgroundColor: fill,
        padding: 0,
        border: 'none',
        cursor: interactive ? 'pointer' : 'default',
        opacity: interactive && pressed ? 0.7 : 1,
        boxSizing: 'border-box',
        ...(raisedDark
          ? {}
          : {
              outline: `1px solid ${theme.colors.borderFaint}`,
              outlineOffset: -1,
              boxShadow: `inset 0 0 0 ${outerRing}px ${raised ? theme.colors.border : 'rgba(0,0,0,0.45)'}${
                shadow.boxShadow ? `, ${shadow.boxShadow}` : ''
              }`,
            }),
        ...(raisedDark ? shadow : {}),
      }}
    >
      {/* The name, with the count drawn on the badge; the drawn letter and count are pictures. */}
      <span style={visuallyHidden}>{notificationCount > 0 ? `${accessibilityLabel ?? letter}, ${figures.number(notificationCount)}` : (accessibilityLabel ?? letter)}</span>
      <div
        aria-hidden
        style={{
          position: 'absolute',
          left: 0,
          right: 0,
          top,
          display: 'flex',
          justifyContent: 'center',
          transform: `translateX(${measureEngravedInkCenterOffsetX(letter, fontSize, family)}px)`,
        }}
      >
        <EngravedLabel
          text={letter}
          fontSize={fontSize}
          fontFamily={family}
          fontWeight="700"
          color={ink}
          maxWidth={badgeSize}
          textAnchor="middle"
          accessible={false}
          filterIdRef={quietCut ? 'engraved-text-65' : filter}
          opacity={quietCut ? 0.5 : 0.7}
        />
      </div>
      {notificationCount > 0 && (
        <span aria-hidden>
          <NotificationBadge count={notificationCount} style={{ position: 'absolute', top: -6, right: -6 }} />
        </span>
      )}
    </button>
  );
}
