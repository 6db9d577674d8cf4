import { useMediaQuery } from './useMediaQuery';

/** False until the platform answers; a page that cannot ask is treated as asking for less motion. */
export function useReducedMotion(): boolean {
  return useMediaQuery('(prefers-reduced-motion: reduce)', false, true);
}
