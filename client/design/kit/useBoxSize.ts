import { useCallback, useRef, useState } from 'react';

export interface BoxSize {
  width: number;
  height: number;
}

/** The laid-out size of an element; undefined until the first measure (and where nothing can measure). */
export function useBoxSize<T extends HTMLElement>() {
  const [size, setSize] = useState<BoxSize | undefined>(undefined);
  const observer = useRef<ResizeObserver | null>(null);
  const ref = useCallback((element: T | null) => {
    observer.current?.disconnect();
    observer.current = null;
    if (!element || typeof ResizeObserver === 'undefined') return;
    observer.current = new ResizeObserver((entries) => {
      const box = entries[entries.length - 1]?.contentRect;
      if (!box) return;
      setSize((previous) =>
        previous && previous.width === box.width && previous.height === box.height ? previous : { width: box.width, height: box.height },
      );
    });
    observer.current.observe(element);
  }, []);
  return { ref, size };
}
