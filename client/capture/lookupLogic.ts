import { failureKindOf, resolveErrorMessage, toApiError, type ErrorTranslate } from '../api/core';
import type { LexiconAnalysis } from '../api/vocabulary/types';

/** What the streamed lookup holds: the latest partial analysis and the final one. */
export interface LookupProgress {
  partial: LexiconAnalysis | null;
  data: LexiconAnalysis | null;
}

/** The analysis to show: the final one when it arrived, else the latest partial one. */
export function shownAnalysis({ partial, data }: LookupProgress): LexiconAnalysis | null {
  return data ?? partial;
}

/** Only the final analysis is saved: a partial one still misses the fields the service fills last. */
export function saveableAnalysis({ data }: LookupProgress): LexiconAnalysis | null {
  return data;
}

export type PanelLookupPlan = 'ignore' | 'show-result' | 'start';

/** What the panel's look-up button does for the current selection. */
export function planPanelLookup(input: {
  selectedText: string;
  isStreaming: boolean;
  lookedUpWord: string | null;
  hasFinal: boolean;
}): PanelLookupPlan {
  if (!input.selectedText || input.isStreaming) return 'ignore';
  if (input.selectedText === input.lookedUpWord && input.hasFinal) return 'show-result';
  return 'start';
}

/** Panel growth smaller than this is not worth a window resize. */
const RESIZE_STEP = 8;
/** Room under the measured content so its last line never touches the window edge. */
const RESIZE_MARGIN = 2;

/**
 * Remembers the heights sent for what is on show: the panel grows with its content but never
 * shrinks while one view of one text is shown; a new text, or another view of it (the words
 * after a result), always sends its first height, so the window fits it again.
 */
export function createPanelResizeMemory(): (text: string, contentHeight: number, view?: string) => number | null {
  let remembered: { text: string; view: string } | null = null;
  let lastHeight = 0;
  return (text, contentHeight, view = '') => {
    const wanted = contentHeight + RESIZE_MARGIN;
    if (remembered?.text !== text || remembered.view !== view) {
      remembered = { text, view };
      lastHeight = 0;
    }
    if (wanted <= lastHeight + RESIZE_STEP) return null;
    lastHeight = wanted;
    return wanted;
  };
}

/** The language a lookup view speaks in, most specific first. */
export function resolveSpeechLanguage(
  ...candidates: Array<string | null | undefined>
): string | undefined {
  return candidates.find((language): language is string => Boolean(language));
}

/**
 * The text for a failed lookup or save: the service's own text when the failure says
 * something, the service's failure when it failed (a 5xx, a proxy's page: the learner's
 * connection is not the cause), else the view's fallback.
 */
export function lookupFailureText(
  error: unknown,
  translateError: ErrorTranslate,
  fallback: string,
): string {
  const mapped = toApiError(error);
  if (mapped.isNetworkError || mapped.errorCode || mapped.message || failureKindOf(error) === 'serviceFailed') {
    return resolveErrorMessage(mapped, translateError);
  }
  return fallback;
}
