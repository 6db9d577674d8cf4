import { useCallback, useState } from 'react';

const MONO_EM_ADVANCE = 0.6;

/** The largest size at which a one-line monospace text fits its box, between minSize and size. */
export function fittedFontSize(
  text: string,
  boxWidth: number,
  size: number,
  minSize: number,
  tracking = 0,
  fontScale = 1,
): number {
  if (boxWidth === 0 || text.length === 0) return size;
  return Math.max(minSize, Math.min(size, Math.floor((boxWidth / text.length - tracking) / (MONO_EM_ADVANCE * fontScale))));
}

export function useFittedFontSize(text: string, size: number, minSize: number, tracking = 0) {
  const [width, setWidth] = useState(0);
  const onLayout = useCallback((element: HTMLElement | null) => {
    if (element) setWidth(Math.round(element.getBoundingClientRect().width));
  }, []);
  return { fontSize: fittedFontSize(text, width, size, minSize, tracking), onLayout };
}
