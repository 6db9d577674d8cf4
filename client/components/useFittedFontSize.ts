import { useBoxWidth } from '@/design';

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

/** `onLayout` goes on the text's box (as its ref); the size follows the box's width. */
export function useFittedFontSize(text: string, size: number, minSize: number, tracking = 0) {
  const { ref, width } = useBoxWidth<HTMLElement>();
  return { fontSize: fittedFontSize(text, Math.round(width ?? 0), size, minSize, tracking), onLayout: ref };
}
