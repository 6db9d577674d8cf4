import { useEffect, useState } from 'react';

/**
 * Follows a media query. `unsupported` is the answer when the page cannot evaluate media
 * queries at all; a query that throws leaves `initial`.
 */
export function useMediaQuery(query: string, initial: boolean, unsupported: boolean): boolean {
  const [matches, setMatches] = useState(initial);
  useEffect(() => {
    if (typeof window === 'undefined' || typeof window.matchMedia !== 'function') {
      setMatches(unsupported);
      return undefined;
    }
    let list: MediaQueryList;
    try {
      list = window.matchMedia(query);
    } catch {
      return undefined;
    }
    setMatches(list.matches);
    const onChange = (event: MediaQueryListEvent) => setMatches(event.matches);
    list.addEventListener('change', onChange);
    return () => list.removeEventListener('change', onChange);
  }, [query, unsupported]);
  return matches;
}
