import { useState } from 'react';

/**
 * True from the first render where `visible` is true on. An overlay that is fetched when first
 * shown stays mounted afterwards, so it can play its way out and opens at once the next time.
 */
export function useShownOnce(visible: boolean): boolean {
  const [shown, setShown] = useState(visible);
  if (visible && !shown) setShown(true);
  return shown || visible;
}
