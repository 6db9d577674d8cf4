import { useCallback, useRef, useState } from 'react';

/**
 * The laid-out width of an element, followed with a ResizeObserver. Where the platform
 * has none (tests), the width is never reported and callers keep their defaults.
 */
export function useBoxWidth<T extends HTMLElement>(onWidth?: (width: number) => void) {
  const [width, setWidth] = useState<number | undefined>(undefined);
  const observer = useRef<ResizeObserver | null>(null);
  const onWidthRef = useRef(onWidth);
  onWidthRef.current = onWidth;

  const ref = useCallback((element: T | null) => {
    observer.current?.disconnect();
    observer.current = null;
    if (!element || typeof ResizeObserver === 'undefined') return;
    observer.current = new ResizeObserver((entries) => {
      const entry = entries[entries.length - 1];
      if (!entry) return;
      const next = entry.contentRect.width;
      setWidth(next);
      onWidthRef.current?.(next);
    });
    observer.current.observe(element);
  }, []);

  return { ref, width };
}
