import type { CSSProperties, ReactNode } from 'react';
import { useCardPress } from '@/components';

export interface PressableCardProps {
  onPress: () => void;
  disabled?: boolean;
  /** Its work runs: announced as busy, and a press does nothing (it keeps the focus, unlike `disabled`). */
  busy?: boolean;
  style?: CSSProperties;
  accessibilityLabel?: string;
  testId?: string;
  children: ReactNode;
}

/** A card that sinks while pressed and rises when released. */
export function PressableCard({ onPress, disabled = false, busy = false, style, accessibilityLabel, testId, children }: PressableCardProps) {
  const press = useCardPress();
  return (
    <button
      type="button"
      aria-label={accessibilityLabel}
      data-testid={testId}
      disabled={disabled}
      aria-busy={busy || undefined}
      aria-disabled={busy || undefined}
      onClick={busy ? undefined : onPress}
      onPointerDown={press.onPressIn}
      onPointerUp={press.onPressOut}
      onPointerLeave={press.onPressOut}
      style={{ display: 'block', width: '100%', border: 'none', padding: 0, cursor: disabled || busy ? 'default' : 'pointer', textAlign: 'left', ...style, ...(press.isPressed ? { boxShadow: 'none', transform: 'translateY(4px)' } : {}) }}
    >
      {children}
    </button>
  );
}
