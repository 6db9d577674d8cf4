import { useEffect, useState } from 'react';
import { isCapturePanelWindow, isDesktopShell } from './detection';

export interface PointerOverApp {
  isOverApp: boolean;
  isDesktopMain: boolean;
}

/** Whether the pointer is over the desktop main window; always false elsewhere. */
export function usePointerOverApp(): PointerOverApp {
  const [isDesktopMain] = useState(() => isDesktopShell() && !isCapturePanelWindow());
  const [isOverApp, setIsOverApp] = useState(false);

  useEffect(() => {
    if (!isDesktopMain || typeof document === 'undefined') return undefined;
    const root = document.documentElement;
    // Setting the same boolean again is a no-op for React, so pointer moves don't re-render.
    const enter = () => setIsOverApp(true);
    const leave = () => setIsOverApp(false);
    root.addEventListener('pointerenter', enter);
    root.addEventListener('pointermove', enter);
    root.addEventListener('pointerleave', leave);
    return () => {
      root.removeEventListener('pointerenter', enter);
      root.removeEventListener('pointermove', enter);
      root.removeEventListener('pointerleave', leave);
    };
  }, [isDesktopMain]);

  return { isOverApp, isDesktopMain };
}
