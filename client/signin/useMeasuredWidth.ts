import { useEffect, useRef, useState } from 'react';

export interface MeasuredSize {
  width: number;
  height: number;
}

/** The laid-out size of an element; null until it has been measured. */
export function useMeasuredSize<T extends HTMLElement>() {
  const ref = useRef<T>(null);
  const [size, setSize] = useState<MeasuredSize | null>(null);
  useEffect(() => {
    const element = ref.current;
    if (!element || typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver(([entry]) => {
      if (entry) setSize({ width: entry.contentRect.width, height: entry.contentRect.height });
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return { ref, size };
}

/** The laid-out width of an element; null until it has been measured. */
export function useMeasuredWidth<T extends HTMLElement>() {
  const { ref, size } = useMeasuredSize<T>();
  return { ref, width: size?.width ?? null };
}
