import { useEffect, useRef, useState } from 'react';

export interface MeasuredSize {
  width: number;
  height: number;
}

/**
 * The laid-out size of an element; null until it has been measured. "content" is the box
 * inside the padding, "border" the whole element as it takes up room in its row.
 */
export function useMeasuredSize<T extends HTMLElement>(box: 'content' | 'border' = 'content') {
  const ref = useRef<T>(null);
  const [size, setSize] = useState<MeasuredSize | null>(null);
  useEffect(() => {
    const element = ref.current;
    if (!element || typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver(([entry]) => {
      if (!entry) return;
      if (box === 'content') {
        setSize({ width: entry.contentRect.width, height: entry.contentRect.height });
        return;
      }
      const rect = entry.target.getBoundingClientRect();
      setSize({ width: rect.width, height: rect.height });
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, [box]);
  return { ref, size };
}

/**
 * The whole laid-out width of an element, padding included; null until it has been measured.
 * Callers take their own padding off it.
 */
export function useMeasuredWidth<T extends HTMLElement>() {
  const { ref, size } = useMeasuredSize<T>('border');
  return { ref, width: size?.width ?? null };
}
