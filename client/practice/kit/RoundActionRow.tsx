import type { CSSProperties, ReactNode } from 'react';
import { useCardPress, useHover } from '@/components';
import { PLATE_LIFT, Spinner, useTheme } from '@/design';
import { bareButton } from './styles';

export interface RoundAction {
  key: string;
  icon: string;
  label: string;
  color: string;
  onPress: () => void;
  isBusy?: boolean;
  isDisabled?: boolean;
}

export interface RoundActionRowProps {
  actions: readonly RoundAction[];
  renderIcon: (icon: string, size: number, color: string) => ReactNode;
}

/** Circle diameter for a row of `count` actions: smaller as the row fills, between 44 and 62. */
export function roundActionDiameter(count: number): number {
  return Math.min(62, Math.max(44, Math.round(62 - 5 * (count - 2))));
}

function RoundActionButton({ action, diameter, renderIcon }: { action: RoundAction; diameter: number } & Pick<RoundActionRowProps, 'renderIcon'>) {
  const theme = useTheme();
  const { isHovered, onHoverIn, onHoverOut } = useHover();
  const press = useCardPress();
  const inactive = !!action.isBusy || !!action.isDisabled;
  const ink = theme.inkOn(action.color);
  const circle: CSSProperties = {
    width: diameter,
    height: diameter,
    borderRadius: diameter / 2,
    backgroundColor: action.color,
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    // Pressed, the circle sinks by its shadow's height onto the page.
    ...(inactive ? {} : press.isPressed ? { transform: `translateY(${PLATE_LIFT}px)` } : theme.plateShadow(action.color)),
  };
  return (
    <button
      type="button"
      data-testid={`round-action-${action.key}`}
      aria-label={action.label}
      aria-busy={action.isBusy || undefined}
      disabled={inactive}
      onClick={action.onPress}
      onPointerEnter={onHoverIn}
      onPointerLeave={() => {
        onHoverOut();
        press.onPressOut();
      }}
      onPointerDown={press.onPressIn}
      onPointerUp={press.onPressOut}
      onPointerCancel={press.onPressOut}
      style={{
        ...bareButton,
        maxWidth: diameter + 26,
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        opacity: inactive ? 0.5 : 1,
        cursor: inactive ? 'default' : 'pointer',
      }}
    >
      <span data-testid="round-action-circle" style={circle}>
        {action.isBusy ? (
          <Spinner color={ink} />
        ) : (
          renderIcon(action.icon, Math.round(diameter * (isHovered ? 0.44 : 0.36)), ink)
        )}
      </span>
      <span
        style={{
          marginTop: 8,
          fontFamily: theme.fonts.base,
          fontSize: 10,
          fontWeight: 900,
          letterSpacing: 1.1,
          color: theme.colors.inkMuted,
          opacity: inactive ? 0.6 : 1,
          whiteSpace: 'nowrap',
          overflow: 'hidden',
          textOverflow: 'ellipsis',
          maxWidth: '100%',
          ...theme.emboss(),
        }}
      >
        {action.label}
      </span>
    </button>
  );
}

export function RoundActionRow({ actions, renderIcon }: RoundActionRowProps) {
  if (actions.length === 0) return null;
  const diameter = roundActionDiameter(actions.length);
  return (
    <div data-testid="round-action-row" style={{ display: 'flex', justifyContent: 'center', gap: 14 }}>
      {actions.map((action) => (
        <RoundActionButton key={action.key} action={action} diameter={diameter} renderIcon={renderIcon} />
      ))}
    </div>
  );
}
