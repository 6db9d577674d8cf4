import { useRef, type CSSProperties, type ReactNode } from 'react';
import { useRovingFocus } from './useRovingFocus';

export interface RadioGroupProps {
  /** The group's name for screen readers: the heading shown above it. */
  label: string;
  style?: CSSProperties;
  testId?: string;
  children?: ReactNode;
}

/** A named set of `role="radio"` options: one Tab stop, the arrow keys choose inside it. */
export function RadioGroup({ label, style, testId, children }: RadioGroupProps) {
  const group = useRef<HTMLDivElement>(null);
  useRovingFocus(group, 'radio');
  return (
    <div ref={group} role="radiogroup" aria-label={label} data-testid={testId} style={style}>
      {children}
    </div>
  );
}
