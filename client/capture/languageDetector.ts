// The trigram identifier's loading, apart from the rules that use it: the capture window
// prefetches it from its idle panel, which must not carry those rules with it.
import type { francAll } from 'franc';

let trigramRanker: typeof francAll | null = null;
let stopwordSets: ReadonlyMap<string, ReadonlySet<string>> | null = null;
let loadingDetector: Promise<void> | null = null;

/**
 * Fetches the trigram identifier (about 100 KB of data) and the commonest words of the
 * Latin-script languages, wanted only once there is text to identify; a failed fetch is tried
 * again by the next call.
 */
export function loadLanguageDetector(): Promise<void> {
  loadingDetector ??= Promise.all([import('franc'), import('./stopwordLists')]).then(
    ([franc, stopwords]) => {
      stopwordSets = new Map(
        Object.entries(stopwords.STOPWORDS_BY_ISO3).map(([code, words]) => [code, new Set(words)]),
      );
      trigramRanker = franc.francAll;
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

/** The commonest words of a language by its ISO 639-3 code, fetched with the identifier. */
export function loadedStopwords(iso3: string): ReadonlySet<string> | undefined {
  return stopwordSets?.get(iso3);
}
