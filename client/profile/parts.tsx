// Building blocks the settings sheets share: rows with a switch, choice tiles, headings.
import type { CSSProperties, ReactNode } from 'react';
import { EngravedSwitch, EngravedWell, Icon, Spinner, typography, useTheme } from '@/design';
import { useCardPress } from '@/components';

export function SheetBody({ children, testId }: { children: ReactNode; testId: string }) {
  return (
    <div data-testid={testId} style={{ paddingLeft: 16, paddingRight: 16, paddingTop: 8, paddingBottom: 40 }}>
      {children}
    </div>
  );
}

export function Heading({ children, style }: { children: ReactNode; style?: CSSProperties }) {
  const theme = useTheme();
  return (
    <div
      role="heading"
      aria-level={3}
      style={{
        fontFamily: theme.fonts.base,
        fontSize: typography.size.caption,
        fontWeight: typography.weight.black,
        letterSpacing: typography.tracking.wide,
        color: theme.colors.ink,
        marginTop: 20,
        marginBottom: 10,
        ...theme.emboss(),
        ...style,
      }}
    >
      {children}
    </div>
  );
}

export function Muted({ children, opacity = 0.55, style }: { children: ReactNode; opacity?: number; style?: CSSProperties }) {
  const theme = useTheme();
  return (
    <div style={{ fontFamily: theme.fonts.base, fontSize: typography.size.caption, color: theme.colors.ink, opacity, lineHeight: 1.4, ...style }}>
      {children}
    </div>
  );
}

export function DangerLine({ children, testId }: { children: ReactNode; testId?: string }) {
  const theme = useTheme();
  return (
    <div
      role="alert"
      data-testid={testId}
      style={{ fontFamily: theme.fonts.base, fontSize: typography.size.caption, color: theme.colors.danger, opacity: 0.85, marginTop: 8 }}
    >
      {children}
    </div>
  );
}

export interface SwitchButtonProps {
  on: boolean;
  label: string;
  onToggle: () => void;
  disabled?: boolean;
  hint?: string;
}

export function SwitchButton({ on, label, onToggle, disabled = false, hint }: SwitchButtonProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      aria-label={label}
      aria-description={hint}
      title={hint}
      disabled={disabled}
      onClick={onToggle}
      style={{ background: 'none', border: 'none', padding: 4, cursor: disabled ? 'default' : 'pointer', opacity: disabled ? 0.5 : 1 }}
    >
      <EngravedSwitch on={on} />
    </button>
  );
}

export interface SettingRowProps {
  icon: string;
  label: string;
  description?: string;
  active: boolean;
  control: ReactNode;
  testId?: string;
  children?: ReactNode;
}

/** An engraved well with an icon, a label and description, and a control at the right. */
export function SettingRow({ icon, label, description, active, control, testId, children }: SettingRowProps) {
  const theme = useTheme();
  return (
    <div data-testid={testId} style={{ paddingTop: 10, paddingBottom: 10 }}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 12 }}>
        <EngravedWell size={36} radius={10} fill={theme.colors.backgroundSunken}>
          <Icon name={icon} size={16} opacity={active ? 0.9 : 0.3} />
        </EngravedWell>
        <div style={{ flex: 1, minWidth: 0, fontFamily: theme.fonts.base, color: theme.colors.ink }}>
          <div
            style={{
              fontSize: typography.size.label,
              fontWeight: active ? typography.weight.medium : typography.weight.regular,
              opacity: active ? 1 : 0.45,
            }}
          >
            {label}
          </div>
          {description && <div style={{ fontSize: typography.size.caption, opacity: 0.3, marginTop: 2, lineHeight: 1.35 }}>{description}</div>}
        </div>
        {control}
      </div>
      {children}
    </div>
  );
}

export interface ChoiceTileProps {
  selected: boolean;
  onPress: () => void;
  children: ReactNode;
  label?: string;
  disabled?: boolean;
  role?: 'radio' | 'button';
  style?: CSSProperties;
  testId?: string;
}

/** A tile that stands on its shadow and sinks, bordered, when chosen. */
export function ChoiceTile({ selected, onPress, children, label, disabled = false, role = 'radio', style, testId }: ChoiceTileProps) {
  const theme = useTheme();
  const press = useCardPress();
  const sunk = selected || press.isPressed;
  return (
    <button
      type="button"
      role={role}
      aria-checked={role === 'radio' ? selected : undefined}
      aria-pressed={role === 'button' ? selected : undefined}
      aria-label={label}
      data-testid={testId}
      disabled={disabled}
      onClick={onPress}
      onPointerDown={press.onPressIn}
      onPointerUp={press.onPressOut}
      onPointerLeave={press.onPressOut}
      style={{
        fontFamily: theme.fonts.base,
        color: theme.colors.ink,
        borderRadius: 14,
        padding: 10,
        cursor: disabled ? 'default' : 'pointer',
        boxSizing: 'border-box',
        ...(sunk
          ? {
              backgroundColor: theme.colors.backgroundSunken,
              border: `1px solid ${theme.colors.inkFaint}`,
              transform: 'translateY(4px)',
            }
          : { ...theme.cardSurface(4) }),
        ...style,
      }}
    >
      {children}
    </button>
  );
}

/** A spinner centred in the room of a list that is still loading. */
export function CenteredSpinner({ label }: { label?: string }) {
  return (
    <div style={{ display: 'flex', justifyContent: 'center', padding: 32 }}>
      <Spinner size={22} {...(label ? { accessibilityLabel: label } : {})} />
    </div>
  );
}
