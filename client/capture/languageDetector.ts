// The trigram identifier's loading, apart from the rules that use it: the capture window
// prefetches it from its idle panel, which must not carry those rules with it.
import type { francAll } from 'franc';

let trigramRanker: typeof francAll | null = null;
let loadingDetector: Promise<void> | null = null;

/**
 * Fetches the trigram identifier (about 100 KB of data), wanted only once there is text to
 * identify; a failed fetch is tried again by the next call.
 */
export function loadLanguageDetector(): Promise<void> {
  loadingDetector ??= import('franc').then(
    (module) => {
      trigramRanker = module.francAll;
    },
    (error: unknown) => {
      loadingDetector = null;
      throw error;
    },
  );
  return loadingDetector;
}

export function isLanguageDetectorLoaded(): boolean {
  return trigramRanker !== null;
}

/** The identifier, once fetched. */
export function loadedTrigramRanker(): typeof francAll | null {
  return trigramRanker;
}
