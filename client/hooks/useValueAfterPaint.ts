import { startTransition, useEffect, useState } from 'react';
import { afterNextPaint } from './afterNextPaint';

/**
 * `value` as of the last frame drawn: a change is taken up once the next frame is on screen, so a
 * heavy render that follows it (a panel built anew) never holds up the frame that shows what
 * changed it. The first value is there at once.
 */
export function useValueAfterPaint<T>(value: T): T {
  const [shown, setShown] = useState(value);
  useEffect(() => afterNextPaint(() => startTransition(() => setShown(value))), [value]);
  return shown;
}
