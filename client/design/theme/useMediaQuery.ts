import { useEffect, useState } from 'react';

function evaluate(query: string, initial: boolean, unsupported: boolean): boolean {
  if (typeof window === 'undefined' || typeof window.matchMedia !== 'function') return unsupported;
  try {
    return window.matchMedia(query).matches;
  } catch {
    return initial;
  }
}

/**
 * Follows a media query. The first render already has the query's answer, so a page that
 * follows the system's colour scheme never paints a frame in the other one. `unsupported` is
 * the answer when the page cannot evaluate media queries at all; a query that throws leaves
 * `initial`.
 */
export function useMediaQuery(query: string, initial: boolean, unsupported: boolean): boolean {
  const [matches, setMatches] = useState(() => evaluate(query, initial, unsupported));
  useEffect(() => {
    setMatches(evaluate(query, initial, unsupported));
    if (typeof window === 'undefined' || typeof window.matchMedia !== 'function') return undefined;
    let list: MediaQueryList;
    try {
      list = window.matchMedia(query);
    } catch {
      return undefined;
    }
    const onChange = (event: MediaQueryListEvent) => setMatches(event.matches);
    list.addEventListener('change', onChange);
    return () => list.removeEventListener('change', onChange);
  }, [query, initial, unsupported]);
  return matches;
}
