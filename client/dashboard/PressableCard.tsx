import type { CSSProperties, ReactNode, Ref } from 'react';
import { CARD_PRESS_DEPTH, useCardPress } from '@/components';

export interface PressableCardProps {
  onPress?: () => void;
  disabled?: boolean;
  style?: CSSProperties;
  testId?: string;
  cardRef?: Ref<HTMLDivElement>;
  children?: ReactNode;
}

/** A card that sinks while pressed; without an action it is a plain card. */
export function PressableCard({ onPress, disabled, style, testId, cardRef, children }: PressableCardProps) {
  const { onPressIn, onPressOut, isPressed } = useCardPress();
  const interactive = onPress !== undefined && !disabled;
  return (
    <div
      ref={cardRef}
      role={interactive ? 'button' : undefined}
      tabIndex={interactive ? 0 : undefined}
      aria-disabled={onPress !== undefined && disabled ? true : undefined}
      data-testid={testId}
      onPointerDown={interactive ? onPressIn : undefined}
      onPointerUp={interactive ? onPressOut : undefined}
      onPointerLeave={interactive ? onPressOut : undefined}
      onClick={interactive ? onPress : undefined}
      onKeyDown={
        interactive
          ? (event) => {
              if (event.key === 'Enter' || event.key === ' ') {
                event.preventDefault();
                onPress();
              }
            }
          : undefined
      }
      style={{
        position: 'relative',
        boxSizing: 'border-box',
        cursor: interactive ? 'pointer' : 'default',
        transition: 'transform 90ms ease-out',
        ...style,
        // Pressed, the card drops its shadow and sinks onto the page.
        ...(isPressed ? { transform: `translateY(${CARD_PRESS_DEPTH}px)`, boxShadow: 'none' } : {}),
      }}
    >
      {children}
    </div>
  );
}
