import { useEffect, useRef, type RefObject } from 'react';

/**
 * A ref for the panel's root element: `onContentHeight` gets its laid-out height whenever its
 * layout changes, so the window can be fitted to it.
 */
export function useContentHeight(onContentHeight: (height: number) => void): RefObject<HTMLDivElement | null> {
  const rootRef = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const root = rootRef.current;
    if (!root || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => onContentHeight(root.getBoundingClientRect().height));
    observer.observe(root);
    return () => observer.disconnect();
  }, [onContentHeight]);
  return rootRef;
}
