import { useCallback, useState, type CSSProperties } from 'react';
import { CARD_PRESS_DEPTH } from './constants';

/** A light haptic tap where the platform has one; the web view has none, so this does nothing. */
export function useTapFeedback(): () => void {
  return useCallback(() => undefined, []);
}

/** A pressed card drops its shadow and sinks onto the page. */
export function pressedLift(style: CSSProperties, pressed: boolean): CSSProperties {
  if (!pressed) return style;
  return { transform: `translateY(${CARD_PRESS_DEPTH}px)` };
}

export function useCardPress() {
  const [isPressed, setPressed] = useState(false);
  const tap = useTapFeedback();
  const onPressIn = useCallback(() => {
    setPressed(true);
    tap();
  }, [tap]);
  const onPressOut = useCallback(() => setPressed(false), []);
  const liftStyle = useCallback((style: CSSProperties) => pressedLift(style, isPressed), [isPressed]);
  return { onPressIn, onPressOut, liftStyle, isPressed };
}
