import { useEffect } from 'react';
import { useThemeLayout } from '@/design';

interface LockableOrientation {
  lock?: (orientation: string) => Promise<void>;
  unlock?: () => void;
}

/** On a tablet, asks for landscape while the page is shown; a web view refuses, which is fine. */
export function useTabletLandscapeLock(): void {
  const { isTablet } = useThemeLayout();
  useEffect(() => {
    if (!isTablet || typeof screen === 'undefined') return undefined;
    const orientation = screen.orientation as (ScreenOrientation & LockableOrientation) | undefined;
    try {
      orientation?.lock?.('landscape')?.catch(() => undefined);
    } catch {
      // Refused synchronously: nothing to undo.
    }
    return () => {
      try {
        orientation?.unlock?.();
      } catch {
        // Nothing was locked.
      }
    };
  }, [isTablet]);
}
